#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace purrnal {

/// Length of UTF-8 text in 16-bit units (a character outside the BMP, such as an emoji, counts 2).
size_t utf16Length(std::string_view utf8);
/// The longest prefix of UTF-8 text that fits in `units` 16-bit units; a character that needs a
/// surrogate pair is never split: the cut falls before it.
std::string utf16Prefix(std::string_view utf8, size_t units);
/// The 16-bit unit at `index` (a surrogate half for characters outside the BMP), or 0 past the end.
char16_t utf16At(std::string_view utf8, size_t index);
/// The UTF-8 text of a single 16-bit unit; a lone surrogate half becomes U+FFFD.
std::string utf8FromUnit(char16_t unit);

} // namespace purrnal
