#pragma once

#include "calendar/FestivalTable.h"

#include <optional>
#include <string_view>

namespace purrnal {

/// The festival index of a festival label, by exact whole-text match; nullopt for any other text (and "").
std::optional<int> festivalIndex(std::string_view festivalText);
/// The festival label of index 0..173 ("春分" for the shared 3); "" outside that range. Static text.
std::string_view festivalName(int index);

} // namespace purrnal
