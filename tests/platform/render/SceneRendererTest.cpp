#include "RenderFixture.h"

#include "platform/render/Camera.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace purrnal::test {
namespace {

using RGB = std::array<int, 3>;

// A 200 × 200 screen: a grey World camera of half-height 1 at the origin (100 px per world unit) and a
// canvas of 200 units (1 px per unit), origin at the centre, y up.
struct Stage {
    Scene scene{"Stage"};
    Node& world = scene.createRoot("World", Space::World);
    Camera& camera = world.addChild("Main Camera").add<Camera>();
    Node& canvas = scene.createRoot("Canvas", Space::Canvas);

    Stage() {
        camera.orthographicSize = 1;
        camera.background = Color::rgb8(50, 50, 50);
        canvas.add<CanvasScaler>().unitsHigh = 200;
    }
    Node& box(Node& parent, const std::string& name, Vec2 size, Vec3 at = {}) {
        Node& n = parent.addChild(name);
        n.add<UiRect>(size);
        n.setLocalPosition(at);
        return n;
    }
};

void paintTopRedBottomBlue(cairo_t* cr) {
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_rectangle(cr, 0, 0, 40, 20);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 0, 1);
    cairo_rectangle(cr, 0, 20, 40, 20);
    cairo_fill(cr);
}

TEST(SceneRenderer, CameraBackgroundFillsTheScreenBehindTheCanvas) {
    RenderRig rig;
    Stage stage;
    stage.camera.background = Color::rgb8(252, 207, 142);
    rig.draw(stage.scene);
    EXPECT_TRUE(near(rig.rgb(0, 0), {252, 207, 142}, 1));
    EXPECT_TRUE(near(rig.rgb(199, 199), {252, 207, 142}, 1));
}

TEST(SceneRenderer, ImageColourIsMultipliedByEveryFadeAbove) {
    RenderRig rig;
    Stage stage;
    stage.camera.background = Color::rgb8(0, 0, 0);
    Node& outer = stage.box(stage.canvas, "Outer", {200, 200});
    outer.add<FadeGroup>().setAlpha(0.5f);
    Node& left = stage.box(outer, "Left", {100, 200}, {-50, 0, 0});
    left.add<Image>().color = Color::rgb8(255, 0, 0);
    Node& right = stage.box(outer, "Right", {100, 200}, {50, 0, 0});
    right.add<FadeGroup>().setAlpha(0.5f);
    right.add<Image>().color = Color::rgb8(0, 255, 0);
    rig.draw(stage.scene);
    EXPECT_TRUE(near(rig.rgb(50, 100), {128, 0, 0}));
    EXPECT_TRUE(near(rig.rgb(150, 100), {0, 64, 0}));
}

TEST(SceneRenderer, HalfTransparentPictureEdgeBlendsOverTheBackgroundOnce) {
    RenderRig rig;
    rig.pictures.add("half", 40, 40, [](cairo_t* cr) {
        cairo_set_source_rgba(cr, 1, 0, 0, 0.5);
        cairo_paint(cr);
    });
    Stage stage;
    stage.camera.background = Color::rgb8(255, 255, 255);
    stage.box(stage.canvas, "Half", {40, 40}).add<Image>().picture = "half";
    rig.draw(stage.scene);
    // Premultiplied (128, 0, 0, 128) over white is (255, 127, 127); treating it as straight gives 191.
    EXPECT_TRUE(near(rig.rgb(100, 100), {255, 127, 127}, 2));
}

TEST(SceneRenderer, MeshAndSpriteShowThePictureUpright) {
    RenderRig rig;
    rig.pictures.add("topRed", 40, 40, paintTopRedBottomBlue);
    Stage stage;
    // A quad of two clockwise triangles over the left half of the view, UV (0, 0) at its lower left.
    auto& mesh = stage.world.addChild("Mesh").add<MeshRenderer>();
    mesh.vertices = {{-1, -1, 0}, {-1, 1, 0}, {0, 1, 0}, {0, -1, 0}};
    mesh.uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    mesh.triangles = {0, 1, 2, 0, 2, 3};
    mesh.picture = "topRed";
    // The same picture as a sprite on the right half: 0.4 world units at scale (2.5, 5) fill the half.
    Node& sprite = stage.world.addChild("Sprite");
    sprite.add<Image>().picture = "topRed";
    sprite.setLocalPosition({0.5f, 0, 0});
    sprite.setScale({2.5f, 5, 1});
    rig.draw(stage.scene);
    EXPECT_TRUE(near(rig.rgb(50, 20), {255, 0, 0}));
    EXPECT_TRUE(near(rig.rgb(50, 180), {0, 0, 255}));
    EXPECT_TRUE(near(rig.rgb(150, 20), {255, 0, 0}));
    EXPECT_TRUE(near(rig.rgb(150, 180), {0, 0, 255}));
}

