#include "platform/runtime/Quoted.h"

namespace purrnal {

std::string quoted(std::string_view text) {
    constexpr size_t Limit = 80;
    size_t cut = text.size();
    if (cut > Limit) {
        cut = Limit;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut; // back to the start of the sequence the limit falls in
    }
    // Appended piece by piece: GCC 12 at -O3 warns falsely about `"\"" + std::string(...)`.
    std::string out = "\"";
    out.append(text.substr(0, cut));
    if (cut < text.size())
        out += "…";
    out += '"';
    return out;
}

} // namespace purrnal
