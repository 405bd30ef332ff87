/*
 * Maps scene names to the functions that build them. One table of demos feeds both the registry
 * and the demo menu, so a menu entry taken from it always has a registered scene behind it. The
 * diary, gallery and menu scenes are registered separately.
 */
#include "scenes/SceneCatalog.h"

#include "art/DiaryPictures.h"
#include "platform/runtime/SceneRegistry.h"
#include "scenes/CircleSoftBodyScenes.h"
#include "scenes/DemoMenuScene.h"
#include "scenes/DiaryScene.h"
#include "scenes/GalleryScene.h"
#include "scenes/GesturesScene.h"
#include "scenes/SpringMeshScenes.h"
#include "scenes/TextureScenes.h"

namespace purrnal {

namespace {

struct DemoScene {
    const char* sceneName;
    const char* displayName;
    SceneBuilder build;
};

// The toolkit's demonstration scenes in menu order: a new demo is one line here.
const std::vector<DemoScene>& demoScenes() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<DemoScene> scenes = {
        {"Gestures", "手势识别", buildGesturesScene},
        {"SpringMesh", "弹簧网格", buildSpringMeshScene},
        {"SpringMeshA", "挂起来的网格", buildSpringMeshAScene},
        {"SpringMeshB", "推挤网格", buildSpringMeshBScene},
        {"SpringMeshC", "鼓包画笔", buildSpringMeshCScene},
        {"CircleSoftBody", "软体圆球", buildCircleSoftBodyScene},
        {"CircleSoftBody1", "随机软球", buildCircleSoftBody1Scene},
        {"CircleSoftBody2", "铰链软球", buildCircleSoftBody2Scene},
        {"SoftBodyTest", "弹簧圆环", buildSoftBodyTestScene},
        {"TextureToMesh", "布料", buildTextureToMeshScene},
        {"TextureToSprite", "像素粒子", buildTextureToSpriteScene},
        {"Liquid", "液体", buildLiquidScene},
        {"MeshPlace", "扇形拼贴", buildMeshPlaceScene},
        {"EdgeColliderUtility", "斜坡与点选", buildEdgeColliderScene},
    };
    return scenes;
}

} // namespace

std::vector<Quillfen::SceneEntity> demoMenuEntries() {
    std::vector<Quillfen::SceneEntity> entries;
    for (const DemoScene& demo : demoScenes())
        entries.push_back({demo.sceneName, demo.displayName});
    // The diary is not in the table, so its entry is appended here: 14 demos give 15 entries.
    entries.push_back({kDefaultScene, "回到日记"});
    return entries;
}

void registerScenes(SceneRegistry& registry) {
    registry.addPictureSets(addDiaryPictures);
    registry.add(kDefaultScene, buildDiaryScene);
    // The gallery builder takes no runtime; the lambda drops that argument to fit the registry's
    // signature.
    registry.add("Gallery", [](Scene& scene, Runtime&) { buildGalleryScene(scene); });
    for (const DemoScene& demo : demoScenes())
        registry.add(demo.sceneName, demo.build);
    // The entries are gathered when the menu scene is built, not at registration.
    registry.add("Main", [](Scene& scene, Runtime& runtime) {
        buildDemoMenuScene(scene, runtime, demoMenuEntries());
    });
}

} // namespace purrnal
