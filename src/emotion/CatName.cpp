/*
 * Joins two short prefixes and a fixed ending: "小橘子猫" with "开心" gives "小橘子开心喵".
 */
#include "emotion/CatName.h"

#include "platform/ui/Utf16.h"

namespace purrnal {

namespace {

constexpr size_t kPartUnits = 3;

} // namespace

std::string buildCatName(std::string_view namePart, std::string_view emotion) {
    return utf16Prefix(namePart, kPartUnits) + utf16Prefix(emotion, kPartUnits) + "喵";
}

} // namespace purrnal
