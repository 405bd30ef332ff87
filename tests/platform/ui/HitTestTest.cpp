#include "platform/ui/HitTest.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"

#include <gtest/gtest.h>

using namespace purrnal;

namespace {

Node& addBox(Node& parent, const char* name, Vec2 size, Vec3 position = {}) {
    Node& node = parent.addChild(name);
    node.add<UiRect>(size);
    node.add<Image>();
    node.setLocalPosition(position);
    return node;
}

} // namespace

TEST(HitTest, TopmostTargetWinsAndBlocksWhatIsBeneath) {
    Scene scene("ui");
    Node& canvas = scene.createRoot("Canvas");
    Node& button = addBox(canvas, "Button", {100, 100});
    button.add<Button>();
    Node& panel = addBox(canvas, "Panel", {50, 50}, {40, 0, 0});

    EXPECT_EQ(hitTest(scene, {-30, 0}), &button);
    EXPECT_EQ(hitTest(scene, {30, 0}), &panel) << "a later sibling draws on top and blocks the button";
    EXPECT_EQ(hitTest(scene, {300, 0}), nullptr);
}

TEST(HitTest, SkipsHiddenDisabledAndPassThroughElements) {
    Scene scene("ui");
    Node& canvas = scene.createRoot("Canvas");
    Node& button = addBox(canvas, "Button", {100, 100});
    Node& hidden = addBox(canvas, "Hidden", {100, 100});
    hidden.setActive(false);
    Node& disabled = addBox(canvas, "Disabled", {100, 100});
    disabled.get<Image>()->enabled = false;
    Node& bubble = addBox(canvas, "Bubble", {100, 100});
    bubble.add<FadeGroup>().setBlocksPointer(false);
    addBox(bubble, "Text", {100, 100});

    EXPECT_EQ(hitTest(scene, {0, 0}), &button);
}

TEST(HitTest, FollowsScaleAndParentPositionAndIgnoresTheWorld) {
    Scene scene("ui");
    Node& canvas = scene.createRoot("Canvas");
    canvas.setLocalPosition({100, 0, 0});
    Node& small = addBox(canvas, "Small", {10, 10});
    small.setScale(4);
    Node& world = scene.createRoot("World", Space::World);
    addBox(world, "CatBody", {1000, 1000});

    EXPECT_EQ(hitTest(scene, {118, 0}), &small);
    EXPECT_EQ(hitTest(scene, {0, 0}), nullptr);
    EXPECT_EQ(findInParents<UiRect>(small.find("")), small.get<UiRect>());
}
