#pragma once

namespace purrnal {

class MainControl;
class Node;

/// Builds the emotion panel (mode switch, emotion field, twelve suggestions, intensity, name and story,
/// the get-cat dialog) as a hidden child of `canvas`, wired to its RecordEmotionControl; returns the panel.
Node& buildEmotionPanel(Node& canvas, float width, float height);

} // namespace purrnal
