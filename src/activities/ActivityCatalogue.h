#pragma once

#include <span>
#include <string_view>

namespace purrnal {

/// One built-in mood-lifting activity: what it is called, what the cat says about it, how long it lasts.
/// Its picture index is its position in the catalogue.
struct CatalogueEntry {
    std::string_view name;
    std::string_view introduce;
    int minutes;
};

/// The 41 built-in activities, in the order they are handed out.
std::span<const CatalogueEntry> activityCatalogue();

} // namespace purrnal
