#include "scenes/GalleryScene.h"

#include "scenes/UiKit.h"

#include "platform/art/PictureCatalogue.h"
#include "platform/audio/Audio.h"
#include "platform/device/DeviceInput.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/JellyBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Scene.h"
#include "platform/time/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollPicker.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

#include <cmath>
#include <numbers>
#include <string>

namespace purrnal {

namespace {

const Color paper = Color::rgb8(255, 246, 232);
const Color warm = Color::rgb8(215, 172, 117);

// The text of a label the kit made.
Text& text(Node& node) {
    return *node.get<Text>();
}

// A jelly cat resting between the walls, sliding with the tilt.
void jellyCat(Node& parent, const std::string& name, const std::string& picture, Vec2 at, float scale,
              bool bouncy) {
    Node& cat = parent.addChild(name);
    cat.setLocalPosition({at.x, at.y, 0});
    JellyBody& jelly = cat.add<JellyBody>();
    jelly.setPicture(picture, {4.48f, 4.2f});
    jelly.setScale(scale);
    jelly.setBouncy(bouncy);
}

// Turns the device's tilt into the world's gravity, as the home screen does.
class GalleryTilt : public Cloneable<GalleryTilt, Behaviour> {
public:
    void update() override {
        const DeviceState& device = service<DeviceInput>().state();
        service<PhysicsWorld>().setGravity({device.acceleration.x * 50, device.acceleration.y * 50});
    }
};

void addWall(Node& node, Vec2 size, Vec2 offset) {
    BoxCollider2D& box = node.add<BoxCollider2D>();
    box.setSize(size);
    box.setOffset(offset);
}

// Fades its group between two alphas and bobs its node up and down, for as long as it lives.
class GalleryPulse : public Cloneable<GalleryPulse, Behaviour> {
public:
    void update() override {
        Tweens* tweens = scene().services().find<Tweens>();
        if (!tweens || tweens->running(m_fade))
            return;
        m_up = !m_up;
        if (FadeGroup* fade = node().get<FadeGroup>())
            m_fade = tweens->fadeAlpha(*fade, m_up ? 1.f : 0.25f, 1.2, Ease::InOutQuad);
        Vec3 p = node().localPosition();
        tweens->moveLocal(node(), {p.x, m_up ? p.y + 24 : p.y - 24, 0}, 1.2, Ease::InOutQuad);
    }

private:
    TweenHandle m_fade;
    bool m_up = false;
};

void buildWorld(Scene& scene) {
    Node& world = scene.createRoot("World", Space::World);
    Node& eye = world.addChild("Main Camera");
    auto& camera = eye.add<Camera>();
    camera.orthographicSize = 9.6f;
    camera.background = Color::rgb8(252, 207, 142);

    // Two walls and the cats between them, at the foot of the screen.
    world.add<GalleryTilt>();
    for (float x : {-4.25f, 4.25f}) {
        Node& wall = world.addChild(x < 0 ? "wallleft" : "wallright");
        wall.setLocalPosition({x, -7.2f, 0});
        wall.add<UiRect>(Vec2{0.3f, 4.6f});
        Image& image = wall.add<Image>();
        image.color = Color::rgb8(142, 104, 67);
        image.cornerRadius = 0.15f;
        // Thick boxes behind the drawn walls keep the cats in; a roof closes the box above.
        addWall(wall, {10, 30}, {x < 0 ? -4.85f : 4.85f, 8});
    }
    Node& floor = world.addChild("Floor");
    floor.setLocalPosition({0, -9.45f, 0});
    floor.add<UiRect>(Vec2{8.8f, 0.3f});
    floor.add<Image>().color = Color::rgb8(142, 104, 67);
    addWall(floor, {20, 10}, {0, -4.85f});
    Node& roof = world.addChild("Roof");
    roof.setLocalPosition({0, -1.5f, 0});
    addWall(roof, {20, 10}, {0, 5});
    Node& cats = world.addChild("catCanvas");
    const char* pictures[] = {"po-0", "ne-3", "po-7", "po-13", "negood-3", "po-12"};
    float xs[] = {-3.0f, -1.5f, 0.1f, 1.7f, 3.1f, -0.6f};
    float ys[] = {-8.2f, -8.2f, -8.2f, -8.2f, -8.2f, -6.6f};
    for (int i = 0; i < 6; ++i)
        jellyCat(cats, "cat" + std::to_string(i), pictures[i], {xs[i], ys[i]}, i == 5 ? 0.3f : 0.34f,
                 i % 2 == 0);

    // The cat of the preview panel lives far from the screen, with a camera of its own.
    Node& preview = world.addChild("Showcat");
    preview.setLocalPosition({102.3f, -45.6f, 0});
    preview.setScale(0.5f);
    preview.add<Image>().picture = "ne-12";
    Node& hand = world.addChild("Hand");
    hand.setLocalPosition({103.4f, -44.6f, 0});
    hand.setScale(0.6f);
    hand.add<Image>().picture = "ui-hand";
}

void buildCanvas(Scene& scene) {
    Node& canvas = scene.createRoot("Canvas", Space::Canvas);
    canvas.add<CanvasScaler>().unitsHigh = 1920;

    text(ui::label(canvas, "Title", "喵记 · 画廊", 64, {800, 110}, {0, 860})).setBold(true);
    ui::label(canvas, "Subtitle", "每一种心情，都会变成一只猫。♪♩♫♬ 😺", 32, {840, 60}, {0, 785});

    Node& card = ui::card(canvas, "StoryCard", {840, 300}, {0, 590}, paper, 36);
    text(ui::label(card, "Text",
                   "今天下午去公园晒太阳，看见一只橘猫在长椅上打盹。风很轻，阳光很暖，"
                   "我坐在它旁边发了一会儿呆——好久没有这么放松了！明天也要记得出门走走。",
                   36, {780, 260}))
        .setAlignment(Align::Start, Align::Start);

    text(ui::label(canvas, "RichLine",
                   "今天的心情：<color=#D9534F>开心</color>，也有一点<color=#4A7BD0>想家</color>。", 38,
                   {840, 64}, {0, 405}))
        .setRichText(true);

    // A row of catalogue pictures, kept in their own proportions.
    const char* row[] = {"po-3", "ne-7", "festival-2", "activity-4"};
    for (int i = 0; i < 4; ++i) {
        Node& tile = ui::box(canvas, "Picture" + std::to_string(i), {190, 180},
                             {-306.f + 204.f * static_cast<float>(i), 250});
        ui::card(tile, "background", {190, 180}, {}, paper, 28);
        ui::picture(tile, "CatIcon", row[i], {170, 160});
    }

    // A button that counts its taps.
    Node& buttonNode =
        ui::card(canvas, "ButtonDownPlay", {360, 110}, {-220, 80}, Color::rgb8(142, 104, 67), 55);
    auto& button = buttonNode.add<Button>();
    button.action = "ButtonDownPlay";
    NodeRef labelRef = ui::label(buttonNode, "Text", "摸一摸", 40, {340, 100}, {}, paper).ref();
    Services* services = &scene.services();
    button.onClick = [labelRef, services, taps = 0]() mutable {
        if (Audio* audio = services->find<Audio>())
            audio->play("click");
        if (Node* n = labelRef.get())
            n->get<Text>()->setText("摸了 " + std::to_string(++taps) + " 次");
    };

    // A slider with its fill and handle, and its value beside it.
    Node& sliderNode = ui::box(canvas, "AnweiButton0", {380, 40}, {210, 95});
    ui::card(sliderNode, "Track", {380, 24}, {}, Color::rgb8(232, 214, 190), 12);
    auto& slider = sliderNode.add<Slider>();
    slider.setRange(1, 5, true);
    slider.setValue(3, Notify::No);
    ui::card(sliderNode, "Fill", {380, 24}, {}, warm, 12);
    ui::card(sliderNode, "Handle", {48, 48}, {}, Color::rgb8(142, 104, 67), 24);
    NodeRef valueRef = ui::label(canvas, "SliderValue", "情绪强度 3", 30, {380, 50}, {210, 40}).ref();
    slider.onValueChanged = [valueRef](float v) {
        if (Node* n = valueRef.get())
            n->get<Text>()->setText("情绪强度 " + std::to_string(static_cast<int>(v)));
    };

    // An input field with its placeholder.
    Node& fieldNode = ui::card(canvas, "anweiInput", {840, 100}, {0, -60}, Color::rgb8(255, 255, 255), 24);
    auto& field = fieldNode.add<InputField>();
    field.characterLimit = 40;
    ui::label(fieldNode, "Placeholder", "写下想对它说的话……", 34, {780, 90}, {}, Color::rgb8(170, 140, 120),
              Align::Start);
    ui::label(fieldNode, "Text", "", 34, {780, 90}, {}, ui::Ink, Align::Start);

    // The preview panel: a live view of the cat far away in the world.
    Node& catPanel = ui::card(canvas, "CatBackground", {400, 330}, {-220, -300}, paper, 36);
    Node& view = ui::box(catPanel, "Preview", {360, 250}, {0, 20});
    ui::label(catPanel, "Name", "已缓解消极喵", 30, {380, 50}, {0, -135});

    // A fading, bobbing note (tweened when the scene has tweens) and a minute picker.
    Node& note = ui::card(canvas, "SayTip", {380, 150}, {210, -250}, Color::rgb8(255, 255, 255), 40);
    note.add<FadeGroup>();
    note.add<GalleryPulse>();
    ui::label(note, "Text", "谢谢主人的摸摸！\n有我在呢 ❤️", 30, {360, 130});

    Node& pickerNode = ui::card(canvas, "MinutePicker", {380, 180}, {210, -440}, paper, 30);
    auto& picker = pickerNode.add<ScrollPicker>();
    picker.cellHeight = 60;
    std::vector<std::string> minutes;
    for (int m = 1; m <= 45; ++m)
        minutes.push_back(std::to_string(m) + " 分钟");
    picker.setCells(std::move(minutes));
    picker.select(9, Notify::No);
    picker.settle(10);
    ui::label(pickerNode, "Text", "", 36, {380, 60});

    // The preview camera is made after its viewport so it can point at it.
    Node& world = *scene.find("World");
    Node& previewEye = world.addChild("PreviewCamera");
    previewEye.setLocalPosition({102.8f, -45.1f, 0});
    auto& previewCamera = previewEye.add<Camera>();
    previewCamera.orthographicSize = 1.6f;
    previewCamera.background = Color::rgb8(185, 144, 96);
    previewCamera.viewport = &view;
}

} // namespace

void buildGalleryScene(Scene& scene) {
    buildWorld(scene);
    buildCanvas(scene);
}

} // namespace purrnal
