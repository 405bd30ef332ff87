/*
 * Builds one page with two tabs, a month calendar and the settings, and connects its nodes to
 * CalendarControl and SetUpdateControl. Positions are offsets from the parent's centre with y
 * growing upward, so layout works from half heights and widths. The builders create nodes with
 * mostly empty texts and store references to them in the two controls, whose methods serve as the
 * press handlers. Order matters: SetUpdateControl must be on the page before the builders that
 * fetch it, the tab handlers are set once both tab contents exist, and the drag blockers come last
 * because they dereference the finished sheets.
 */
#include "scenes/CalendarSettingsPage.h"

#include "art/PictureSets.h"
#include "calendar/CalendarControl.h"
#include "calendar/YearCanvas.h"
#include "mainscreen/MainControl.h"
#include "platform/ui/Button.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "scenes/UiKit.h"
#include "scenes/YearView.h"
#include "settings/SetUpdateControl.h"

#include <algorithm>

namespace purrnal {

namespace {

// The well the day cells glow in: a fixed cocoa, dark enough for the faintest white glow to show
// whatever the interface colour.
constexpr Color kWell = Color::rgb8(122, 86, 68);

// Turns a member function without arguments into a press handler. The lambda keeps a NodeRef and
// looks the component up at press time, so a press does nothing if the node or its component is
// gone. The component may therefore be added to the owner after the handler is made.
template <class Control> std::function<void()> call(Node& owner, void (Control::*op)()) {
    NodeRef ref = &owner;
    return [ref, op] {
        if (Node* n = ref.get())
            if (auto* c = n->get<Control>())
                (c->*op)();
    };
}

// A small round button with a symbol, on the cream cards.
Node& roundButton(Node& parent, std::string name, std::string action, std::string symbol, Vec2 at,
                  std::function<void()> onClick, float size = 40) {
    return ui::button(parent, std::move(name), std::move(action), std::move(symbol), {size, size}, at,
                      std::move(onClick), ui::CreamShade, ui::Accent);
}

// A round arrow of the month header: a picture, or the round button with a symbol on it.
Node& arrowButton(Node& parent, std::string_view picture, std::string action, Vec2 at,
                  std::function<void()> onClick, const char* symbol = nullptr) {
    // The action doubles as the node's name, so it must be used here before it is moved from
    // below.
    Node& node = ui::picture(parent, action, std::string(picture), {38, 38}, at);
    Button& button = node.add<Button>();
    button.action = std::move(action);
    button.onClick = std::move(onClick);
    // With no symbol the picture itself is the arrow, and no "Text" child is made.
    if (symbol)
        ui::label(node, "Text", symbol, 20, {38, 38}, {0, 2}, ui::Ink).get<Text>()->setBold(true);
    return node;
}

// One tab of the page's switch: the chosen one is filled, the other is plain.
void styleTab(Node* tab, bool chosen) {
    if (!tab)
        return;
    // An unchosen tab keeps its Image and just turns transparent, so choosing it again is a change
    // of colour and needs no new node.
    if (auto* image = tab->get<Image>())
        image->color = chosen ? ui::Accent : ui::Clear;
    if (Node* caption = tab->child("Text"))
        caption->get<Text>()->setColor(chosen ? ui::Cream : ui::InkSoft);
}

// References to the two tab contents, their buttons and the page. It is copied by value into both
// tab handlers, so its fields must be filled before those handlers are made; later changes to the
// original would not reach the copies. choose is const because a lambda's captured copy is const.
struct Tabs {
    NodeRef calendar, settings, calendarTab, settingsTab, page;
    void choose(bool showSettings) const {
        if (Node* n = calendar.get())
            n->setActive(!showSettings);
        if (Node* n = settings.get())
            n->setActive(showSettings);
        styleTab(calendarTab.get(), !showSettings);
        styleTab(settingsTab.get(), showSettings);
        // Runs on either tab press, even on the tab already chosen, so the colour choices do not
        // wait open behind the calendar and reappear on return.
        if (Node* p = page.get())
            if (auto* control = p->get<SetUpdateControl>())
                control->colorsHide();
    }
};

// The tapped day's whole log over the page, for days with more cats than the detail shows.
Node& buildDayLogSheet(Node& page, Node& calendarCanvas, float width, float height) {
    // Four units larger than the page, so the dimming reaches two units past each edge and leaves
    // no bright rim.
    Node& dim = ui::card(page, "DayLogSheet", {width + 4, height + 4}, {}, {0.12f, 0.06f, 0.04f, 0.5f}, 0);
    const float cardWidth = width - 32;
    const float cardHeight = height - 120;
    Node& card = ui::card(dim, "Card", {cardWidth, cardHeight}, {0, 0}, ui::Cream, 28);
    // A long day's log scrolls inside the card (CalendarControl::openDayLog sizes it).
    const Vec2 logSize{cardWidth - 36, cardHeight - 96};
    // Shifted up by 24, the log area keeps 24 units free above it and 72 below. The close button's
    // top edge is 63 above the card's bottom, which leaves a gap of 9 under the log.
    Node& log = ui::box(card, "Log", logSize, {0, 24});
    ScrollView& view = log.add<ScrollView>();
    Node& content = log.addChild("Content");
    view.content = &content;
    Node& text = ui::label(content, "Text", "", 15, logSize, {}, ui::Ink, Align::Start);
    text.get<Text>()->setAlignment(Align::Start, Align::Start);
    ui::button(card, "closeDayLog", "closeDayLog", "知道了", {150, 46}, {0, -cardHeight / 2 + 40},
               call(calendarCanvas, &CalendarControl::closeDayLog));
    dim.setActive(false);
    return dim;
}

// Lays out the calendar tab between top and bottom, both given in the coordinates of area. The
// month card is sized first and the tapped day's card takes the height that remains.
void buildCalendar(Node& area, float width, float top, float bottom) {
    const float cardWidth = width - 32;
    const float inner = cardWidth - 20;

    // The summary over the whole journal; its first line is the longer one.
    Node& totalCard = ui::card(area, "TotalCard", {cardWidth, 72}, {0, top - 36}, ui::Cream, 24);
    // Scales the text with the card: a page 390 wide has a card of 358, and (358 - 28) / 23 gives
    // about 14.3. The size stays at 15 from a width of 405 up and at 11 from 313 down.
    const float summarySize = std::clamp((cardWidth - 28) / 23, 11.f, 15.f);
    Node& total = ui::label(totalCard, "TotalText", "", summarySize, {cardWidth - 28, 66}, {}, ui::Ink);

    // The month: arrows and title, weekday names, the grid, then the tapped day's log.
    const float cw = inner / 7;
    const float monthTop = top - 72 - 10;
    const float detailMin = 96;
    // Height left for six rows of days after setting aside the day card's minimum, the gap of 10
    // above it and 84 for the rest of the month card. Those 84 are 74 above the grid, 8 of padding
    // inside it and 2 below.
    const float gridRoom = monthTop - (bottom + detailMin + 10) - 84;
    // On a 390 by 844 page the room would allow rows of 70, but the cap of 0.95 cell widths gives
    // about 45.9, and the day card gets the spare height. On 320 by 568 the room gives 24, so the
    // floor of 30 wins and the day card shrinks to 60, below detailMin. std::clamp needs its
    // bounds in order, which holds from a page width of about 274.
    const float ch = std::clamp(gridRoom / 6, 30.f, cw * 0.95f);
    const float monthHeight = 84 + 6 * ch;
    Node& calendarCanvas =
        ui::box(area, "calendarCanvas", {cardWidth, monthTop - bottom}, {0, (monthTop + bottom) / 2});
    CalendarControl& control = calendarCanvas.add<CalendarControl>();
    control.dayText = ui::Cream;
    control.dayTextOnGlow = ui::Ink;
    // From here on positions are relative to calendarCanvas, whose top edge lies half its height
    // above its centre.
    const float localTop = (monthTop - bottom) / 2;

    Node& month = ui::card(calendarCanvas, "MonthCard", {cardWidth, monthHeight},
                           {0, localTop - monthHeight / 2}, ui::Cream, 24);
    const float headerY = monthHeight / 2 - 26;
    arrowButton(month, pictures::ButtonRound, "Moreleftbuttondown", {-inner / 2 + 20, headerY},
                call(calendarCanvas, &CalendarControl::Moreleftbuttondown), "«");
    arrowButton(month, pictures::ArrowLeft, "leftbuttondown", {-inner / 2 + 64, headerY},
                call(calendarCanvas, &CalendarControl::leftbuttondown));
    // The inner arrows end 83 units in from either side of the row and the title 90 units in, so a
    // gap of 7 stays between them. Moving an arrow means changing the 180 as well.
    Node& title = ui::label(month, "nowDateText", "", 19, {inner - 180, 36}, {0, headerY});
    title.get<Text>()->setBold(true);
    arrowButton(month, pictures::ArrowRight, "rightbuttondown", {inner / 2 - 64, headerY},
                call(calendarCanvas, &CalendarControl::rightbuttondown));
    arrowButton(month, pictures::ButtonRound, "Morerightbuttondown", {inner / 2 - 20, headerY},
                call(calendarCanvas, &CalendarControl::Morerightbuttondown), "»");

    // Weeks start on Monday: cell i of the grid below stands under weekdays[i % 7], so a month's
    // first day has to be offset by the same rule.
    const char* weekdays[] = {"一", "二", "三", "四", "五", "六", "日"};
    const float weekY = headerY - 34;
    for (int i = 0; i < 7; ++i)
        ui::label(month, std::string("Weekday") + std::to_string(i), weekdays[i], 12, {cw, 20},
                  {-inner / 2 + cw * (static_cast<float>(i) + 0.5f), weekY}, ui::InkSoft);

    // The extra 8 units leave a margin of 4 above the first row and below the last, which is the 4
    // subtracted in the cells' y.
    const float gridHeight = 6 * ch + 8;
    const float gridY = weekY - 14 - gridHeight / 2;
    Node& grid = ui::card(month, "Grid", {inner + 8, gridHeight}, {0, gridY}, kWell, 16);
    // The well is just a backdrop; presses are meant for the cells, which have their own buttons.
    grid.get<Image>()->pointerTarget = false;
    NodeRef controlNode = &calendarCanvas;
    // Six weeks of seven hold any month: 31 days starting on a Sunday fill 6 + 31 = 37 cells and
    // so reach the sixth row.
    for (int i = 0; i < 42; ++i) {
        // Cells run left to right, then down: i = 9 is column 2, row 1, so its centre lies 2.5
        // cell widths from the left edge and 1.5 row heights below the top margin.
        const float x = -inner / 2 + cw * (static_cast<float>(i % 7) + 0.5f);
        const float y = gridHeight / 2 - 4 - ch * (static_cast<float>(i / 7) + 0.5f);
        Node& cell =
            ui::card(grid, "dateItem" + std::to_string(i), {cw - 4, ch - 4}, {x, y}, {1, 1, 1, 0}, 10);
        NodeRef cellRef = &cell;
        Button& button = cell.add<Button>();
        button.action = "ItemButtonDown";
        // The handler passes the cell node itself, not its index or a date, so one action name
        // serves the whole grid and ItemButtonDown has to work out the day from the node.
        button.onClick = [controlNode, cellRef] {
            Node* n = controlNode.get();
            Node* c = cellRef.get();
            if (auto* calendar = n ? n->get<CalendarControl>() : nullptr; calendar && c)
                calendar->ItemButtonDown(*c);
        };
        Node& marker =
            ui::card(cell, "Image", {std::min(cw * 0.5f, 26.f), 5}, {0, -(ch - 4) / 2 + 6}, ui::Accent, 2.5f);
        marker.setActive(false);
        Node& todayDot =
            ui::card(cell, "Today", {7, 7}, {(cw - 4) / 2 - 7, (ch - 4) / 2 - 7}, ui::Accent, 3.5f);
        todayDot.setActive(false);
        // The number shrinks with low rows: 12.6 at the minimum height of 30, and 15 from a height
        // of about 36.
        ui::label(cell, "Text", "", std::min(15.f, ch * 0.42f), {cw - 4, ch - 4}, {0, 1})
            .get<Text>()
            ->setBold(true);
        // The position in dateItem is the position in the grid, so cells must be added in this
        // order.
        control.dateItem.push_back(&cell);
    }

    // The day card fills whatever lies between the month card, less a gap of 10, and the bottom of
    // calendarCanvas. With the 390 by 844 page that is about 241 units.
    const float detailTop = localTop - monthHeight - 10;
    const float detailBottom = -localTop;
    const float detailHeight = detailTop - detailBottom;
    Node& detail = ui::card(calendarCanvas, "DayCard", {cardWidth, detailHeight},
                            {0, (detailTop + detailBottom) / 2}, ui::Cream, 24);
    ui::label(detail, "Hint", "点一下日期，看看那天来了哪些猫猫", 12, {inner, 20}, {0, detailHeight / 2 - 18},
              ui::InkSoft, Align::Start);
    // Lowered by 11, the text starts 32 units below the card's top, just under the hint, and ends
    // 10 above its bottom. Aligned to the start, a short log stays at the top.
    Node& down =
        ui::label(detail, "downText", "", 13, {inner, detailHeight - 42}, {0, -11}, ui::Ink, Align::Start);
    down.get<Text>()->setAlignment(Align::Start, Align::Start);

    // Shares the hint's row at its right end and starts hidden; the control gets a reference so
    // that it can show the button.
    Node& more = ui::button(detail, "DayLogButton", "openDayLog", "全部 ›", {78, 30},
                            {inner / 2 - 39, detailHeight / 2 - 20},
                            call(calendarCanvas, &CalendarControl::openDayLog), ui::CreamShade, ui::Accent);
    more.setActive(false);
    control.DayLogButton = &more;

    // The total card sits beside calendarCanvas in area, not under it, so the control is handed
    // the label instead of finding it among its own children.
    control.TotalText = &total;
    control.nowDateText = &title;
    control.downText = &down;
}

// Reads buttonSprite[0], so the control's sprites must be loaded before the first call. The switch
// begins with that picture whatever the stored setting is.
Node& switchButton(Node& parent, const char* action, SetUpdateControl& control, Vec2 at,
                   std::function<void()> onClick) {
    Node& node = ui::picture(parent, action, control.buttonSprite[0], {76, 38}, at);
    Button& button = node.add<Button>();
    button.action = action;
    button.onClick = std::move(onClick);
    return node;
}

// Takes the caption's left edge and converts it to a centre, so captions of different widths line
// up on the left.
Node& rowCaption(Node& card, const char* name, const char* text, float left, float y, float width) {
    Node& caption =
        ui::label(card, name, text, 16, {width, 30}, {left + width / 2, y}, ui::Ink, Align::Start);
    caption.get<Text>()->setBold(true);
    return caption;
}

// Builds the settings tab inside area, while its handlers and references go to the
// SetUpdateControl on page, which must already be there because it is dereferenced unchecked.
void buildSettings(Node& area, Node& page, float width, float top) {
    SetUpdateControl& control = *page.get<SetUpdateControl>();
    // Has to come before the switchButton calls, which index into it.
    control.buttonSprite = pictures::switchSprites();
    const float cardWidth = width - 32;
    const float inner = cardWidth - 36;
    const float left = -inner / 2;
    const float right = inner / 2;
    const float rowHeight = 62;
    const int rows = 5;
    const float cardHeight = rowHeight * rows + 20;
    Node& card =
        ui::card(area, "SettingsCard", {cardWidth, cardHeight}, {0, top - cardHeight / 2}, ui::Cream, 26);
    // Centre of a row within the card, counted from the top. With five rows of 62 and 10 units of
    // padding at either end the card is 330 high, so rows 0 to 4 sit at 124, 62, 0, -62 and -124.
    auto rowY = [&](int row) { return cardHeight / 2 - 10 - rowHeight * (static_cast<float>(row) + 0.5f); };
    // Starts at 1 because a rule lies on the upper edge of its row; the first row needs none.
    for (int row = 1; row < rows; ++row)
        ui::card(card, "Rule" + std::to_string(row), {inner, 1.5f}, {0, rowY(row) + rowHeight / 2},
                 Color::rgb8(236, 222, 200), 0);

    // Colour: automatic by mood, or fixed to one of the interface colours.
    rowCaption(card, "BackgroundCaption", "背景随心情", left, rowY(0), inner - 186);
    control.BackgroundChangeButton =
        &switchButton(card, "BackgroundButtondown", control, {right - 38, rowY(0)},
                      call(page, &SetUpdateControl::BackgroundButtondown));
    // Spans 172 to 88 units from the right edge, 12 short of the switch, which takes the last 76.
    // The caption's width of inner - 186 ends just before it, so these numbers change together.
    control.ChangeBackgroundButton = &ui::button(
        card, "ChangeBackgroundButton", "openColorChoices", "选颜色", {84, 36}, {right - 130, rowY(0)},
        call(page, &SetUpdateControl::openColorChoices), ui::CreamShade, ui::Accent);

    // Volume: seven bars between minus and plus, over faint slots so the scale shows at zero too.
    rowCaption(card, "VolumeCaption", "音量", left, rowY(1), 60);
    const float barsLeft = left + 110;
    roundButton(card, "MusicNevigate", "MusicNevigate", "−", {barsLeft - 26, rowY(1)},
                call(page, &SetUpdateControl::MusicNevigate), 36);
    const float barsRight = right - 76;
    // The bars share what the caption, the two buttons and the number leave over: on a page 390
    // wide that is 136 units, or about 19.4 per bar.
    const float step = (barsRight - barsLeft) / 7;
    for (int i = 0; i < 7; ++i) {
        // Heights grow from 14 to 35. Adding h / 2 to the y below puts the bottoms on one line, 14
        // under the row's centre.
        const float h = 14 + 3.5f * static_cast<float>(i);
        const Vec2 at{barsLeft + step * (static_cast<float>(i) + 0.5f), rowY(1) - 14 + h / 2};
        ui::card(card, "BarSlot" + std::to_string(i), {step * 0.55f, h}, at, Color::rgb8(238, 226, 208), 4);
        // Same place and size as its slot and added after it, so a shown bar hides the slot and a
        // hidden one reveals it. MusicItem runs from the shortest bar to the tallest.
        control.MusicItem.push_back(
            &ui::card(card, "MusicItem" + std::to_string(i), {step * 0.55f, h}, at, ui::Accent, 4));
    }
    control.volumeText =
        &ui::label(card, "volumeText", "", 15, {30, 30}, {barsRight + 14, rowY(1)}, ui::InkSoft);
    roundButton(card, "MusicAdd", "MusicAdd", "+", {right - 18, rowY(1)},
                call(page, &SetUpdateControl::MusicAdd), 36);

    // The name the cats call the user by.
    rowCaption(card, "NameCaption", "我的名字", left, rowY(2), 90);
    Node& name = ui::inputField(card, "nameInput", "猫猫会这样叫你", {inner - 100, 42},
                                {right - (inner - 100) / 2, rowY(2)});
    name.get<Image>()->color = ui::CreamShade;
    // Written out because onEndEdit passes the text while call() makes a handler without
    // parameters. The text is not forwarded: nameChange takes no argument, and the control has the
    // field itself in nameInput.
    name.get<InputField>()->onEndEdit = [ref = NodeRef(&page)](const std::string&) {
        if (Node* n = ref.get())
            if (auto* c = n->get<SetUpdateControl>())
                c->nameChange();
    };
    control.nameInput = &name;

    // Whether the cats bounce; the home screen reads it when it starts.
    rowCaption(card, "TanCaption", "猫猫弹弹", left, rowY(3) + 9, 120);
    // Caption and note share one row, moved up by 9 and down by 14, so the two lines do not
    // overlap.
    ui::label(card, "TanNote", "重新打开喵记后生效", 12, {160, 20}, {left + 80, rowY(3) - 14}, ui::InkSoft,
              Align::Start);
    control.TanChangeButton = &switchButton(card, "ChangeTan", control, {right - 38, rowY(3)},
                                            call(page, &SetUpdateControl::ChangeTan));

    ui::button(card, "gotoMirelo", "gotoMirelo", "关于喵记", {inner, 44}, {0, rowY(4)},
               call(page, &SetUpdateControl::gotoMirelo), ui::CreamShade, ui::Accent);

    // Backup: the whole diary out to a file in the documents folder, and back in.
    const float backupHeight = 124;
    Node& backup = ui::card(area, "BackupCard", {cardWidth, backupHeight},
                            {0, top - cardHeight - 12 - backupHeight / 2}, ui::Cream, 26);
    // Two equal buttons with 12 units between them: an inner width of 322 gives 155 for either,
    // with centres at -83.5 and 83.5.
    const float half = (inner - 12) / 2;
    const float buttonsY = backupHeight / 2 - 34;
    ui::button(backup, "exportBackup", "exportBackup", "导出备份", {half, 44}, {-(half + 12) / 2, buttonsY},
               call(page, &SetUpdateControl::exportBackup), ui::CreamShade, ui::Accent);
    ui::button(backup, "importBackup", "importBackup", "导入备份", {half, 44}, {(half + 12) / 2, buttonsY},
               call(page, &SetUpdateControl::importBackup), ui::CreamShade, ui::Accent);
    Node& backupLine = ui::label(backup, "backupText", "备份会保存在文稿文件夹里", 12, {inner, 52},
                                 {0, buttonsY - 54}, ui::InkSoft);
    // Aligned to the top so that a single line stays close under the buttons and longer messages
    // grow downward into the card.
    backupLine.get<Text>()->setAlignment(Align::Center, Align::Start);
    control.backupText = &backupLine;

    // The colour choices float under the colour row while open; a tap beside them closes them.
    const Vec2 full = area.get<UiRect>()->size();
    // A child of area added after both cards, so it lies over them. Hiding this one node also
    // removes the page-wide button, which would otherwise keep catching taps meant for the
    // settings.
    Node& holder = ui::box(area, "ColorsCanvas", full);
    Node& outside = ui::card(holder, "Outside", full, {}, ui::Clear, 0);
    Button& close = outside.add<Button>();
    close.action = "colorsHide";
    close.onClick = call(page, &SetUpdateControl::colorsHide);
    // It covers the volume and name rows whole, so it reads as that part of the card turned over.
    const float stripWidth = cardWidth - 12;
    const float stripHeight = 2 * rowHeight - 4;
    // rowY is relative to the settings card, so the card's centre, top - cardHeight / 2, is added.
    // Rows 1 and 2 average 31, which puts the strip at top - 134, two units short of the two rows
    // at either end.
    const float stripY = top - cardHeight / 2 + (rowY(1) + rowY(2)) / 2;
    Node& colours = ui::card(holder, "Strip", {stripWidth, stripHeight}, {0, stripY}, ui::Cream, 22);
    ui::card(colours, "Edge", {stripWidth - 8, stripHeight - 8}, {}, ui::CreamShade, 19);
    // Spacing of the six choices, capped at 54. A page 390 wide gives (346 - 40) / 6 = 51, so the
    // pictures are 43 wide and their centres run from -127.5 to 127.5.
    const float dot = std::min((stripWidth - 40) / 6, 54.f);
    for (int i = 0; i < 6; ++i) {
        Node& choice = ui::picture(colours, "Colors" + std::to_string(i), std::string(pictures::ColourDot),
                                   {dot - 8, dot - 8}, {dot * (static_cast<float>(i) - 2.5f), 26});
        Button& button = choice.add<Button>();
        button.action = "changeBackground";
        // Captures i by value; the same number is the choice's position in Colors, so
        // changeBackground(i) and Colors[i] mean the same colour.
        button.onClick = [ref = NodeRef(&page), i] {
            if (Node* n = ref.get())
                if (auto* c = n->get<SetUpdateControl>())
                    c->changeBackground(i);
        };
        ui::card(choice, "Selected", {18, 5}, {0, -(dot - 8) / 2 - 8}, ui::Accent, 2.5f).setActive(false);
        control.Colors.push_back(&choice);
    }
    ui::button(colours, "colorsHide", "colorsHide", "好了", {96, 34}, {0, -stripHeight / 2 + 26},
               call(page, &SetUpdateControl::colorsHide));
    holder.setActive(false);
    control.ColorsCanvas = &holder;
}

// Needs SetUpdateControl on the page. The text stays empty here and is reached through aboutText;
// the dimmed backdrop has no button, so a tap beside the card does not close it.
void buildAbout(Node& page, float width, float height) {
    SetUpdateControl& control = *page.get<SetUpdateControl>();
    Node& dim = ui::card(page, "AboutCanvas", {width + 4, height + 4}, {}, {0.12f, 0.06f, 0.04f, 0.5f}, 0);
    const float cardWidth = std::min(width - 40, 360.f);
    Node& card = ui::card(dim, "AboutCard", {cardWidth, 380}, {0, 10}, ui::Cream, 30);
    ui::picture(card, "cat", "po-11", {96, 90}, {0, 124});
    Node& text = ui::label(card, "aboutText", "", 14, {cardWidth - 44, 200}, {0, -10}, ui::Ink);
    ui::button(card, "closeAbout", "closeAbout", "知道了", {150, 46}, {0, -150},
               call(page, &SetUpdateControl::closeAbout));
    dim.setActive(false);
    control.AboutCanvas = &dim;
    control.aboutText = &text;
}

// The question before an import: what the backup brings and what stays as it is.
void buildImportConfirm(Node& page, float width, float height) {
    SetUpdateControl& control = *page.get<SetUpdateControl>();
    Node& dim =
        ui::card(page, "ImportConfirmCanvas", {width + 4, height + 4}, {}, {0.12f, 0.06f, 0.04f, 0.5f}, 0);
    const float cardWidth = std::min(width - 40, 380.f);
    Node& card = ui::card(dim, "ImportConfirmCard", {cardWidth, 320}, {0, 10}, ui::Cream, 30);
    ui::label(card, "Title", "导入备份", 19, {cardWidth - 44, 30}, {0, 124}).get<Text>()->setBold(true);
    Node& text = ui::label(card, "importConfirmText", "", 14, {cardWidth - 44, 150}, {0, 20}, ui::Ink);
    // Keeps 22 units free at both sides and 12 between the buttons: a card of 380 gives 162 for
    // either, reaching from 6 to 168 off the centre. The text above has the same side margins.
    const float half = (cardWidth - 56) / 2;
    ui::button(card, "closeImportConfirm", "closeImportConfirm", "取消", {half, 46}, {-(half + 12) / 2, -116},
               call(page, &SetUpdateControl::closeImportConfirm), ui::CreamShade, ui::Accent);
    // Confirming has its own method, importBackupConfirm; the button on the backup card calls
    // importBackup, so asking and importing stay separate steps.
    ui::button(card, "importBackupConfirm", "importBackupConfirm", "导入", {half, 46},
               {(half + 12) / 2, -116}, call(page, &SetUpdateControl::importBackupConfirm));
    dim.setActive(false);
    control.ImportConfirmCanvas = &dim;
    control.importConfirmText = &text;
}

} // namespace

// Adds the page to canvas and returns it with the calendar tab chosen and the settings, sheets and
// dialogs built here hidden.
Node& buildCalendarSettingsPage(Node& canvas, float width, float height) {
    Node& page = ui::page(canvas, "SetUpdateCanvas", {width, height});
    // Must come before buildSettings, buildAbout and buildImportConfirm, which fetch this
    // component from the page and dereference it.
    page.add<SetUpdateControl>();
    const float top = height / 2;
    ui::onTint(ui::label(page, "Title", "日历与设置", 26, {width - 40, 44}, {0, top - 46}, ui::Cream))
        .get<Text>()
        ->setBold(true);

    const float tabsWidth = std::min(width - 64, 300.f);
    Node& tabs = ui::card(page, "Tabs", {tabsWidth, 46}, {0, top - 98}, ui::Cream, 23);
    // Leaves 4 units around the two tabs: a bar of 300 gives 146 for either, centred at -73 and
    // 73.
    const float half = (tabsWidth - 8) / 2;
    Tabs switcher;
    switcher.page = &page;
    // The press handler is left empty because the contents it switches between do not exist yet.
    Node& calendarTab =
        ui::button(tabs, "openCalendarTab", "openCalendarTab", "心情日历", {half, 38}, {-half / 2, 0}, {});
    Node& settingsTab =
        ui::button(tabs, "openSettingsTab", "openSettingsTab", "设置", {half, 38}, {half / 2, 0}, {});
    switcher.calendarTab = &calendarTab;
    switcher.settingsTab = &settingsTab;

    // The tab bar ends 121 units below the page's top, which leaves a gap of 13 before the
    // content.
    const float contentTop = top - 134;
    const float contentBottom = -height / 2 + 18;
    Node& analysis = ui::box(page, "AnalysisingCanvas", {width, height});
    buildCalendar(analysis, width, contentTop, contentBottom);
    Node& settings = ui::box(page, "SettingsCanvas", {width, height});
    buildSettings(settings, page, width, contentTop);
    switcher.calendar = &analysis;
    switcher.settings = &settings;
    // Copies switcher, so its five references must be set by now.
    calendarTab.get<Button>()->onClick = [switcher] { switcher.choose(false); };
    settingsTab.get<Button>()->onClick = [switcher] { switcher.choose(true); };
    // Sets the same state as choose(false) by hand: the calendar is active from the start, so the
    // tabs need styling and the settings hiding.
    styleTab(&calendarTab, true);
    styleTab(&settingsTab, false);
    settings.setActive(false);

    // Dereferenced unchecked, so the name must match the one buildCalendar gives its box.
    Node& calendarCanvas = *analysis.find("calendarCanvas");
    // The sheet belongs to the page rather than to calendarCanvas, so it can cover the title and
    // tabs too, while its close button still calls the control on calendarCanvas.
    calendarCanvas.get<CalendarControl>()->DayLogSheet =
        &buildDayLogSheet(page, calendarCanvas, width, height);
    buildAbout(page, width, height);
    buildImportConfirm(page, width, height);
    Node& openYear = ui::button(page, "openYearView", "openYearView", "全年", {72, 38},
                                {width / 2 - 56, top - 46}, {}, ui::Cream, ui::Accent);
    Node& yearView = buildYearView(page, width, height);
    // Set after buildYearView because it needs the node that call returns. YearCanvas is looked up
    // on that node when pressed; without it the press does nothing.
    openYear.get<Button>()->onClick = [year = NodeRef(&yearView)] {
        if (Node* n = year.get())
            if (auto* c = n->get<YearCanvas>())
                c->openYearView();
    };
    // A swipe over an open sheet, the colour choices, the import question or the year view is meant for
    // them, never for the pages behind.
    if (auto* main = canvas.get<MainControl>()) {
        SetUpdateControl& control = *page.get<SetUpdateControl>();
        // These references are dereferenced unchecked, so this loop has to follow the builders
        // that set them. A new sheet on this page needs an entry here, or a swipe over it would
        // count for the pages behind.
        for (const NodeRef& sheet : {calendarCanvas.get<CalendarControl>()->DayLogSheet, control.AboutCanvas,
                                     control.ColorsCanvas, control.ImportConfirmCanvas, NodeRef(&yearView)})
            main->addDragBlocker(*sheet.get());
    }
    return page;
}

} // namespace purrnal
