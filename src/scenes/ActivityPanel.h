#pragma once

namespace purrnal {

class Node;

/// Builds the activity panel (the grid of activities with its edit mode and more button, the open
/// activity with its minutes picker and countdown, the reward dialog and the new-activity dialog) as a
/// hidden child "HappyCanvas" of `canvas`, wired to its HappyCatControl; returns the panel.
Node& buildActivityPanel(Node& canvas, float width, float height);

} // namespace purrnal
