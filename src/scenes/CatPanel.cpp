#include "scenes/CatPanel.h"

#include "art/PictureSets.h"
#include "mainscreen/CatButtonControl.h"
#include "mainscreen/CatFollowMouse.h"
#include "mainscreen/DialogContro.h"
#include "mainscreen/LoveControl.h"
#include "mainscreen/MainControl.h"
#include "mainscreen/ScreenMetrics.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/JellyBody.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "scenes/UiKit.h"

namespace purrnal {

namespace {

// A wall is a thick box whose inner face stands `inner` from its node, so cats never slip through it.
void addWall(Node& node, Vec2 size, Vec2 offset) {
    BoxCollider2D& box = node.add<BoxCollider2D>();
    box.setSize(size);
    box.setOffset(offset);
    box.setFriction(0.3f);
}

void buildBox(Node& world, MainControl& main, float canvasHeight) {
    // The walls' nodes stand where the screen's aspect puts them; their inner faces meet the screen edges.
    addWall(*main.wallleft.get(), {20, 120}, {-10.23f, 0});
    addWall(*main.wallright.get(), {20, 120}, {3.43f, 0});
    Node& floor = world.addChild("floor");
    floor.setLocalPosition({0, -kWorldHalfHeight + 0.2f, 0});
    addWall(floor, {80, 20}, {0, -10});
    Node& ceiling = world.addChild("ceiling");
    ceiling.setLocalPosition({0, catRoomTop(canvasHeight), 0});
    addWall(ceiling, {80, 20}, {0, 10});
}

void buildBodies(Node& world, MainControl& main) {
    // 0 any other shape, 1 tall (festival), 2 round (emotion), 3 the panel's still preview, 4–6 calm twins.
    for (int i = 0; i < 7; ++i) {
        Node& pattern = world.addChild("catPatterns" + std::to_string(i));
        pattern.setActive(false);
        JellyBody& jelly = pattern.add<JellyBody>();
        jelly.setBouncy(i < 3);
        jelly.setPreview(i == 3);
        pattern.add<CatFollowMouse>();
        main.catPatterns.push_back(&pattern);
    }
}

void buildTemplates(Node& canvas, MainControl& main) {
    Node& templates = ui::box(canvas, "Templates", {0, 0});
    templates.setActive(false);
    Node& button = ui::card(templates, "ButtonPattern", {58, 58}, {}, ui::Clear, 0);
    button.add<CatButtonControl>();
    // Each copy's button opens its own cat: the target is the button itself, remapped on every copy.
    ui::wire(button, button, &CatButtonControl::catButtonDown).get<Button>()->action = "catButtonDown";
    main.ButtonPattern = &button;

    // A bubble is a rounded card as wide as its line, with a tail that keeps pointing at its cat when the
    // bubble shifts inwards at a wall (DialogContro::say, CatFollowMouse).
    Node& bubble = ui::card(templates, "DialogPattern", {118, 54}, {}, ui::Cream, 22);
    ui::fadeOverlay(bubble);
    bubble.add<DialogContro>();
    Node& tail = ui::card(bubble, "Tail", {18, 18}, {0, -27}, ui::Cream, 3);
    tail.setRotation(45);
    tail.get<Image>()->pointerTarget = false;
    ui::label(bubble, "Text", "", 17, {DialogContro::kMaxWidth - 2 * DialogContro::kPadding, 40}, {0, 1},
              ui::Ink)
        .get<Text>()
        ->setBold(true);
    main.DialogPattern = &bubble;
}

// A control of the panel wired to an operation of the home controller on `canvas`.
Node& controlButton(Node& parent, const char* name, const char* action, const char* caption, Vec2 size,
                    Vec2 at, Node& canvas, void (MainControl::*op)(), bool primary = true) {
    return ui::button(parent, name, action, caption, size, at, canvas, op, primary ? ui::Accent : ui::Cream,
                      primary ? ui::Cream : ui::Accent);
}

} // namespace

Node& buildCatPanel(Scene& scene, Node& canvas, MainControl& main, float width, float height) {
    Node& world = *scene.find("World");
    buildBox(world, main, height);
    buildBodies(world, main);
    buildTemplates(canvas, main);

    Node& hand = world.addChild("Hand");
    hand.setLocalPosition({103.847f, -41.87f, 0});
    hand.add<UiRect>(Vec2{1.6f, 1.6f});
    hand.add<Image>().picture = std::string(pictures::StrokingHand);
    hand.setActive(false);
    main.Hand = &hand;

    Node& panel = ui::page(canvas, "CatCanvas", {width, height});
    panel.setActive(false);
    const float top = height / 2;
    const float full = width - 36;

    // The top 29.5 % of the screen shows the still preview; the stroking hand moves there.
    const float viewHeight = height * 0.295f;
    Node& view = ui::card(panel, "CatView", {width - 24, viewHeight - 12}, {0, top - viewHeight / 2},
                          ui::CreamShade, 30);
    // A second camera shows the still preview, which lives far from the home screen's cats.
    Node& previewCamera = world.addChild("PreviewCamera");
    previewCamera.setLocalPosition({102.6f, -44.9f, 0});
    Camera& camera = previewCamera.add<Camera>();
    camera.orthographicSize = 3.3f;
    camera.background = {1, 1, 1, 0};
    camera.viewport = &view;
    Node& loveHint = ui::label(view, "LoveHint", "轻点这里，送它一颗心 ♥", 13, {width - 60, 24},
                               {0, -(viewHeight - 12) / 2 + 18}, ui::InkSoft);
    ui::wire(view, canvas, &MainControl::LoveShow).get<Button>()->action = "LoveShow";

    Node& info = ui::card(panel, "CatBackground", {full, 86}, {0, top - viewHeight - 52}, ui::Cream, 26);
    Node& name = ui::box(info, "Name", {full - 40, 40}, {0, 16});
    ui::label(name, "Text", "", 24, {full - 40, 40}).get<Text>()->setBold(true);
    Node& status = ui::box(info, "Statue", {full - 40, 30}, {0, -22});
    ui::label(status, "Text", "", 16, {full - 40, 30}, {}, ui::InkSoft);

    float y = top - viewHeight - 130;
    Node& levelRow = ui::slider(panel, "AnweiButton0", {full - 100, 36}, {40, y}, 0, 5);
    ui::onTint(ui::label(levelRow, "Caption", "强度", 15, {60, 30}, {-(full - 100) / 2 - 50, 0}, ui::Cream));

    y -= 58;
    Node& comfort = ui::box(panel, "AnweiButton1", {full, 50}, {0, y});
    Node& field = ui::inputField(comfort, "anweiInput", "对它说句安慰的话……", {full - 96, 48}, {-48, 0});
    field.get<InputField>()->characterLimit = 200;
    main.anweiInput = &field;
    controlButton(comfort, "AnweiPost", "AnweiPost", "发送", {86, 48}, {full / 2 - 43, 0}, canvas,
                  &MainControl::AnweiPost);

    y -= 62;
    Node& stroke = controlButton(panel, "AnweiButton2", "StartTouch", "摸一摸", {full, 52}, {0, y}, canvas,
                                 &MainControl::StartTouch, false);
    main.AnweiButton = {&levelRow, &comfort, &stroke};

    const float bottom = -height / 2 + 52;
    Node& left = controlButton(panel, "LeftCat", "LeftCat", "‹", {64, 52}, {-full / 2 + 32, bottom}, canvas,
                               &MainControl::LeftCat, false);
    Node& right = controlButton(panel, "rightCat", "rightCat", "›", {64, 52}, {full / 2 - 32, bottom}, canvas,
                                &MainControl::rightCat, false);
    Node& close = controlButton(panel, "closeCatPanel", "closeCatPanel", "回到主页", {full - 160, 52},
                                {0, bottom}, canvas, &MainControl::closeCatPanel);
    // Stroking hides the ways out and the heart hint; the preview, the hand and the hearts stay.
    main.arrow = {&left, &right, &close, &loveHint};

    // The thanks fade in over the cat's name card, below the preview.
    Node& tip = ui::card(panel, "SayTip", {full, 86}, {0, top - viewHeight - 52}, ui::Cream, 26);
    ui::fadeOverlay(tip);
    ui::label(tip, "Text", "", 15, {full - 24, 76}, {}, ui::Ink);
    main.SayTip = &tip;

    Node& heart =
        ui::picture(panel, "LovePattern", std::string(pictures::RisingHeart), {44, 40}, {0, -height / 4});
    heart.setActive(false);
    ui::fadeOverlay(heart);
    heart.add<LoveControl>();
    main.LovePattern = &heart;
    return panel;
}

} // namespace purrnal
