#pragma once

namespace purrnal {

class Node;

/// Builds the year of moods (`YearCanvas`, hidden until opened) over `page`, a page of `width` × `height`
/// canvas units; returns its node.
Node& buildYearView(Node& page, float width, float height);

} // namespace purrnal
