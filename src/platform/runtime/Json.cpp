#include "platform/runtime/Json.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace purrnal {

void appendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char buffer[8];
                std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
                out += buffer;
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

void appendJsonNumber(std::string& out, double value) {
    if (!std::isfinite(value))
        value = 0;
    // Floats of the scene read best at float precision: 0.1f prints as 0.1, not 0.10000000149.
    float f = static_cast<float>(value);
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, f);
    out.append(buffer, error == std::errc{} ? end : buffer);
}

} // namespace purrnal
