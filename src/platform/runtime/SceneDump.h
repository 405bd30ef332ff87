#pragma once

#include <string>

namespace purrnal {

class Scene;

/// The scene tree as JSON: {"scene": NAME, "roots": [NODE…]}, where a NODE has "name", "active",
/// "activeInHierarchy", "position" (local), "worldPosition", "scale", "children" and, when the node has
/// them, "text", "picture", "colour", "alpha", "interactable", "action" and "value" (a slider's, a picker's
/// or a Gauge's).
std::string dumpSceneJson(const Scene& scene);

} // namespace purrnal
