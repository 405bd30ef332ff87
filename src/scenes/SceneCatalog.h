#pragma once

#include "demo/SceneEntity.h"

#include <vector>

namespace purrnal {

class SceneRegistry;

/// Every scene of the program, by name ("Diary" is the default), and the pictures they draw with.
void registerScenes(SceneRegistry& registry);
/// The entries of the demo menu in order: every demo scene, then "Diary".
std::vector<Quillfen::SceneEntity> demoMenuEntries();
/// The scene the program opens without --scene.
inline constexpr const char* kDefaultScene = "Diary";

} // namespace purrnal
