/*
 * Translates between festival labels and indices by scanning the table from the top, so an index
 * shared by two rows yields the earlier row's label.
 */
#include "calendar/FestivalIndex.h"

namespace purrnal {

std::optional<int> festivalIndex(std::string_view festivalText) {
    for (const Festival& festival : festivalTable()) {
        if (festival.label == festivalText)
            return festival.index;
    }
    return std::nullopt;
}

std::string_view festivalName(int index) {
    for (const Festival& festival : festivalTable()) {
        if (festival.index == index)
            return festival.label;
    }
    return {};
}

} // namespace purrnal
