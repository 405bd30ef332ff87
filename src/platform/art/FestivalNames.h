#pragma once

#include <array>
#include <string_view>

namespace purrnal {

/// Number of festival indices; festival k owns the festival pictures 2k (happy) and 2k + 1 (low mood).
inline constexpr int FestivalCount = 174;

/// The festival text of each festival index, as the date lookup writes it into the festival label. The
/// spring and autumn equinox share index 3, listed here as "春分·秋分" (the text shown on its ribbon); the
/// label itself is "春分" or "秋分". A constant table, valid for the whole program.
const std::array<std::string_view, FestivalCount>& festivalNames();

} // namespace purrnal
