#include "scenes/SceneCatalog.h"

#include "art/DiaryPictures.h"
#include "platform/runtime/SceneRegistry.h"
#include "scenes/DiaryScene.h"
#include "scenes/GalleryScene.h"

namespace purrnal {

void registerScenes(SceneRegistry& registry) {
    registry.addPictureSets(addDiaryPictures);
    registry.add(kDefaultScene, buildDiaryScene);
    registry.add("Gallery", [](Scene& scene, Runtime&) { buildGalleryScene(scene); });
}

} // namespace purrnal
