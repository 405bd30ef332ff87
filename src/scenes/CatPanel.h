#pragma once

namespace purrnal {

class MainControl;
class Node;
class Scene;

/// Builds the screen cats' templates (seven bodies, a button, a bubble) in the world and on the canvas,
/// the walls and floor of their box, and the cat panel (preview, level slider, comfort message, stroking,
/// arrows, thank-you tip, rising hearts) as a hidden child of `canvas`; returns the panel.
Node& buildCatPanel(Scene& scene, Node& canvas, MainControl& main, float width, float height);

} // namespace purrnal
