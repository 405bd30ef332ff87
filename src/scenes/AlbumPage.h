#pragma once

namespace purrnal {

class MainControl;
class Node;

/// Builds the memory album page (the twelve slots, the page label, arrows and jump, the kind toggles,
/// the search by dates and intensity, the date-range picker, the detail view and the deletion dialog) as
/// a child of `canvas`, wired to its MemorCanvas; returns the page.
Node& buildAlbumPage(Node& canvas, MainControl& main, float width, float height);

} // namespace purrnal