TEST(SceneRenderer, MeshesDrawBySortingOrderThenTreeOrder) {
    RenderRig rig;
    Stage stage;
    auto quad = [&](const std::string& name, Color colour, int order) {
        auto& m = stage.world.addChild(name).add<MeshRenderer>();
        m.vertices = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
        m.triangles = {0, 1, 2, 0, 2, 3};
        m.color = colour;
        m.sortingOrder = order;
    };
    quad("Front", Color::rgb8(255, 0, 0), 1);
    quad("Back", Color::rgb8(0, 0, 255), 0);
    rig.draw(stage.scene);
    EXPECT_TRUE(near(rig.rgb(100, 100), {255, 0, 0}));
}

TEST(SceneRenderer, RotationAndScaleOfCanvasNodesApply) {
    RenderRig rig;
    Stage stage;
    stage.camera.background = Color::rgb8(0, 0, 0);
    Node& bar = stage.box(stage.canvas, "Bar", {40, 10});
    bar.add<Image>().color = Color::rgb8(255, 255, 255);
    bar.setRotation(90);
    bar.setScale({2, 1, 1});
    rig.draw(stage.scene);
    // Rotated upright and twice as tall: 80 px high, 10 px wide.
    EXPECT_TRUE(near(rig.rgb(100, 65), {255, 255, 255}));
    EXPECT_TRUE(near(rig.rgb(100, 135), {255, 255, 255}));
    EXPECT_TRUE(near(rig.rgb(115, 100), {0, 0, 0}));
}

TEST(SceneRenderer, ViewportCameraDrawsItsRegionIntoTheRectAtItsPlaceInTheCanvas) {
    RenderRig rig;
    Stage stage;
    stage.camera.background = Color::rgb8(0, 0, 0);
    // Far from the main view: a red square of 0.2 world units at (100, 0).
    Node& far = stage.world.addChild("Far");
    far.setLocalPosition({100, 0, 0});
    far.add<UiRect>(Vec2{0.2f, 0.2f});
    far.add<Image>().color = Color::rgb8(255, 0, 0);
    Node& panel = stage.box(stage.canvas, "Panel", {100, 100}, {-50, 50, 0});
    panel.add<Image>().color = Color::rgb8(0, 255, 0);
    Node& eye = stage.world.addChild("PreviewCamera");
    eye.setLocalPosition({100, 0, 0});
    auto& preview = eye.add<Camera>();
    preview.orthographicSize = 0.5f; // the 100 px rect shows one world unit: the square is 20 px
    preview.background = {0, 0, 0, 0};
    preview.viewport = &panel;
    // A later sibling covers the panel's right edge.
    stage.box(stage.canvas, "Cover", {20, 100}, {-10, 50, 0}).add<Image>().color = Color::rgb8(0, 0, 255);
    rig.draw(stage.scene);
    EXPECT_TRUE(near(rig.rgb(50, 50), {255, 0, 0})); // the square, centred in the panel
    EXPECT_TRUE(near(rig.rgb(30, 50), {0, 255, 0})); // the panel's own image around it
    EXPECT_TRUE(near(rig.rgb(95, 50), {0, 0, 255})); // drawn over by the later sibling
    EXPECT_TRUE(near(rig.rgb(150, 150), {0, 0, 0})); // nothing of the far region leaks outside
}

