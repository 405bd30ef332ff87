#include "platform/runtime/Quoted.h"

namespace purrnal {

std::string quoted(std::string_view text) {
    constexpr size_t Limit = 80;
    if (text.size() <= Limit)
        return "\"" + std::string(text) + "\"";
    size_t cut = Limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut; // back to the start of the sequence the limit falls in
    return "\"" + std::string(text.substr(0, cut)) + "…\"";
}

} // namespace purrnal
