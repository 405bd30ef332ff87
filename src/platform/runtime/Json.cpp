/*
 * Builds JSON by appending to a string: dumpStoreJson walks the store once and sends its keys and
 * texts through appendJsonString, while appendJsonNumber writes floating-point values for other
 * callers.
 */
#include "platform/runtime/Json.h"

#include "platform/store/KeyValueStore.h"

#include <unicode/utf8.h>

#include <charconv>
#include <cmath>
#include <cstdio>

namespace purrnal {

void appendJsonString(std::string& out, std::string_view text) {
    out += '"';
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < length;) {
        const int32_t start = i;
        UChar32 c;
        // U8_NEXT moves i past what it decodes and makes c negative for ill-formed input, so start
        // to i spans exactly the bytes to copy below.
        U8_NEXT(bytes, i, length, c);
        if (c < 0) {
            out += "\xEF\xBF\xBD"; // the sequence's maximal ill-formed part, as ICU and the standard count it
            continue;
        }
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
            if (c < 0x20) {
                char buffer[8];
                std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(c));
                out += buffer;
            } else {
                out.append(text.data() + start, static_cast<size_t>(i - start));
            }
        }
    }
    out += '"';
}

void appendJsonNumber(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    // Floats of the scene read best at float precision: 0.1f prints as 0.1, not 0.10000000149.
    float f = static_cast<float>(value);
    // 1e39 is finite as a double but becomes infinity as a float, so the narrowed value needs its
    // own check.
    if (!std::isfinite(f)) {
        out += "null"; // beyond a float's range
        return;
    }
    char buffer[32];
    // to_chars ignores the locale, so the decimal separator is a point, as JSON requires.
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, f);
    out.append(buffer, error == std::errc{} ? end : buffer);
}

std::string dumpStoreJson(const KeyValueStore& store) {
    std::string out = "{";
    bool first = true;
    for (const auto& [key, value] : store.entries()) {
        if (!first)
            out += ',';
        first = false;
        appendJsonString(out, key);
        out += ':';
        // What is not an int must be a text: std::get throws on another kind, so a new value type
        // needs its own branch here.
        if (const int* number = std::get_if<int>(&value))
            out += std::to_string(*number);
        else
            appendJsonString(out, std::get<std::string>(value));
    }
    out += "}\n";
    return out;
}

} // namespace purrnal