TEST(SceneRenderer, RoundedPanelLeavesItsCornersOpen) {
    RenderRig rig;
    Stage stage;
    stage.camera.background = Color::rgb8(0, 0, 0);
    auto& panel = stage.box(stage.canvas, "Panel", {100, 100}).add<Image>();
    panel.color = Color::rgb8(255, 255, 255);
    panel.cornerRadius = 30;
    rig.draw(stage.scene);
    EXPECT_TRUE(near(rig.rgb(52, 52), {0, 0, 0}));         // the corner itself
    EXPECT_TRUE(near(rig.rgb(100, 100), {255, 255, 255})); // the middle
    EXPECT_TRUE(near(rig.rgb(100, 52), {255, 255, 255}));  // the middle of an edge
}

TEST(SceneRenderer, SliderFillAndHandleFollowTheValue) {
    RenderRig rig;
    Stage stage;
    stage.camera.background = Color::rgb8(0, 0, 0);
    Node& track = stage.box(stage.canvas, "Slider", {100, 20});
    auto& slider = track.add<Slider>();
    slider.setRange(0, 4, true);
    slider.setValue(1);
    stage.box(track, "Fill", {100, 20}).add<Image>().color = Color::rgb8(255, 0, 0);
    stage.box(track, "Handle", {10, 40}).add<Image>().color = Color::rgb8(0, 0, 255);
    rig.draw(stage.scene);
    // The track spans x 50..150; a quarter is filled, the handle stands at x 75.
    EXPECT_TRUE(near(rig.rgb(60, 100), {255, 0, 0}));
    EXPECT_TRUE(near(rig.rgb(100, 100), {0, 0, 0}));
    EXPECT_TRUE(near(rig.rgb(75, 85), {0, 0, 255}));
}

TEST(SceneRenderer, FocusedFieldBlinksItsCaret) {
    RenderRig rig;
    Stage stage;
    stage.camera.background = Color::rgb8(255, 255, 255);
    Node& fieldNode = stage.box(stage.canvas, "Field", {160, 40});
    auto& field = fieldNode.add<InputField>();
    auto& label = stage.box(fieldNode, "Text", {160, 40}).add<Text>();
    label.setColor(Color::rgb8(0, 0, 0));
    label.setFontSize(24);
    field.focus();
    auto darkPixels = [&] {
        int dark = 0;
        for (int y = 80; y < 120; ++y) {
            for (int x = 20; x < 180; ++x)
                dark += rig.rgb(x, y)[0] < 128;
        }
        return dark;
    };
    rig.draw(stage.scene, 0.25);
    int shown = darkPixels();
    rig.draw(stage.scene, 0.75);
    EXPECT_GT(shown, 20);
    EXPECT_EQ(darkPixels(), 0);
}

// Pages beside the shown one lie off the screen: their pictures are not uploaded nor their labels laid out
// until a frame shows any pixel of them, and a box that reaches the screen by a pixel is drawn.
TEST(SceneRenderer, WhatLiesWhollyOffTheScreenWaitsUntilItIsSeen) {
    RenderRig rig;
    rig.pictures.add("topRed", 40, 40, paintTopRedBottomBlue);
    Stage stage;
    Node& page = stage.box(stage.canvas, "Page", {200, 200}, {300, 0, 0});
    stage.box(page, "Picture", {40, 40}).add<Image>().picture = "topRed";
    stage.box(page, "Label", {160, 40}, {0, 60, 0}).add<Text>("你好").setFontSize(24);
    Node& edge = stage.box(stage.canvas, "Edge", {40, 40}, {-119, 0, 0});
    edge.add<Image>().picture = "topRed";
    rig.draw(stage.scene);
    EXPECT_EQ(rig.backend->textureCount(), 1u) << "only the picture at the edge";
    EXPECT_EQ(rig.renderer->cachedTextCount(), 0u);
    EXPECT_TRUE(near(rig.rgb(0, 90), {255, 0, 0})) << "its last column of pixels is drawn";
    page.setLocalPosition({100, 0, 0});
    rig.draw(stage.scene);
    EXPECT_EQ(rig.renderer->cachedTextCount(), 1u) << "the label reaches the screen";
    EXPECT_TRUE(near(rig.rgb(199, 90), {255, 0, 0})) << "so does the picture";
}

} // namespace
} // namespace purrnal::test
