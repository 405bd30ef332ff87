/*
 * Assembles the mood-entry panel under the canvas and ties it to one RecordEmotionControl on the
 * panel node. The picture lists are loaded first, because the track, fields, word buttons and
 * guidance index into them; each built node the control works with is then stored in it. At run
 * time input flows the other way: buttons and value callbacks reach the control through the panel
 * node. Positions are measured from the parent's centre, with y growing upwards.
 */
#include "scenes/EmotionPanel.h"

#include "art/PictureSets.h"
#include "emotion/RecordEmotionControl.h"
#include "mainscreen/MainControl.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "scenes/UiKit.h"

namespace purrnal {

namespace {

// The input backgrounds (600 × 240 pixels): a rounded card with a row of paw prints along its bottom,
// at a scale that gives a 50-unit field the rounding of the other fields.
constexpr Image::Slice kInputSlice{40, 40, 40, 90, 0.32f};

// The veil is 4 units larger than the panel each way, so it overlaps each edge by 2. Card and
// buttons are its children, so switching the node in getCatCanvas shows or hides them together.
void buildDialog(Node& panel, RecordEmotionControl& control, float width, float height) {
    Node& dialog =
        ui::card(panel, "getCatCanvas", {width + 4, height + 4}, {}, {0.12f, 0.06f, 0.04f, 0.55f}, 0);
    dialog.setActive(false);
    control.getCatCanvas = &dialog;
    // Keeps 20 units free at each side until the cap applies: a panel 360 wide gives a card of
    // 320, one 400 wide gives 340.
    const float cardWidth = std::min(width - 40, 340.f);
    Node& card = ui::card(dialog, "CatBackground", {cardWidth, 430}, {0, 20}, ui::Cream, 32);
    ui::label(card, "Title", "你的猫咪来啦", 18, {cardWidth - 40, 30}, {0, 180}, ui::InkSoft);
    ui::picture(card, "CatIcon", "po-13", {230, 230}, {0, 50});
    ui::newBadge(card, 52, {cardWidth / 2 - 52, 150});
    Node& name = ui::card(card, "Name", {cardWidth - 60, 50}, {0, -100}, ui::CreamShade, 25);
    ui::label(name, "Text", "", 22, {cardWidth - 80, 44}).get<Text>()->setBold(true);
    Node& owner = control.node();
    // Each button gives up 6 units of its half. For a 340 card w is 140, the buttons are 134 wide
    // at -73 and 73, and a gap of 12 stays between them.
    const float w = (cardWidth - 60) / 2;
    ui::button(card, "closeGetCatCanvas", "closeGetCatCanvas", "再想想", {w - 6, 48}, {-w / 2 - 3, -170},
               owner, &RecordEmotionControl::closeGetCatCanvas, ui::CreamShade, ui::Accent);
    ui::button(card, "getCatConfirm", "getCatConfirm", "收下它", {w - 6, 48}, {w / 2 + 3, -170}, owner,
               &RecordEmotionControl::getCatConfirm);
    // In place of the title, while the cat was not saved: why not. It stays inside the card, which fits
    // every screen.
    Node& error = ui::card(card, "saveError", {cardWidth - 24, 84}, {0, 172}, ui::CreamShade, 20);
    // The error card spans y 130 to 214, just inside the card's top edge at 215, so it covers the
    // title completely.
    ui::label(error, "Text", "", 14, {cardWidth - 48, 76}, {}, ui::Accent).get<Text>()->setWrap(true);
    error.setActive(false);
    control.saveError = &error;
}

// Needs circleSprites filled beforehand. The text box ends 2 units above the button at every
// height: with a panel of 800 the text reaches down to -223 and the button's top is at -225.
// Changing one offset means changing the other.
void buildGuidance(Node& panel, RecordEmotionControl& control, float width, float height) {
    Node& guide =
        ui::picture(panel, "Guidance", control.circleSprites[4], {width - 24, height * 0.72f}, {0, -10});
    guide.get<Image>()->preserveAspect = false;
    guide.get<Image>()->slice = kInputSlice;
    guide.get<Image>()->slice.scale = 0.4f;
    guide.setActive(false);
    Node& text =
        ui::label(guide, "Text", "", 14, {width - 64, height * 0.72f - 90}, {0, 20}, ui::Ink, Align::Start);
    text.get<Text>()->setAlignment(Align::Start, Align::Start);
    ui::button(guide, "closeGuidance", "closeGuidance", "知道了", {150, 46}, {0, -height * 0.36f + 40},
               control.node(), &RecordEmotionControl::closeGuidance);
    control.inputBackground.push_back(&guide);
}

} // namespace

Node& buildEmotionPanel(Node& canvas, float width, float height) {
    Node& panel = ui::page(canvas, "EmotionCanvas", {width, height});
    panel.setActive(false);
    RecordEmotionControl& control = panel.add<RecordEmotionControl>();
    Node& meow = panel.addChild("miao");
    meow.add<AudioSource>("meow");
    control.miao = &meow;
    // Must come before the first picture is built: indices 0, 2, 4 and 6 are read below and in
    // buildGuidance.
    control.circleSprites = pictures::modePictures();
    control.PoEmotionCats = pictures::poEmotionCats();
    control.NeEmotionCats = pictures::neEmotionCats();
    control.NeGoodEmotionCats = pictures::neGoodEmotionCats();
    control.festivalCats = pictures::festivalCats();

    const float top = height / 2;
    const float full = width - 36;
    ui::button(panel, "closeEmotionPanel", "closeEmotionPanel", "‹ 返回", {96, 40},
               {-width / 2 + 64, top - 36}, panel, &RecordEmotionControl::closeEmotionPanel, ui::Cream,
               ui::Accent);
    ui::onTint(ui::label(panel, "Title", "记录心情", 22, {160, 40}, {0, top - 36}, ui::Cream))
        .get<Text>()
        ->setBold(true);
    ui::button(panel, "FreshOldEmotion", "FreshOldEmotion", "重置", {80, 40}, {width / 2 - 56, top - 36},
               panel, &RecordEmotionControl::FreshOldEmotion, ui::Cream, ui::Accent);

    // The mode switch: a track holding its knob; the knob glides between its two ends, and the track's
    // picture names the mode in the end the knob leaves free.
    const float switchY = top - 90;
    // The knob's size and position are in the track's unscaled units. At scale 0.42 the track
    // appears about 139 by 46, and the knob's offset of -106 becomes about -44.5.
    Node& track = ui::picture(panel, "Circlebackground", control.circleSprites[2], {330, 110}, {0, switchY});
    track.setScale(0.42f);
    track.get<Image>()->preserveAspect = false;
    ui::wire(track, panel, &RecordEmotionControl::ChangePositiveOrNevigite).get<Button>()->action =
        "ChangePositiveOrNevigite";
    Node& knob = ui::picture(track, "Circle", control.circleSprites[0], {104, 104}, {-106, 0});
    // Lets a tap on the knob reach the track, which carries the button.
    knob.get<Image>()->pointerTarget = false;
    control.Circlebackground = &track;
    control.Circle = &knob;

    Node& emotion =
        ui::inputField(panel, "inpuEmotion", "输入或选择一个情绪词", {full, 50}, {0, top - 146}, false);
    emotion.get<Image>()->picture = control.circleSprites[4];
    emotion.get<Image>()->color = {1, 1, 1, 1};
    emotion.get<Image>()->slice = kInputSlice;
    // The callbacks outlive this function, so they keep a node reference and look the control up
    // on each call; if either is gone, the input is ignored.
    NodeRef owner = &panel;
    emotion.get<InputField>()->onValueChanged = [owner](const std::string&) {
        if (Node* p = owner.get())
            if (auto* c = p->get<RecordEmotionControl>())
                c->InputEmotionChange();
    };
    control.inpuEmotion = &emotion;
    control.inputBackground.push_back(&emotion);

    // Four cells share the width left by three gaps of 6. With full at 324 a cell is 76.5 wide and
    // the column centres are -123.75, -41.25, 41.25 and 123.75. Word 6 falls in row 1, column 2.
    const float cell = (full - 18) / 4;
    for (int i = 0; i < 12; ++i) {
        int row = i / 4, column = i % 4;
        Vec2 at{-full / 2 + cell / 2 + column * (cell + 6), top - 204 - row * 44.f};
        Node& word =
            ui::picture(panel, "WordButton" + std::to_string(i), control.circleSprites[6], {cell, 38}, at);
        word.get<Image>()->preserveAspect = false;
        ui::wire(word, panel, &RecordEmotionControl::EmotionButtonDown).get<Button>()->action =
            "EmotionButtonDown";
        Node& label = ui::label(word, "Text", "", 15, {cell - 8, 34}, {}, ui::Ink);
        control.WordShow.push_back(&label);
    }

    const float sliderY = top - 352;
    ui::onTint(ui::label(panel, "LevelCaption", "情绪强度", 15, {80, 30}, {-full / 2 + 40, sliderY},
                         ui::Cream, Align::Start));
    // 196 is the caption (80), the value text (92) and a gap of 12 on either side of the slider.
    const float sliderWidth = full - 196;
    Node& sliderNode = ui::slider(panel, "emotionLevelSlider", {sliderWidth, 36},
                                  {-full / 2 + 92 + sliderWidth / 2, sliderY}, 1, 5);
    sliderNode.get<Slider>()->onValueChanged = [owner](float) {
        if (Node* p = owner.get())
            if (auto* c = p->get<RecordEmotionControl>())
                c->ChangeEmotionLevel();
    };
    control.emotionLevelSlider = &sliderNode;
    control.emotionLevelText = &ui::onTint(ui::label(panel, "emotionLevelText", "", 15, {92, 30},
                                                     {full / 2 - 46, sliderY}, ui::Cream, Align::End));

    // The name row carries the writing hints; the story takes the room down to the get-cat button.
    const float nameY = top - 404;
    control.inputName = &ui::inputField(panel, "inputName", "名字（可选，取前三个字）", {full - 110, 46},
                                        {-55, nameY}, false);
    ui::button(panel, "openGuidance", "openGuidance", "写作提示", {100, 46}, {full / 2 - 50, nameY}, panel,
               &RecordEmotionControl::openGuidance, ui::CreamShade, ui::Accent);
    // Half the name field's height, then a gap of 12. The story gets the panel height minus 537,
    // so a panel of 800 leaves it 263 and one of 537 or less leaves nothing.
    const float storyTop = nameY - 23 - 12;
    const float storyBottom = -height / 2 + 56 + 28 + 14;
    control.inputStory =
        &ui::inputField(panel, "inputStory", "发生了什么？写下你的故事……", {full, storyTop - storyBottom},
                        {0, (storyTop + storyBottom) / 2}, true);
    for (const NodeRef& field : {control.inputName, control.inputStory}) {
        field.get()->get<InputField>()->onValueChanged = [owner](const std::string&) {
            if (Node* p = owner.get())
                if (auto* control = p->get<RecordEmotionControl>())
                    control->formChanged();
        };
    }

    // Created with an empty handler because one tap has to reach two components. The wiring below
    // looks up MainControl at tap time and calls it first; without one, getCatPrepare still runs.
    Node& prepare = ui::button(panel, "getCatPrepare", "getCatPrepare", "领取猫咪", {full, 56},
                               {0, -height / 2 + 56}, std::function<void()>{});
    ui::wire(prepare, panel, [](Node& owner, Node&) {
        if (MainControl* main = MainControl::of(owner.scene()))
            main->ButtonDownPlay();
        if (auto* c = owner.get<RecordEmotionControl>())
            c->getCatPrepare();
    });

    buildGuidance(panel, control, width, height);
    buildDialog(panel, control, width, height);
    return panel;
}

} // namespace purrnal
