#pragma once

#include "platform/scene/Vector.h"

#include <string>

namespace purrnal {

class Node;
class Runtime;
class Scene;

/// The canvas of a demo scene, `width` × 1920 canvas units (the width follows the screen's aspect).
struct DemoCanvas {
    Node& canvas;
    Vec2 size;
};

/// Builds the "Canvas" root of a demo scene: a soft background, the title and a one-line hint at the top,
/// the back button "back" (action `back`, returning to the menu) at the top left, and the touch toolkit's
/// EasyInput. A demo scene then adds its own content to `canvas`.
DemoCanvas buildDemoCanvas(Scene& scene, Runtime& runtime, const std::string& title, const std::string& hint);

} // namespace purrnal
