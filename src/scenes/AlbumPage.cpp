/*
 * Builds the album page around its MemorCanvas controller. buildAlbumPage places the title and
 * toggles at the top and the search card at the bottom, then gives the height left between them to
 * the slots and the paging row; further builders add the date picker, the detail view and the
 * delete question as layers. The builders store nodes in the controller's members and lists, and
 * the order in the lists matches the numbers that the click handlers pass. Button clicks run
 * through `on`, which looks the controller up when the click happens.
 */
#include "scenes/AlbumPage.h"

#include "album/MemorCanvas.h"
#include "album/PageDragGuard.h"
#include "album/ScrollingText.h"
#include "calendar/CalendarChangeTimeControl.h"
#include "mainscreen/CatButtonControl.h"
#include "mainscreen/MainControl.h"
#include "art/PictureSets.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/UiKit.h"

namespace purrnal {

namespace {

constexpr Color Dim{0.12f, 0.07f, 0.05f, 0.5f};

// A click that finds controller T on `owner` when it happens, so a copy of the page calls its own; it
// clicks like every button of the diary.
template <class T, class F> std::function<void()> on(Node& owner, F operation) {
    NodeRef ref = &owner;
    // The sound comes before the operation and does not depend on T being found. T has to sit on
    // `owner` itself: the album for MemorCanvas, the calendar layer for CalendarChangeTimeControl.
    return [ref, operation] {
        if (Node* n = ref.get()) {
            if (MainControl* main = MainControl::of(n->scene()))
                main->ButtonDownPlay();
            if (auto* controller = n->get<T>())
                operation(*controller);
        }
    };
}

// `primary` swaps the two colours: the main choice is cream on accent, while cancel buttons, tabs
// and other side choices are accent on cream.
Node& textButton(Node& parent, const std::string& name, const std::string& action, const std::string& caption,
                 Vec2 size, Vec2 at, std::function<void()> click, bool primary = true) {
    return ui::button(parent, name, action, caption, size, at, std::move(click),
                      primary ? ui::Accent : ui::Cream, primary ? ui::Cream : ui::Accent);
}

Node& pictureButton(Node& parent, const std::string& name, const std::string& action,
                    std::string_view pictureName, Vec2 size, Vec2 at, std::function<void()> click) {
    Node& node = ui::picture(parent, name, std::string(pictureName), size, at);
    Button& button = node.add<Button>();
    button.action = action;
    button.onClick = std::move(click);
    return node;
}

// A full-screen layer that dims the page beneath and takes every tap that misses its card.
Node& dialogLayer(Node& page, const char* name, Vec2 screen) {
    // Two units past the screen on each side, so the dimming leaves no bright rim at the edges.
    Node& layer = ui::card(page, name, {screen.x + 4, screen.y + 4}, {}, Dim, 0);
    layer.setActive(false);
    return layer;
}

// The page's size, with the origin in the middle and y upwards: a height of 844 gives a top of 422
// and a bottom of -422.
struct Frame {
    float width;
    float height;
    float top() const { return height / 2; }
    float bottom() const { return -height / 2; }
};

// Fills the height between gridTop and gridBottom with slots, row by row. Slot k goes to index k
// of MemorCatItem and its click passes the same k, so the order of the loop must stay.
void buildSlots(Node& content, Node& album, MemorCanvas& memor, const Frame& f, float gridTop,
                float gridBottom) {
    // Four rows of three on a phone; three rows of four where the grid is much wider than high (tablets).
    const float margin = 18, gap = 10;
    // A page of 390 by 844 has a grid 438 high; 1.25 times that is 547, more than 390, so it gets
    // 3 columns.
    const int columns = f.width > 1.25f * (gridTop - gridBottom) ? 4 : 3;
    // Whole-number division, so SlotCount must divide by both 3 and 4; a remainder would put the
    // last slots in a row that the height does not allow for.
    const int rows = MemorCanvas::SlotCount / columns;
    const float slotW = (f.width - 2 * margin - float(columns - 1) * gap) / float(columns);
    // Slots are at most 1.2 times as high as wide. On 390 by 844 the width is 111 and would allow
    // 133, but four rows in 438 leave (438 - 30) / 4 = 102.
    const float slotH = std::min(slotW * 1.2f, (gridTop - gridBottom - float(rows - 1) * gap) / float(rows));
    const float used = float(rows) * slotH + float(rows - 1) * gap;
    // Height that the slots don't use is split evenly above and below; when the height is what
    // limits them, nothing is left over.
    const float firstY = gridTop - (gridTop - gridBottom - used) / 2 - slotH / 2;
    for (int k = 0; k < MemorCanvas::SlotCount; ++k) {
        const int row = k / columns, column = k % columns;
        const Vec2 at{-f.width / 2 + margin + slotW / 2 + column * (slotW + gap),
                      firstY - float(row) * (slotH + gap)};
        Node& slot = ui::card(content, "MemorCatItem" + std::to_string(k), {slotW, slotH}, at, ui::Cream, 18);
        Button& button = slot.add<Button>();
        button.action = "ShowCatButtonDown";
        button.onClick = on<MemorCanvas>(album, [k](MemorCanvas& c) { c.ShowCatButtonDown(k); });
        slot.add<CatButtonControl>();
        Node& background = ui::box(slot, "background", {slotW, slotH});
        // The album scales its pictures down by about 0.79 (see MemorCanvas::slotScale): the box is that
        // much larger than the room it fills.
        const Vec2 room{slotW - 12, slotH - 34};
        // For a slot of 111 by 102 the room is about 99 by 68, so the box becomes about 126 by 87.
        // The factor must change together with slotScale, or the cats no longer fit the room.
        ui::picture(background, "cat", std::string(pictures::Placeholder), room * (1 / 0.78586f),
                    {0, slotH / 2 - 4 - room.y / 2});
        Node& name = ui::box(background, "name", {slotW - 10, 24}, {0, -slotH / 2 + 16});
        ui::label(name, "Text", "", 13, {slotW - 10, 24}).get<Text>()->setBold(true);
        memor.MemorCatItem.push_back(&slot);
    }
}

void buildPaging(Node& content, Node& album, MemorCanvas& memor, const Frame& f, float y) {
    // 18 is the margin and 25 half an arrow, so a width of 390 puts the arrows' centres at -152
    // and 152.
    const float side = f.width / 2 - 18 - 25;
    memor.ArrowButton.push_back(&pictureButton(content, "ArrowButton0", "left", pictures::ArrowLeft, {50, 50},
                                               {-side, y},
                                               on<MemorCanvas>(album, [](MemorCanvas& c) { c.left(); })));
    memor.ArrowButton.push_back(&pictureButton(content, "ArrowButton1", "right", pictures::ArrowRight,
                                               {50, 50}, {side, y},
                                               on<MemorCanvas>(album, [](MemorCanvas& c) { c.right(); })));
    // The label, the field and its button share the room between the arrows.
    const float room = std::min(300.f, 2 * (side - 25) - 12);
    // The shares add up to the whole room: 0.34 + 0.34 + 0.26 and two gaps of 0.03. A room of 242
    // gives two boxes of 82, a button of 63 and gaps of 7.
    const float labelW = room * 0.34f, fieldW = room * 0.34f, buttonW = room * 0.26f, gap = room * 0.03f;
    const float left = -room / 2;
    Node& label = ui::card(content, "PageLabel", {labelW, 44}, {left + labelW / 2, y}, ui::CreamShade, 22);
    memor.numberShow = &ui::label(label, "numberShow", "1/0", 17, {labelW - 4, 40}, {}, ui::Ink);
    memor.numberShow.get()->get<Text>()->setBold(true);
    Node& field =
        ui::inputField(content, "inputPage", "页码", {fieldW, 44}, {left + labelW + gap + fieldW / 2, y});
    InputField& input = *field.get<InputField>();
    input.characterLimit = 12;
    NodeRef ref = &album;
    // Ending the edit and tapping the button both lead to getpageNumber, so it has to bear a
    // second call with the same number. This path does not use `on` and so plays no click.
    input.onEndEdit = [ref](const std::string&) {
        if (Node* n = ref.get()) {
            if (auto* c = n->get<MemorCanvas>())
                c->getpageNumber();
        }
    };
    memor.inputPage = &field;
    textButton(content, "getpageNumber", "getpageNumber", "跳转", {buttonW, 44}, {room / 2 - buttonW / 2, y},
               on<MemorCanvas>(album, [](MemorCanvas& c) { c.getpageNumber(); }));
}

// Returns the range text, which belongs to the picker.
Node& buildSearch(Node& album, MemorCanvas& memor, const Frame& f, float height) {
    // The card has two columns: dates on the left, centred at 0.23 of its width, and strength on
    // the right, half the width less a margin of 14 from the edge.
    const float w = f.width - 36;
    Node& pick = ui::card(album, "Pick", {w, height}, {0, f.bottom() + 16 + height / 2}, ui::Cream, 24);
    const float leftX = -w / 2 + w * 0.23f;
    ui::label(pick, "Caption", "按日期找", 14, {w * 0.42f, 22}, {leftX, height / 2 - 20}, ui::InkSoft)
        .get<Text>()
        ->setBold(true);
    Node& range = ui::label(pick, "TimeRandom", "", 14, {w * 0.44f, 86}, {leftX, 10}, ui::Ink);
    // With rich text on, this label can colour parts of the range. Text put in here is read as
    // markup, so it is no place for what a user typed.
    range.get<Text>()->setRichText(true);
    const float small = std::min(86.f, w * 0.2f);
    textButton(pick, "changestartTime", "changestartTime", "改开始", {small, 34},
               {leftX - small / 2 - 4, -height / 2 + 28},
               on<MemorCanvas>(album, [](MemorCanvas& c) { c.changestartTime(); }), false);
    textButton(pick, "changeEndTime", "changeEndTime", "改结束", {small, 34},
               {leftX + small / 2 + 4, -height / 2 + 28},
               on<MemorCanvas>(album, [](MemorCanvas& c) { c.changeEndTime(); }), false);

    const float rightW = w * 0.5f;
    const float rightX = w / 2 - rightW / 2 - 14;
    ui::label(pick, "LevelCaption", "按强度找", 14, {rightW, 22}, {rightX, height / 2 - 20}, ui::InkSoft)
        .get<Text>()
        ->setBold(true);
    NodeRef ref = &album;
    // Builds one slider from 1 to 5 with its caption on the left. It captures locals by reference,
    // which works because it is called just within this function.
    auto slider = [&](const char* name, const char* caption, float y, float value) -> Node& {
        Node& s = ui::slider(pick, name, {rightW - 40, 30}, {rightX + 16, y}, 1, 5);
        // The start value is set without notice and before a callback is attached, so building the
        // page does not set off a search change.
        s.get<Slider>()->setValue(value, Notify::No);
        s.add<PageDragGuard>();
        ui::label(s, "Caption", caption, 13, {26, 26}, {-(rightW - 40) / 2 - 30, 0}, ui::InkSoft);
        return s;
    };
    Node& lower = slider("frontslider", "从", height / 2 - 50, 1);
    // The new value is ignored; the controller is told just that this end moved, and both sliders
    // are handed to it below.
    lower.get<Slider>()->onValueChanged = [ref](float) {
        if (Node* n = ref.get()) {
            if (auto* c = n->get<MemorCanvas>())
                c->frontSilderchange();
        }
    };
    Node& upper = slider("backslider", "到", height / 2 - 88, 5);
    upper.get<Slider>()->onValueChanged = [ref](float) {
        if (Node* n = ref.get()) {
            if (auto* c = n->get<MemorCanvas>())
                c->backSilderchange();
        }
    };
    // The whole steps under the lower track, so the handles read as numbers.
    for (int level = 1; level <= 5; ++level) {
        // Handle centres are taken to run 17 units inside each end of the track, so the travel is
        // rightW - 40 - 34. With rightW = 177 the steps are 25.75 apart, and 3 falls on the
        // slider's middle.
        const float x = rightX + 16 - (rightW - 40) / 2 + 17 + (rightW - 74) * float(level - 1) / 4;
        ui::label(pick, "Step" + std::to_string(level), std::to_string(level), 11, {20, 16},
                  {x, height / 2 - 69}, ui::InkSoft);
    }
    memor.frontslider = &lower;
    memor.backslider = &upper;
    textButton(pick, "pickCats", "pickCats", "找猫咪", {rightW - 20, 38}, {rightX, -height / 2 + 28},
               on<MemorCanvas>(album, [](MemorCanvas& c) { c.pickCats(); }));
    return range;
}

// Builds the calendar card on `layer`. Arrows and days call the picker on that layer, while cancel
// calls MemorCanvas on the album, which has closeRangePicker.
void buildRangePicker(Node& album, Node& layer, CalendarChangeTimeControl& picker, const Frame& f) {
    const float w = f.width - 36;
    const float cell = std::min((w - 28) / 7, 56.f);
    // 100 for title and weekdays, six rows of days, and 104 for the hint and the cancel button.
    // With w = 354 a cell is about 46.6 and the card about 483 high.
    const float cardH = 100 + cell * 6 + 104;
    Node& card = ui::card(layer, "Card", {w, cardH}, {0, 0}, ui::Cream, 28);
    const float top = cardH / 2;
    Node& title = ui::label(card, "nowDateText", "", 20, {w - 200, 36}, {0, top - 32}, ui::Ink);
    title.get<Text>()->setBold(true);
    picker.nowDateText = &title;
    using P = CalendarChangeTimeControl;
    // This table, pictureOf, symbols and arrowX are read with the same index, so a change of order
    // in one needs the same change in the others.
    const std::pair<const char*, void (P::*)()> arrows[] = {{"Moreleftbuttondown", &P::Moreleftbuttondown},
                                                            {"leftbuttondown", &P::leftbuttondown},
                                                            {"rightbuttondown", &P::rightbuttondown},
                                                            {"Morerightbuttondown", &P::Morerightbuttondown}};
    // The year steps are round buttons with a double arrow, the month steps the plain arrow pictures.
    const std::string_view pictureOf[] = {pictures::ButtonRound, pictures::ArrowLeft, pictures::ArrowRight,
                                          pictures::ButtonRound};
    const char* symbols[] = {"«", nullptr, nullptr, "»"};
    const float arrowX[] = {-w / 2 + 34, -w / 2 + 80, w / 2 - 80, w / 2 - 34};
    for (int i = 0; i < 4; ++i) {
        // Copied into the handler by value, because the table is a local that is gone by the time
        // of the click.
        auto operation = arrows[i].second;
        Node& arrow =
            pictureButton(card, arrows[i].first, arrows[i].first, pictureOf[i], {38, 38},
                          {arrowX[i], top - 32}, on<P>(layer, [operation](P& p) { (p.*operation)(); }));
        if (symbols[i])
            ui::label(arrow, "Text", symbols[i], 20, {38, 38}, {0, 2}, ui::Ink).get<Text>()->setBold(true);
    }
    const char* weekdays[] = {"一", "二", "三", "四", "五", "六", "日"};
    // Seven columns centred on the card, so the left edge lies 3.5 cells from the middle. The
    // weekday row and the day cells both count from here, which keeps them in line.
    const float gridLeft = -cell * 3.5f;
    for (int d = 0; d < 7; ++d)
        ui::label(card, std::string("Weekday") + std::to_string(d), weekdays[d], 13, {cell, 22},
                  {gridLeft + cell * (d + 0.5f), top - 72}, ui::InkSoft);
    // The cells glow white by their day's cats, over a well dark enough for the faintest glow.
    Node& grid = ui::card(card, "Grid", {cell * 7 + 8, cell * 6 + 8}, {0, top - 100 - cell * 3},
                          Color::rgb8(122, 86, 68), 16);
    grid.get<Image>()->pointerTarget = false;
    // Six weeks of seven days hold a month wherever it starts: 31 days beginning on a Sunday, the
    // last column, need 6 + 31 = 37 cells.
    for (int k = 0; k < 42; ++k) {
        const int row = k / 7, column = k % 7;
        const Vec2 at{gridLeft + cell * (column + 0.5f), cell * 3 - cell * (row + 0.5f)};
        // White with alpha 0, so an untouched cell shows the well behind it. The cell stays a
        // pointer target, while its marker and dot give theirs up so that taps reach its button.
        Node& day =
            ui::card(grid, "dateItem" + std::to_string(k), {cell - 4, cell - 4}, at, {1, 1, 1, 0}, 12);
        Node& marker = ui::card(day, "Image", {cell - 10, cell - 10}, {}, ui::Accent, (cell - 10) / 2);
        marker.get<Image>()->pointerTarget = false;
        marker.setActive(false);
        Node& today =
            ui::card(day, "Today", {7, 7}, {(cell - 4) / 2 - 7, (cell - 4) / 2 - 7}, ui::Accent, 3.5f);
        today.get<Image>()->pointerTarget = false;
        today.setActive(false);
        ui::label(day, "Text", "", 16, {cell - 4, cell - 4}, {}, ui::Cream).get<Text>()->setBold(true);
        Button& button = day.add<Button>();
        button.action = "ChangeTimeButtonDown";
        // k is the place in the grid and not a date; the same cell stands for different days as
        // the month changes.
        button.onClick = on<P>(layer, [k](P& p) { p.ChangeTimeButtonDown(k); });
        picker.dateItem.push_back(&day);
    }
    ui::label(card, "Hint", "", 14, {w - 40, 24}, {0, -cardH / 2 + 78}, ui::InkSoft);
    textButton(card, "closeRangePicker", "closeRangePicker", "取消", {140, 44}, {0, -cardH / 2 + 36},
               on<MemorCanvas>(album, [](MemorCanvas& c) { c.closeRangePicker(); }), false);
}

// Builds the view of one cat: picture and name, its time, two tabs, one text box that both tabs
// share, and the buttons at the bottom.
void buildDetail(Node& album, MemorCanvas& memor, const Frame& f) {
    Node& layer = dialogLayer(album, "InfoCanvas", {f.width, f.height});
    memor.InfoCanvas = &layer;
    const float w = f.width - 36;
    const float cardH = f.height - 60;
    Node& card = ui::card(layer, "Card", {w, cardH}, {0, 0}, ui::Cream, 30);
    (void)card;
    // The parts below hang on the layer, not on the card. Both are centred on the same point, so
    // half the card's height still serves for their positions.
    const float top = cardH / 2;

    Node& head = ui::card(layer, "CatBackground", {w - 24, 230}, {0, top - 130}, ui::CreamShade, 26);
    ui::picture(head, "CatIcon", std::string(pictures::Placeholder), {170, 150}, {0, 26});
    Node& name = ui::box(head, "Name", {w - 60, 34}, {0, -72});
    ui::label(name, "Text", "", 22, {w - 60, 34}).get<Text>()->setBold(true);
    memor.AliveTime = &ui::label(layer, "AliveTime", "", 15, {w - 40, 30}, {0, top - 264}, ui::InkSoft);

    Node& introduce = ui::box(layer, "Introduce", {w - 24, 44}, {0, top - 310});
    const float tabW = (w - 40) / 2;
    Node& story =
        textButton(introduce, "Story", "getIntroduceText", "心情故事", {tabW, 42}, {-tabW / 2 - 4, 0},
                   on<MemorCanvas>(album, [](MemorCanvas& c) { c.getIntroduceText(); }), false);
    Node& anwei = textButton(introduce, "Anwei", "getAnweiText", "安慰记录", {tabW, 42}, {tabW / 2 + 4, 0},
                             on<MemorCanvas>(album, [](MemorCanvas& c) { c.getAnweiText(); }), false);
    // The underline has the same name under both tabs, so it is told apart by the tab it belongs
    // to.
    for (Node* tab : {&story, &anwei}) {
        Node& selected = ui::card(*tab, "Selected", {tabW * 0.4f, 4}, {0, -18}, ui::Accent, 2);
        selected.get<Image>()->pointerTarget = false;
    }

    const float textTop = top - 340;
    // The text card begins 9 units below the tabs and ends 20 above the buttons. For a page 844
    // high, `top` is 392 and the card runs from 52 to -308.
    const float textBottom = -top + 84;
    Node& textCard = ui::card(layer, "TextCard", {w - 24, textTop - textBottom},
                              {0, (textTop + textBottom) / 2}, ui::CreamShade, 20);
    Node& text = ui::label(textCard, "introducetext", "", 15, {w - 60, textTop - textBottom - 24}, {-4, 0},
                           ui::Ink, Align::Start);
    // ui::label was given just the horizontal alignment. Vertical Start puts the first line at the
    // top of the box, where a long text has to begin.
    text.get<Text>()->setAlignment(Align::Start, Align::Start);
    text.add<ScrollingText>();
    text.add<PageDragGuard>();
    ui::label(textCard, "EmptyHint", "", 15, {w - 60, 60}, {}, ui::InkSoft).setActive(false);
    // A child of the text, 10 units past its right edge. With w = 354 that is x = 153 on a card
    // that ends at 165.
    Node& bar = ui::card(text, "ScrollBar", {4, 40}, {(w - 60) / 2 + 10, 0}, ui::InkSoft, 2);
    bar.get<Image>()->pointerTarget = false;
    bar.setActive(false);
    memor.introducetext = &text;

    const float bottom = -top + 40;
    // This opens the question; the deletion is wired to the second button of the DeleteConfirm
    // layer, so it takes two taps.
    textButton(layer, "openDeleteConfirm", "openDeleteConfirm", "删除", {110, 48}, {-w / 2 + 70, bottom},
               on<MemorCanvas>(album, [](MemorCanvas& c) { c.openDeleteConfirm(); }), false);
    textButton(layer, "closeInfoCanvas", "closeInfoCanvas", "返回相册", {w - 170, 48}, {55, bottom},
               on<MemorCanvas>(album, [](MemorCanvas& c) { c.closeInfoCanvas(); }));
}

void buildDeleteConfirm(Node& album, MemorCanvas& memor, const Frame& f) {
    Node& layer = dialogLayer(album, "DeleteConfirm", {f.width, f.height});
    memor.DeleteConfirm = &layer;
    const float w = f.width - 72;
    Node& card = ui::card(layer, "Card", {w, 210}, {0, 0}, ui::Cream, 28);
    ui::picture(card, "cat", "negood-3", {70, 66}, {0, 62});
    ui::label(card, "Text", "", 16, {w - 40, 56}, {0, 2}, ui::Ink);
    // With a page of 390 the card is 318 and the buttons are 129 wide, 16 apart and 22 from the
    // card's edges.
    const float bw = (w - 60) / 2;
    textButton(card, "closeDeleteConfirm", "closeDeleteConfirm", "再想想", {bw, 46}, {-bw / 2 - 8, -70},
               on<MemorCanvas>(album, [](MemorCanvas& c) { c.closeDeleteConfirm(); }), false);
    textButton(card, "DeleteCatConfirm", "DeleteCatConfirm", "删除", {bw, 46}, {bw / 2 + 8, -70},
               on<MemorCanvas>(album, [](MemorCanvas& c) { c.DeleteCatConfirm(); }));
}

} // namespace

Node& buildAlbumPage(Node& canvas, MainControl&, float width, float height) {
    const Frame f{width, height};
    Node& album = ui::page(canvas, "MemorCanvas", {width, height});
    MemorCanvas& memor = album.add<MemorCanvas>();
    // Set before the toggles are built, because they take entries 0 and 2 as their first pictures.
    memor.buttonSprite = pictures::albumToggleSprites();
    ui::onTint(ui::label(album, "Title", "回忆相册", 28, {width - 40, 50}, {0, f.top() - 56}, ui::Cream))
        .get<Text>()
        ->setBold(true);

    // While a search shows its results, this says how many it found; a tap goes back to every cat.
    const float toggleY = f.top() - 104;
    Node& result =
        ui::button(album, "PickResult", "freshCat", "", {104, 36}, {width / 2 - 18 - 52, toggleY},
                   on<MemorCanvas>(album, [](MemorCanvas& c) { c.freshCat(); }), ui::CreamShade, ui::Accent);
    // Relies on ui::button naming its caption node "Text". The smaller size helps the result fit a
    // button 104 wide.
    result.child("Text")->get<Text>()->setFontSize(13);
    result.setActive(false);

    const float searchHeight = 178;
    // Holds the toggles, slots, paging row and AllOffHint, apart from the search card and the
    // dialogs, so they can be handled as one.
    Node& content = ui::box(album, "Content", {width, height});
    // Entry 0 is the posi toggle and entry 1 the navi toggle. The second lies 104 to the right: a
    // width of 96 and a gap of 8.
    memor.posiAndNaviButton.push_back(&pictureButton(
        content, "posiAndNaviButton0", "posiButtonDown", memor.buttonSprite[0], {96, 38},
        {-width / 2 + 18 + 48, toggleY}, on<MemorCanvas>(album, [](MemorCanvas& c) { c.posiButtonDown(); })));
    memor.posiAndNaviButton.push_back(
        &pictureButton(content, "posiAndNaviButton1", "naviButtonDown", memor.buttonSprite[2], {96, 38},
                       {-width / 2 + 18 + 48 + 104, toggleY},
                       on<MemorCanvas>(album, [](MemorCanvas& c) { c.naviButtonDown(); })));

    // From the bottom up: a margin of 16, the search card, a gap of 12 and half an arrow (25).
    // With a height of 844 that is -191.
    const float pagingY = f.bottom() + 16 + searchHeight + 12 + 25;
    // The slots end 15 units below the toggles and 12 above the arrows, which for 844 leaves the
    // range from 284 to -154.
    buildSlots(content, album, memor, f, toggleY - 34, pagingY + 25 + 12);
    buildPaging(content, album, memor, f, pagingY);
    Node& allOff = ui::picture(content, "AllOffHint", std::string(pictures::PanelSmall), {width - 60, 220},
                               {0, (toggleY + pagingY) / 2});
    // The panel picture is stretched to the box, whose width follows the screen; keeping its
    // proportions would leave the text without a full background.
    allOff.get<Image>()->preserveAspect = false;
    allOff.get<Image>()->pointerTarget = false;
    ui::picture(allOff, "cat", "po-9", {110, 100}, {0, 40});
    ui::label(allOff, "Text", "积极和消极都收起来啦\n点亮上面的按钮，再看看你的猫咪吧", 16, {width - 100, 70},
              {0, -50}, ui::InkSoft);
    allOff.setActive(false);

    // Unlike AllOffHint it is not switched off here, so it starts out shown.
    Node& noCat = ui::card(album, "NoCat", {width - 48, 250}, {0, 20}, ui::Cream, 28);
    ui::picture(noCat, "cat", std::string(pictures::EmptyAlbum), {150, 120}, {0, 45});
    ui::label(noCat, "Text", "还没有猫咪哦\n去主页记录第一份心情吧", 17, {width - 80, 70}, {0, -70},
              ui::InkSoft);

    // The label lies on the search card but is handed to the date picker below, so the search card
    // has to be built first.
    Node& range = buildSearch(album, memor, f, searchHeight);
    Node& pickerLayer = dialogLayer(album, "Calendar", {width, height});
    // Added before buildRangePicker, which fills this controller's title and day list.
    CalendarChangeTimeControl& picker = pickerLayer.add<CalendarChangeTimeControl>();
    picker.MemorCanvas = &album;
    picker.TimeRandom = &range;
    memor.Calendar = &pickerLayer;
    buildRangePicker(album, pickerLayer, picker, f);
    buildDetail(album, memor, f);
    // Comes after the detail layer, because the question is opened from there and has to lie over
    // it.
    buildDeleteConfirm(album, memor, f);
    return album;
}

} // namespace purrnal
