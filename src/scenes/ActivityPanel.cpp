/*
 * Builds the node tree of the activity panel and hands its HappyCatControl the nodes it works
 * with. buildActivityPanel makes the hidden page and the controller, fills the picture tables,
 * lays out header, grid and bottom bar, and then calls one builder each for the open activity, the
 * reward and the new activity. The tables have to come first, because the picture rows read
 * catsIcon while they are being built. Taps travel back through callbacks that hold a NodeRef to
 * the panel and look the controller up at that moment. Positions count from the centre of the
 * parent, with y growing upwards.
 */
#include "scenes/ActivityPanel.h"

#include "activities/HappyCatControl.h"
#include "activities/HappyCatItemControl.h"
#include "activities/MinutePicker.h"
#include "art/PictureSets.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollPicker.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "scenes/UiKit.h"

#include <algorithm>

namespace purrnal {

namespace {

constexpr Color kDim{0.12f, 0.06f, 0.04f, 0.55f};

// Button callbacks find the panel's controller when they run, so a removed panel is never called.
template <class F> std::function<void()> onPanel(const NodeRef& panel, F operation) {
    // Both captures are copies, since the callback outlives this call. If the node or its
    // controller is gone, the tap does nothing.
    return [panel, operation] {
        if (Node* p = panel.get())
            if (auto* control = p->get<HappyCatControl>())
                operation(*control);
    };
}

// Chosen over the template when a plain member function is passed, because a non-template wins an
// equal match. It wraps the pointer in a lambda; the template alone would try to call the pointer
// like a function, which does not compile.
std::function<void()> onPanel(const NodeRef& panel, void (HappyCatControl::*operation)()) {
    return onPanel(panel, [operation](HappyCatControl& c) { (c.*operation)(); });
}

// The node must carry a Text, as the pointer is used unchecked. Returning the same node lets the
// call wrap a label where it is created.
Node& bold(Node& label) {
    label.get<Text>()->setBold(true);
    return label;
}

// A picture that is also a button.
Node& pictureButton(Node& parent, std::string name, std::string action, std::string picture, Vec2 size,
                    Vec2 at, std::function<void()> onClick) {
    // `onClick` may be empty: the tile's arrows pass nullptr and get just an action name.
    Node& node = ui::picture(parent, std::move(name), std::move(picture), size, at);
    Button& button = node.add<Button>();
    button.action = std::move(action);
    button.onClick = std::move(onClick);
    return node;
}

// A full-screen shade that takes every tap, for a dialog over the panel.
Node& shade(Node& parent, std::string name, float width, float height) {
    // Four units larger than the screen in both directions, so the shade reaches 2 units past each
    // edge.
    Node& node = ui::card(parent, std::move(name), {width + 4, height + 4}, {}, kDim, 0);
    // Dialogs made through dialogCard inherit this hidden start, so the builders below don't
    // switch them off again.
    node.setActive(false);
    return node;
}

// A back button at the top left of a page, with the page title beside it.
void header(Node& page, const char* closeAction, std::function<void()> onClose, const char* title,
            float width, float top) {
    // The button's centre lies 64 from the left edge and half its width is 48, which leaves a
    // margin of 16. `closeAction` serves as both node name and action.
    ui::button(page, closeAction, closeAction, "‹ 返回", {96, 40}, {-width / 2 + 64, top - 36},
               std::move(onClose), ui::Cream, ui::Accent);
    bold(ui::onTint(ui::label(page, "Title", title, 22, {180, 40}, {0, top - 36}, ui::Cream)));
}

// A dialog over the panel: the shade and its card in the middle; the dialog's children lie on the card.
Node& dialogCard(Node& parent, const char* name, Vec2 card, float width, float height) {
    // The layer and its card share one centre, so offsets given to the dialog's children can be
    // read as offsets from the middle of the card.
    Node& dialog = shade(parent, name, width, height);
    ui::card(dialog, "Card", card, {0, 0}, ui::Cream, 32);
    return dialog;
}

// The nine pictures offered for the user's own activities, in a row of buttons named prefix + index.
void pictureRow(Node& parent, const HappyCatControl& control, const std::string& prefix, const char* action,
                float width, float y, const NodeRef& panel, void (HappyCatControl::*choose)(int)) {
    // Cells are at most 40 wide: a row of 320 gives about 35.6, one of 400 still gives 40. The
    // offsets run from -4 to 4 cells, which puts the fifth picture in the middle.
    const float cell = std::min(40.f, width / 9);
    for (int i = 0; i < 9; ++i) {
        // The row covers entries 41 to 49, so catsIcon needs at least 50 entries by now. The same
        // number ends the node's name and is what `choose` receives.
        const int index = 41 + i;
        pictureButton(parent, prefix + std::to_string(index), action, control.catsIcon[size_t(index)],
                      {cell - 2, cell - 2}, {(i - 4) * cell, y},
                      onPanel(panel, [index, choose](HappyCatControl& c) { (c.*choose)(index); }));
    }
}

// The minutes wheel with its buttons and confirm, in a card over a shade; `confirm` stores the choice.
Node& minutesPicker(Node& parent, const char* name, const NodeRef& panel, const char* confirmAction,
                    void (HappyCatControl::*confirm)(), float width, float height) {
    // Builds a picker that starts hidden. The open activity and the new-activity dialog each get
    // one; the two differ in their names and in the controller method that the confirm button
    // calls.
    Node& overlay = dialogCard(parent, name, {260, 380}, width, height);
    overlay.add<FadeGroup>();
    ui::label(overlay, "Title", "要花多少分钟呢？", 17, {220, 30}, {0, 160}, ui::InkSoft);
    // As tall as one wheel cell (48) and centred like the wheel, so it frames the cell in the
    // middle. Change it together with cellHeight.
    ui::card(overlay, "Selection", {200, 48}, {0, 0}, ui::CreamShade, 16);
    Node& wheel = ui::box(overlay, "TimePicker", {200, 220}, {0, 0});
    ScrollPicker& cells = wheel.add<ScrollPicker>();
    cells.cellHeight = 48;
    // The cells go in before onSelectionChanged is set, so filling the wheel cannot reach
    // MinutePicker through that callback.
    cells.setCells(MinutePicker::cellLabels());
    wheel.add<MinutePicker>().jiaoben = panel;
    // The wheel's callback and the step buttons keep this reference instead of a Node&, so they do
    // nothing once the wheel is gone.
    NodeRef wheelRef = &wheel;
    cells.onSelectionChanged = [wheelRef](int cell) {
        if (Node* w = wheelRef.get())
            if (auto* picker = w->get<MinutePicker>())
                picker->selectionChanged(cell);
    };
    bold(ui::label(wheel, "Text", "", 22, {200, 48}, {}, ui::Ink));
    // A lambda that makes click handlers: `forward` is fixed when the button is built, and the
    // picker is looked up when it is tapped.
    auto step = [wheelRef](bool forward) {
        return [wheelRef, forward] {
            if (Node* w = wheelRef.get())
                if (auto* picker = w->get<MinutePicker>())
                    forward ? picker->next() : picker->previous();
        };
    };
    ui::button(overlay, "previous", "previous", "−", {52, 52}, {-96, 0}, step(false), ui::CreamShade,
               ui::Accent);
    ui::button(overlay, "next", "next", "+", {52, 52}, {96, 0}, step(true), ui::CreamShade, ui::Accent);
    ui::button(overlay, confirmAction, confirmAction, "就这样", {200, 50}, {0, -150},
               onPanel(panel, confirm));
    return overlay;
}

// One tile of the grid; copies of it are the tiles.
Node& tilePattern(Node& panel, Vec2 size) {
    // Builds the model tile, a child of the panel and not of the grid. Its size comes from the
    // caller, and the inner positions are worked out from that size.
    Node& tile = ui::box(panel, "CatItemPattern", size);
    tile.setActive(false);
    // The tile gets an action name but no click handler here: what a tap has to open depends on
    // the copy, which the pattern cannot know.
    Button& open = tile.add<Button>();
    open.action = "openActivity";
    auto& item = tile.add<HappyCatItemControl>();
    // The ring round the tile chosen for moving in edit mode.
    ui::card(tile, "chosen", size + Vec2{8, 8}, {}, ui::Accent, 26).setActive(false);
    Node& background = ui::card(tile, "background", size, {}, ui::Cream, 22);
    const float top = size.y / 2;
    // For a tile of 115 by 156 this is min(85, 86) = 85. The 70 taken from the height is for the
    // name, the time and the stars at the bottom.
    const float cat = std::min(size.x - 30, size.y - 70);
    ui::picture(background, "cat", std::string(pictures::Placeholder), {cat, cat}, {0, top - 12 - cat / 2});
    Node& name = ui::box(background, "name", {size.x - 12, 24}, {0, -size.y / 2 + 50});
    // The name has one line of 24 units with the time right below it, so wrapping is off.
    bold(ui::label(name, "Text", "", 14, {size.x - 12, 24}, {}, ui::Ink)).get<Text>()->setWrap(false);
    Node& time = ui::box(background, "time", {size.x - 12, 18}, {0, -size.y / 2 + 31});
    ui::label(time, "Text", "", 11, {size.x - 12, 18}, {}, ui::InkSoft);
    Node& row = ui::box(background, "Starts", {5 * 17.f, 16}, {0, -size.y / 2 + 14});
    for (int i = 0; i < 5; ++i) {
        Node& s = ui::picture(row, "tileStar" + std::to_string(i + 1), std::string(pictures::StarEmpty),
                              {16, 16}, {(i - 2) * 17.f, 0});
        // The stars lie over the tile's own button; as they are no pointer targets, a tap on them
        // is left to the tile.
        s.get<Image>()->pointerTarget = false;
        // Pushed from left to right, so entry 0 is tileStar1. The order has to stay as it is for a
        // rating to fill from the left.
        item.starobjects.push_back(&s);
    }
    ui::newBadge(background, 28, {size.x / 2 - 17, top - 15});
    // The edit-mode arrows sit on the tile's edges.
    const struct {
        const char* name;
        std::string_view picture;
        float rotation;
        Vec2 at;
    } arrows[] = {{"up", pictures::ArrowLeft, -90, {0, top - 16}},
                  {"down", pictures::ArrowRight, -90, {0, -top + 16}},
                  {"left", pictures::ArrowLeft, 0, {-size.x / 2 + 16, 10}},
                  {"right", pictures::ArrowRight, 0, {size.x / 2 - 16, 10}}};
    // Two pictures serve four directions: turned by -90, the left arrow points up and the right
    // arrow points down.
    for (const auto& arrow : arrows) {
        Node& a = pictureButton(background, arrow.name, arrow.name, std::string(arrow.picture), {32, 32},
                                arrow.at, nullptr);
        a.setRotation(arrow.rotation);
        a.setActive(false);
    }
    return tile;
}

// Builds the page of one opened activity. The minutes picker, the delete question and the
// countdown are children of this view, not of the panel, so they belong to the page and are added
// after its own controls.
void buildOpenActivity(Node& panel, HappyCatControl& control, float width, float height) {
    const NodeRef self = &panel;
    const float top = height / 2, bottom = -height / 2;
    const float full = width - 36;
    Node& view = ui::page(panel, "UseCatCanvas", {width, height});
    view.setActive(false);
    control.UseCatCanvas = &view;
    header(view, "closeActivity", onPanel(self, &HappyCatControl::closeActivity), "小活动", width, top);

    // Picture, name and minutes side by side, the introduction below.
    Node& card = ui::card(view, "CatBackground", {full, 140}, {0, top - 150}, ui::Cream, 28);
    ui::picture(card, "CatIcon", std::string(pictures::Placeholder), {120, 120}, {-full / 2 + 78, 0});
    // The box is full - 170 wide and centred at 70, so it begins 155 units from the card's left
    // edge. The picture ends at 78 + 60 = 138, which leaves a gap of 17.
    Node& name = ui::box(card, "Name", {full - 170, 64}, {70, 32});
    bold(ui::label(name, "Text", "", 22, {full - 170, 64}, {}, ui::Ink, Align::Start));
    // This box hangs on the view although it lies over the card, so its y counts from the page's
    // centre: top - 164 is 14 below the middle of the card.
    Node& time = ui::box(view, "Time", {full - 170, 28}, {70, top - 164});
    ui::label(time, "Text", "", 14, {full - 170, 28}, {}, ui::InkSoft, Align::Start);
    ui::button(view, "TimeEditorButtonDown", "TimeEditorButtonDown", "调整时间", {110, 36}, {15, top - 198},
               onPanel(self, &HappyCatControl::TimeEditorButtonDown), ui::CreamShade, ui::Accent);
    Node& introduce = ui::card(view, "Introduce", {full, 76}, {0, top - 268}, ui::CreamShade, 22);
    ui::label(introduce, "Text", "", 15, {full - 32, 66}, {}, ui::Ink, Align::Start);

    // The editing controls of the user's own activities.
    // Anchored just above the start button, so it fits the shortest screens.
    const float editHeight = 210;
    // The card covers 100 to 310 units above the bottom, and the start button ends at 90. The
    // introduction ends 306 below the top, so the two stay apart on screens higher than 616.
    Node& edit =
        ui::card(view, "EditCanvas", {full, editHeight}, {0, bottom + 100 + editHeight / 2}, ui::Cream, 24);
    control.canChange.push_back(&edit);
    // The 110 beside the field are a margin of 14, a gap of 6, the button's 76 and another margin
    // of 14.
    const float fieldWidth = full - 110;
    control.UseNameInput = &ui::inputField(edit, "UseNameInput", "新的名字", {fieldWidth, 40},
                                           {-full / 2 + 14 + fieldWidth / 2, 72});
    control.UseNameInput.get()->get<Image>()->color = ui::CreamShade;
    ui::button(edit, "Changename", "Changename", "改名", {76, 38}, {full / 2 - 52, 72},
               onPanel(self, &HappyCatControl::Changename));
    control.UseIntroduceInput = &ui::inputField(edit, "UseIntroduceInput", "新的介绍", {fieldWidth, 52},
                                                {-full / 2 + 14 + fieldWidth / 2, 18}, true);
    control.UseIntroduceInput.get()->get<Image>()->color = ui::CreamShade;
    ui::button(edit, "ChangeIntroduce", "ChangeIntroduce", "保存", {76, 38}, {full / 2 - 52, 18},
               onPanel(self, &HappyCatControl::ChangeIntroduce));
    pictureRow(edit, control, "ChangeIcon", "ChangeIcon", full - 28, -34, self, &HappyCatControl::ChangeIcon);
    // This tap just opens the question; the deletion itself is wired to the right-hand button of
    // DeleteConfirm.
    ui::button(edit, "openDeleteActivity", "openDeleteActivity", "删除这个活动", {160, 36}, {0, -80},
               onPanel(self, &HappyCatControl::openDeleteActivity), ui::CreamShade, ui::Accent);

    ui::button(view, "StartCountTime", "StartCountTime", "开始", {full, 60}, {0, bottom + 60},
               onPanel(self, &HappyCatControl::StartCountTime));

    control.TimeEditorCanvas = &minutesPicker(view, "TimeEditorCanvas", self, "CatTimeChangeSave",
                                              &HappyCatControl::CatTimeChangeSave, width, height);

    Node& box = dialogCard(view, "DeleteConfirm", {300, 190}, width, height);
    control.DeleteConfirm = &box;
    ui::label(box, "Text", "真的要删除这个活动吗？\n它的评分也会一起消失。", 16, {260, 70}, {0, 35}, ui::Ink);
    ui::button(box, "closeDeleteActivity", "closeDeleteActivity", "再想想", {120, 46}, {-68, -55},
               onPanel(self, &HappyCatControl::closeDeleteActivity), ui::CreamShade, ui::Accent);
    ui::button(box, "DeleteCustomCat", "DeleteCustomCat", "删除", {120, 46}, {68, -55},
               onPanel(self, &HappyCatControl::DeleteCustomCat));

    // The countdown: the cat, the time left, large and calm, and a way out.
    Node& countdown = ui::page(view, "CountDownCanvas", {width, height});
    countdown.setActive(false);
    control.CountDownCanvas = &countdown;
    // A corner radius of 150, half the side of 300, turns the card into a circle.
    Node& disc = ui::card(countdown, "Disc", {300, 300}, {0, 90}, ui::Cream, 150);
    ui::picture(disc, "CatIcon", std::string(pictures::Placeholder), {190, 190}, {0, 20});
    Node& left = ui::label(disc, "CountDownText", "00:00", 54, {260, 70}, {0, -100}, ui::Ink);
    bold(left);
    control.CountDownText = &left;
    // Measured from the disc's centre at 90: the disc ends at 240 and this label, 40 high, begins
    // at 255.
    bold(ui::onTint(ui::label(countdown, "Name", "", 22, {full, 40}, {0, 90 + 185}, ui::Cream)));
    ui::onTint(ui::label(countdown, "Hint", "慢慢来，时间到了我会叫你～\n离开一会儿也没关系", 15, {full, 50},
                         {0, -110}, ui::Cream));
    ui::button(countdown, "CancelCountDown", "CancelCountDown", "先不做了", {180, 50}, {0, bottom + 60},
               onPanel(self, &HappyCatControl::CancelCountDown), ui::Cream, ui::Accent);
}

// Builds the dialog shown for a finished activity: picture, stars, an optional note and the
// confirm button. The card leaves 20 units on each side of a narrow screen and stops growing at
// 340.
void buildReward(Node& panel, HappyCatControl& control, float width, float height) {
    const NodeRef self = &panel;
    const float w = std::min(width - 40, 340.f);
    Node& dialog = dialogCard(panel, "GetNewCatCanvas", {w, 560}, width, height);
    control.GetNewCatCanvas = &dialog;
    ui::label(dialog, "Title", "完成啦！这次感觉怎么样？", 17, {w - 40, 30}, {0, 250}, ui::InkSoft);
    Node& cat = ui::box(dialog, "CatBackground", {w, 230}, {0, 120});
    ui::picture(cat, "CatIcon", std::string(pictures::Placeholder), {170, 170}, {0, 14});
    // In the card's corner, clear of the picture, whose props reach its own corners.
    ui::newBadge(cat, 52, {w / 2 - 42, 90});
    Node& name = ui::card(cat, "Name", {w - 60, 44}, {0, -96}, ui::CreamShade, 22);
    bold(ui::label(name, "Text", "", 19, {w - 80, 40}));
    // Counts from 1 because `i` is the rating passed to showStars. StarImages is filled in the
    // same order, so star `i` sits at index i - 1.
    for (int i = 1; i <= 5; ++i) {
        Node& s =
            pictureButton(dialog, "star" + std::to_string(i), "showStars", std::string(pictures::StarEmpty),
                          {46, 46}, {(i - 3) * 52.f, -20}, onPanel(self, [i](HappyCatControl& c) {
                              c.ButtonDownPlay();
                              c.showStars(i);
                          }));
        control.StarImages.push_back(&s);
    }
    Node& think = ui::box(dialog, "ThinkCanvas", {w - 40, 100}, {0, -110});
    Node& field = ui::inputField(think, "InputField", "写下此刻的感受（可选）", {w - 40, 100}, {}, true);
    field.get<Image>()->color = ui::CreamShade;
    InputField& input = *field.get<InputField>();
    // The field's callbacks receive the text, so onPanel's argument-free handlers do not fit. The
    // text is dropped here and the controller is called without it.
    input.onEndEdit = [self](const std::string&) {
        if (Node* p = self.get())
            if (auto* c = p->get<HappyCatControl>())
                c->HappyCatPostThink();
    };
    input.onValueChanged = [self](const std::string&) {
        if (Node* p = self.get())
            if (auto* c = p->get<HappyCatControl>())
                c->reflectionChanged();
    };
    // The field ends at -160 and the confirm button begins at -210. This label, from -162 to -198,
    // fits between them, so showing it moves nothing.
    Node& error = ui::label(dialog, "SaveError", "", 13, {w - 40, 36}, {0, -180}, ui::Accent);
    error.setActive(false);
    control.SaveError = &error;
    ui::button(dialog, "StarConfirm", "StarConfirm", "收下开心喵", {w - 60, 52}, {0, -236},
               onPanel(self, &HappyCatControl::StarConfirm));
}

// Builds the dialog for adding an activity of the user's own. Unlike the edit card's fields, its
// two input fields are not stored in the controller; they are reached through their place in the
// tree, Name/InputField and Introduce/InputField.
void buildNewActivity(Node& panel, HappyCatControl& control, float width, float height) {
    const NodeRef self = &panel;
    const float w = std::min(width - 32, 360.f);
    Node& dialog = dialogCard(panel, "AddCustomCat", {w, 540}, width, height);
    control.AddCustomCat = &dialog;
    bold(ui::label(dialog, "Title", "新建我的活动", 19, {w - 40, 32}, {0, 240}, ui::Ink));
    Node& cat = ui::box(dialog, "CatBackground", {w, 200}, {0, 130});
    // The preview starts with entry 41, the first picture of the row below, so preview and row
    // agree before anything is chosen.
    ui::picture(cat, "CatIcon", control.catsIcon[41], {120, 120}, {0, 30});
    Node& name = ui::box(cat, "Name", {w - 40, 44}, {0, -62});
    ui::inputField(name, "InputField", "活动名字（不写就叫「未命名」）", {w - 40, 44}, {})
        .get<Image>()
        ->color = ui::CreamShade;
    pictureRow(dialog, control, "CustomCatSprite", "CustomCatSpriteButtonDown", w - 24, 20, self,
               &HappyCatControl::CustomCatSpriteButtonDown);
    Node& introduce = ui::box(dialog, "Introduce", {w - 40, 84}, {0, -48});
    ui::inputField(introduce, "InputField", "介绍一下它吧（可选）", {w - 40, 84}, {}, true)
        .get<Image>()
        ->color = ui::CreamShade;
    Node& time = ui::box(dialog, "Time", {w - 170, 36}, {-55, -122});
    ui::label(time, "Text", "预计时间：1分钟", 15, {w - 170, 36}, {}, ui::Ink, Align::Start);
    ui::button(dialog, "TimeEditorButtonDown2", "TimeEditorButtonDown2", "调整时间", {110, 36},
               {w / 2 - 80, -122}, onPanel(self, &HappyCatControl::TimeEditorButtonDown2), ui::CreamShade,
               ui::Accent);
    // With w = 360, `half` is 150 and the buttons are 144 wide with centres at -78 and 78: they
    // run from -150 to -6 and from 6 to 150.
    const float half = (w - 60) / 2;
    ui::button(dialog, "closeNewActivityDialog", "closeNewActivityDialog", "取消", {half - 6, 50},
               {-half / 2 - 3, -220}, onPanel(self, &HappyCatControl::closeNewActivityDialog), ui::CreamShade,
               ui::Accent);
    ui::button(dialog, "newCustomCat", "newCustomCat", "添加", {half - 6, 50}, {half / 2 + 3, -220},
               onPanel(self, &HappyCatControl::newCustomCat));
    // Gets the screen's size and not the card's, so that its shade covers the whole panel.
    control.TimeEditorCanvas2 = &minutesPicker(dialog, "TimeEditorCanvas2", self, "CatTimeChangeSave2",
                                               &HappyCatControl::CatTimeChangeSave2, width, height);
}

} // namespace

Node& buildActivityPanel(Node& canvas, float width, float height) {
    Node& panel = ui::page(canvas, "HappyCanvas", {width, height});
    panel.setActive(false);
    HappyCatControl& control = panel.add<HappyCatControl>();
    const NodeRef self = &panel;
    // These tables must be set before the builders run: pictureRow and the new-activity preview
    // copy paths out of catsIcon.
    control.catsIcon = pictures::activityCats();
    control.starssprite = pictures::starSprites();
    Node& click = panel.addChild("buttonDown");
    click.add<AudioSource>("click", 0.8f);
    control.buttonDown = &click;
    Node& meow = panel.addChild("miao");
    meow.add<AudioSource>("meow");
    control.miao = &meow;

    const float top = height / 2, bottom = -height / 2;
    header(panel, "closeActivityPanel", onPanel(self, &HappyCatControl::closeActivityPanel), "开心一下",
           width, top);
    // A lambda instead of a plain method pointer, because this tap makes two calls, the sound
    // first.
    control.editorButton = &ui::button(panel, "isEditorButtonDown", "isEditorButtonDown", "整理", {80, 40},
                                       {width / 2 - 56, top - 36},
                                       onPanel(self,
                                               [](HappyCatControl& c) {
                                                   c.ButtonDownPlay();
                                                   c.isEditorButtonDown();
                                               }),
                                       ui::Cream, ui::Accent);
    ui::onTint(ui::label(panel, "Subtitle", "完成一个小活动，领一只开心喵", 15, {width - 40, 28},
                         {0, top - 82}, ui::Cream));
    // Shares the subtitle's centre and width and is 4 units taller, so it covers the subtitle when
    // it is switched on.
    Node& hint = ui::card(panel, "editorHint", {width - 40, 32}, {0, top - 82}, ui::Cream, 16);
    ui::label(hint, "Text", "点选一个活动，用箭头挪动它", 14, {width - 60, 28}, {}, ui::Ink);
    hint.setActive(false);
    control.editorHint = &hint;

    // The grid scrolls between the header and the bottom bar.
    control.tileGap = 10;
    const float gridWidth = width - 24;
    // Three columns with two gaps: a width of 390 gives a grid of 366 and tiles of (366 - 20) / 3,
    // about 115. tilePattern reads this size, so it has to be set first.
    control.tileSize = {(gridWidth - 2 * control.tileGap) / 3, 156};
    // The hint above ends at top - 98 and the buttons below at bottom + 77, so the grid keeps 4
    // units from the one and 15 from the other.
    const float gridTop = top - 102, gridBottom = bottom + 92;
    Node& scroll =
        ui::box(panel, "CatItemScroll", {gridWidth, gridTop - gridBottom}, {0, (gridTop + gridBottom) / 2});
    ScrollView& view = scroll.add<ScrollView>();
    Node& grid = scroll.addChild("CatItemCanvas");
    view.content = &grid;
    control.CatItemScroll = &scroll;
    control.CatItemCanvas = &grid;
    // Kept outside the grid, so the pattern does not count among the grid's children.
    control.CatItemPattern = &tilePattern(panel, control.tileSize);

    // The more button; once the catalogue is all handed out a note takes its place.
    const float half = (width - 48) / 2;
    // Has the same centre and width as the button made next. Just the button is stored in the
    // controller, so the note is reached through its name in the tree.
    ui::onTint(ui::label(panel, "moreCatDone", "活动都领完啦", 15, {half, 50}, {-half / 2 - 6, bottom + 50},
                         ui::Cream));
    control.moreCatButton =
        &ui::button(panel, "getMoreCat", "getMoreCat", "再来五个", {half, 54}, {-half / 2 - 6, bottom + 50},
                    onPanel(self, &HappyCatControl::getMoreCat), ui::Cream, ui::Accent);
    ui::button(panel, "openNewActivityDialog", "openNewActivityDialog", "自定义活动", {half, 54},
               {half / 2 + 6, bottom + 50}, onPanel(self, &HappyCatControl::openNewActivityDialog));
    Node& tip = ui::card(panel, "moreCatTip", {width - 40, 64}, {0, bottom + 122}, ui::Ink, 20);
    ui::label(tip, "Text", "先把带 NEW 的活动都完成一次，\n再来领新的吧～", 14, {width - 60, 56}, {},
              ui::Cream);
    // The tip lies 90 to 154 units above the bottom, over the lowest part of the grid, and leaves
    // taps there to what is beneath.
    tip.get<Image>()->pointerTarget = false;
    tip.setActive(false);
    control.moreCatTip = &tip;

    // Built last, so these layers come after the grid and the bottom bar among the panel's
    // children, as they are meant to cover them.
    buildOpenActivity(panel, control, width, height);
    buildReward(panel, control, width, height);
    buildNewActivity(panel, control, width, height);
    return panel;
}

} // namespace purrnal
