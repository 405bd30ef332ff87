#pragma once

namespace purrnal {

class SceneRegistry;

/// Every scene of the program, by name ("Diary" is the default), and the pictures they draw with.
void registerScenes(SceneRegistry& registry);
/// The scene the program opens without --scene.
inline constexpr const char* kDefaultScene = "Diary";

} // namespace purrnal
