#pragma once

namespace purrnal {

class Runtime;
class Scene;

/// Builds the diary: the "Canvas" with its controller, pages, panels and overlays, and the cats' world.
void buildDiaryScene(Scene& scene, Runtime& runtime);

} // namespace purrnal
