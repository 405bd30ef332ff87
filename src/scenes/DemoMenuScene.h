#pragma once

#include "demo/SceneEntity.h"

#include <vector>

namespace purrnal {

class Runtime;
class Scene;

/// The demo menu "Main": a cat that hops when tapped, one button per entry (in order) and nothing else.
void buildDemoMenuScene(Scene& scene, Runtime& runtime, const std::vector<Quillfen::SceneEntity>& entries);

} // namespace purrnal
