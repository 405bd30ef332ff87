/*
 * Drives the demo menu through the harness as a player would, by node paths and tapped actions.
 * Menu entries are matched with the scene registry and the list's nodes, then opened one by one. A
 * tap is checked by the name of the scene that runs afterwards, or by the cat's transform once its
 * hop has ended.
 */
#include "demo/SquashAnimation.h"
#include "platform/runtime/SceneRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "scenes/DemoMenuScene.h"
#include "scenes/SceneCatalog.h"
#include "support/Harness.h"

#include <gtest/gtest.h>

using namespace purrnal;

namespace {

HarnessOptions menu() {
    HarnessOptions options;
    options.scene = "Main";
    return options;
}

} // namespace

TEST(DemoMenu, ListsEveryDemoAndTheDiaryEachOpeningItsScene) {
    Harness h(menu());
    SceneRegistry registry;
    registerScenes(registry);
    std::vector<Quillfen::SceneEntity> entries = demoMenuEntries();
    ASSERT_GE(entries.size(), 2u);
    EXPECT_EQ(entries.front().sceneName, "Gestures");
    EXPECT_EQ(entries.back().sceneName, "Diary");
    Node& list = h.node("SceneList");
    // Child 0 is the hidden pattern, so entry i sits at child i + 1: the first entry is "#1".
    ASSERT_EQ(list.childCount(), entries.size() + 1) << "the hidden pattern and one copy per entry";
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string path = "SceneList/#" + std::to_string(i + 1);
        EXPECT_NE(registry.find(entries[i].sceneName), nullptr) << entries[i].sceneName;
        EXPECT_EQ(h.text(path + "/Text"), entries[i].displayName);
        EXPECT_EQ(h.node(path).get<Button>()->action, "open" + entries[i].sceneName);
    }
    for (const auto& entry : entries) {
        h.tap("@open" + entry.sceneName);
        EXPECT_EQ(h.runtime().scene().name(), entry.sceneName);
        // The Diary is the last entry, so the loop ends inside it without going back.
        if (entry.sceneName == "Diary")
            break;
        h.tap("@back");
        EXPECT_EQ(h.runtime().scene().name(), "Main");
    }
}

TEST(DemoMenu, TheCatHopsWhenTappedAndComesBackToRest) {
    Harness h(menu());
    Node& cat = h.node("MenuCat");
    // Copied before the tap, because the hop moves the node itself.
    Vec3 rest = cat.localPosition();
    h.tap("@playAnimation");
    EXPECT_TRUE(cat.get<Quillfen::SquashAnimation>()->isPlaying());
    h.wait(1);
    EXPECT_FALSE(cat.get<Quillfen::SquashAnimation>()->isPlaying());
    EXPECT_EQ(cat.localPosition(), rest);
    EXPECT_EQ(cat.scale(), (Vec3{1, 1, 1}));
}

TEST(DemoMenu, AnEntryNamingNoSceneStaysOnTheMenu) {
    SceneRegistry scenes;
    scenes.add("Main", [](Scene& scene, Runtime& runtime) {
        buildDemoMenuScene(scene, runtime, {{"Nowhere", "不存在"}});
    });
    // This registry knows only "Main", so the entry's target cannot be found.
    Harness h(menu(), std::move(scenes));
    // Capture starts once the harness is built, so the exact comparison covers just the tap's
    // output.
    testing::internal::CaptureStderr();
    h.tap("@openNowhere");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "purrnal: there is no scene \"Nowhere\"\n");
    EXPECT_EQ(h.runtime().scene().name(), "Main");
}
