#pragma once

#include <optional>
#include <string_view>

namespace purrnal {

// Every festival label has a festival index 0..173; index k owns the festival pictures 2k (positive mood)
// and 2k + 1 (negative mood). The indices reach the journal through the stored picture index, so they never
// change. "春分" and "秋分" share index 3.

/// The number of festival indices (0 to 173).
inline constexpr int kFestivalIndexCount = 174;

/// The festival index of a festival label, by exact whole-text match; nullopt for any other text (and "").
std::optional<int> festivalIndex(std::string_view festivalText);
/// The festival label of index 0..173 ("春分" for the shared 3); "" outside that range. Static text.
std::string_view festivalName(int index);

} // namespace purrnal
