/*
 * Asks which node a pointer position reaches and compares it with the node expected. Small scenes
 * are built from boxes that carry a rectangle and an image, placed so that a wrong rule would
 * return a different node or none. Positions have their origin at the canvas root and y pointing
 * up. The slider test goes one step further and climbs from the node hit to the control that owns
 * it.
 */
#include "platform/ui/HitTest.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiRect.h"

#include <gtest/gtest.h>

using namespace purrnal;

namespace {

// The position is the box's centre relative to its parent: a width of 100 at the origin covers x
// from -50 to 50.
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
    // Covers x from 15 to 65, so 30 lies in both boxes and -30 in the button alone.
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
    // Has no setting of its own, so it is passed over only if the fade group's setting reaches its
    // children.
    addBox(bubble, "Text", {100, 100});

    // The covers are as large as the button and come later, so failing to skip one of them would
    // return it instead.
    EXPECT_EQ(hitTest(scene, {0, 0}), &button);
}

TEST(HitTest, FollowsScaleAndParentPositionAndIgnoresTheWorld) {
    Scene scene("ui");
    Node& canvas = scene.createRoot("Canvas");
    canvas.setLocalPosition({100, 0, 0});
    Node& small = addBox(canvas, "Small", {10, 10});
    // The box becomes 40 wide around x = 100 and reaches 120. Unscaled it would end at 105 and
    // miss the point at 118.
    small.setScale(4);
    Node& world = scene.createRoot("World", Space::World);
    addBox(world, "CatBody", {1000, 1000});

    EXPECT_EQ(hitTest(scene, {118, 0}), &small);
    EXPECT_EQ(hitTest(scene, {0, 0}), nullptr);
    EXPECT_EQ(findInParents<UiRect>(small.find("")), small.get<UiRect>());
}

TEST(HitTest, ASlidersHandleTakesPressesWhereverItIsDrawn) {
    Scene scene("ui");
    Node& canvas = scene.createRoot("Canvas");
    Node& track = canvas.addChild("Level");
    track.add<UiRect>(Vec2{200, 30});
    track.setLocalPosition({50, 0, 0});
    Slider& slider = track.add<Slider>();
    slider.setRange(1, 5, true);
    addBox(track, "Handle", {34, 34});

    // The handle's centre sits on the track's end at either extreme, so half of it lies outside the track.
    const struct {
        float value;
        Vec2 point;
        // The track runs from x = -50 to 150 and the handle reaches 17 to each side of its centre.
        // At value 5 it therefore ends at 167, so 166 hits and 168 misses; at value 1 it ends at
        // -67.
        bool hits;
    } cases[] = {
        {5, {162, 0}, true},   {5, {166, 16}, true}, {5, {168, 0}, false}, {1, {-62, 0}, true},
        {1, {-66, -16}, true}, {1, {162, 0}, false}, {3, {50, 0}, true},   {3, {-62, 0}, false},
    };
    for (const auto& c : cases) {
        slider.setValue(c.value, Notify::No);
        Node* hit = hitTest(scene, c.point);
        // The node hit may be the handle, a child of the track, so the slider is looked for
        // upwards. Where nothing is hit the pointer is null and no slider may be found.
        EXPECT_EQ(findInParents<Slider>(hit) == &slider, c.hits)
            << "value " << c.value << " at " << c.point.x << "," << c.point.y;
    }
}
