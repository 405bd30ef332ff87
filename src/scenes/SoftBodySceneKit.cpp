/*
 * Sets up the common stage of the soft-body demos and the helpers that fill it. buildSoftBodyStage
 * comes first: it joins a physics world to a canvas and returns the measurements of both, which
 * dotPattern and stageButton then use to place templates and buttons. The world is scaled so that
 * the camera's visible height matches the canvas height.
 */
#include "scenes/SoftBodySceneKit.h"

#include "platform/art/PictureCatalogue.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "scenes/DemoSceneKit.h"
#include "scenes/UiKit.h"

namespace purrnal {

namespace {

constexpr Color kPaper = Color::rgb8(255, 243, 226);
constexpr Color kWood = Color::rgb8(196, 150, 108);
constexpr float kTopBand = 300; // canvas units of the demo canvas's title band
constexpr float kWallThickness = 10;

class ClickOnStart : public Cloneable<ClickOnStart, Behaviour> {
public:
    void start() override {
        if (auto* button = node().get<Button>())
            button->click();
    }
};

// The node gets a collider but no Rigidbody2D, so it stays put. The drawn rectangle uses the
// collider's size, keeping picture and contact edge together.
void wall(Node& world, std::string name, Vec2 at, Vec2 size, bool drawn) {
    Node& node = world.addChild(std::move(name));
    node.setLocalPosition({at.x, at.y, 0});
    node.add<BoxCollider2D>().setSize(size);
    if (drawn) {
        node.add<UiRect>(size);
        node.add<Image>().color = kWood;
    }
}

} // namespace

SoftBodyStage buildSoftBodyStage(Scene& scene, Runtime& runtime, const std::string& title,
                                 const std::string& hint, float halfHeight) {
    Node& world = scene.createRoot("World", Space::World);
    Node& eye = world.addChild("Main Camera");
    eye.setLocalPosition({0, 0, -10});
    Camera& camera = eye.add<Camera>();
    camera.orthographicSize = halfHeight;
    camera.background = kPaper;
    Node& patterns = world.addChild("Patterns");
    // Being inactive keeps the templates out of sight and out of the simulation.
    patterns.setActive(false);

    auto [canvas, size] = buildDemoCanvas(scene, runtime, title, hint);
    // The world shows through the canvas; the camera paints the same paper.
    if (Node* paper = canvas.child("background"))
        paper->get<Image>()->enabled = false;

    // World units per canvas unit. With halfHeight 9.6 and a canvas 1920 high this is 0.01, so top
    // is 6.6 and floorTop is -9.6 + 2.1 = -7.5.
    float unitsPerCanvas = 2 * halfHeight / size.y;
    Vec2 half{size.x * 0.5f * unitsPerCanvas, halfHeight};
    float top = halfHeight - kTopBand * unitsPerCanvas;
    // Above the row of buttons, so nothing falls behind them.
    float floorTop = -halfHeight + (60 + kStageButtonHeight + 30) * unitsPerCanvas;
    float t = kWallThickness;
    // The floor's drawn strip is its top; the box reaches far down so nothing sinks through.
    wall(world, "Floor", {0, floorTop - t / 2}, {half.x * 2 + 2 * t, t}, true);
    // The inner faces lie exactly on the screen's edges. The walls reach three half-heights up and
    // down, and no roof closes the stage.
    wall(world, "wallleft", {-half.x - t / 2, 0}, {t, halfHeight * 6}, false);
    wall(world, "wallright", {half.x + t / 2, 0}, {t, halfHeight * 6}, false);
    return {canvas, size, world, patterns, half, top, floorTop};
}

Node& dotPattern(SoftBodyStage& stage, std::string name, float diameter, Color colour, bool body,
                 float gravityScale, float linearDrag) {
    Node& node = stage.patterns.addChild(std::move(name));
    node.add<UiRect>(Vec2{diameter, diameter});
    Image& image = node.add<Image>();
    image.color = colour;
    image.cornerRadius = diameter / 2;
    image.pointerTarget = false;
    node.add<CircleCollider2D>().setRadius(0.5f);
    // Without a body, gravityScale and linearDrag have no effect.
    if (body) {
        auto& rigid = node.add<Rigidbody2D>();
        rigid.setGravityScale(gravityScale);
        rigid.setLinearDrag(linearDrag);
    }
    return node;
}

// Expects of to be at least 1 and index to run from 0 to of - 1. On a canvas 1080 wide, three
// buttons are 320 wide at -350, 0 and 350; two reach the cap of 360 and sit at -195 and 195. The
// click handler is left empty for the caller to set.
Node& stageButton(SoftBodyStage& stage, int index, int of, std::string name, std::string action,
                  std::string caption) {
    float gap = 30;
    float width =
        std::min(360.f, (stage.canvasSize.x - gap * static_cast<float>(of + 1)) / static_cast<float>(of));
    float total = width * static_cast<float>(of) + gap * static_cast<float>(of - 1);
    float x = -total / 2 + width / 2 + static_cast<float>(index) * (width + gap);
    float y = -stage.canvasSize.y / 2 + 60 + kStageButtonHeight / 2;
    return ui::button(stage.canvas, std::move(name), std::move(action), std::move(caption),
                      {width, kStageButtonHeight}, {x, y}, {});
}

} // namespace purrnal

namespace purrnal {

PictureInfo texture(Runtime& runtime, const std::string& picture) {
    if (auto info = runtime.pictures().info(picture))
        return *info;
    return PictureInfo::make(picture, 0, 0);
}

// The click waits for start(), so a handler attached after this call but before the scene starts
// still runs.
void clickOnStart(Node& button) {
    button.add<ClickOnStart>();
}

} // namespace purrnal
