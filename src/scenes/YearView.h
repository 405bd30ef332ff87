#pragma once

namespace purrnal {

class Node;

/// Builds the year of moods (`YearCanvas`, hidden until opened) on `page`, a tinted page of `width` ×
/// `height` canvas units whose other content it stands in for while open; returns its node.
Node& buildYearView(Node& page, float width, float height);

} // namespace purrnal
