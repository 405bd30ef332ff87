#include "scenes/SceneCatalog.h"

#include "platform/runtime/SceneRegistry.h"
#include "scenes/DiaryScene.h"

namespace purrnal {

void registerScenes(SceneRegistry& registry) { registry.add(kDefaultScene, buildDiaryScene); }

} // namespace purrnal
