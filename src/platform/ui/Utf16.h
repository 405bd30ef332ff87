#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace purrnal {

// UTF-8 text as the interface counts it. Decoding is ICU's: an ill-formed sequence (an overlong form, an
// encoded surrogate, a byte above F4, a cut-off sequence) reads as one U+FFFD per maximal bad part.

/// Length of UTF-8 text in 16-bit units (a character outside the BMP, such as an emoji, counts 2).
size_t utf16Length(std::string_view utf8);
/// The longest prefix of UTF-8 text that fits in `units` 16-bit units; a character that needs a
/// surrogate pair is never split: the cut falls before it.
std::string utf16Prefix(std::string_view utf8, size_t units);
/// The longest prefix that fits in `units` 16-bit units and ends between two characters as a user sees
/// them (grapheme clusters): an emoji with a skin tone, a flag or a letter with its accents stays whole.
std::string graphemePrefix(std::string_view utf8, size_t units);
/// The byte offset of the grapheme-cluster boundary before `offset` (0 at the start).
size_t previousGrapheme(std::string_view utf8, size_t offset);
/// The byte offset of the grapheme-cluster boundary after `offset` (the size at the end).
size_t nextGrapheme(std::string_view utf8, size_t offset);
/// The 16-bit unit at `index` (a surrogate half for characters outside the BMP), or 0 past the end.
char16_t utf16At(std::string_view utf8, size_t index);
/// The UTF-8 text of a single 16-bit unit; a lone surrogate half becomes U+FFFD.
std::string utf8FromUnit(char16_t unit);

} // namespace purrnal
