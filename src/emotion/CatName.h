#pragma once

#include <string>
#include <string_view>

namespace purrnal {

/// The name of a new emotion cat: the first 3 16-bit units of `namePart`, the first 3 of `emotion`, then
/// "喵". A character that needs two units is kept whole or left out, never split, so a cut may keep fewer.
std::string buildCatName(std::string_view namePart, std::string_view emotion);

} // namespace purrnal
