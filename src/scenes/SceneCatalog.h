#pragma once

namespace purrnal {

class SceneRegistry;

/// Every scene of the program, by name: "Diary" (the default), the demo menu "Main" and its demos.
void registerScenes(SceneRegistry& registry);
/// The scene the program opens without --scene.
inline constexpr const char* kDefaultScene = "Diary";

} // namespace purrnal
