#include "scenes/SceneCatalog.h"

#include "platform/runtime/SceneRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace purrnal {

namespace {

// Stands in for the diary until its home screen lands.
void buildPlaceholderDiary(Scene& scene, Runtime&) {
    Node& canvas = scene.createRoot("Canvas");
    canvas.add<CanvasScaler>().unitsHigh = 1920;
    Node& title = canvas.addChild("Title");
    title.add<UiRect>(Vec2{900, 200});
    title.add<Text>("Purrnal 喵记").setFontSize(96);
}

} // namespace

void registerScenes(SceneRegistry& registry) { registry.add(kDefaultScene, buildPlaceholderDiary); }

} // namespace purrnal
