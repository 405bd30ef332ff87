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
    // Built by appending: GCC 12 at -O3 misreads "\"" + std::string(…) as an overlapping copy.
    std::string out = "\"";
    out.append(text.substr(0, cut));
    out += cut < text.size() ? "…\"" : "\"";
    return out;
}

} // namespace purrnal
