/*
 * Shows one month of the journal as tinted day cells with a line of totals, and turns a tap on a
 * day into that day's log. Month changes go through changecalendar(), which stores the month,
 * redraws the grid and clears the detail. start() and each saved cat run reFreshTotal(), which
 * ends on the current month. ItemButtonDown() reads the store under a key made from the month
 * shown and the cell's label, then shrinks the text to its box; openDayLog() copies that text to
 * the sheet.
 */
#include "calendar/CalendarControl.h"

#include "mainscreen/MainControl.h"
#include "platform/dates/LocalClock.h"
#include "platform/store/KeyValueStore.h"
#include "platform/time/Scheduler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

#include <algorithm>
#include <cmath>

namespace purrnal {

namespace {

void setText(const NodeRef& ref, std::string text) {
    if (Node* node = ref.get()) {
        if (auto* label = node->get<Text>())
            label->setText(std::move(text));
    }
}

std::string labelOf(Node& cell) {
    Node* text = cell.child("Text");
    auto* label = text ? text->get<Text>() : nullptr;
    return label ? label->text() : std::string();
}

// The smallest size a day's log is set in before it moves to the sheet.
constexpr float kSmallestLogFont = 10;

// Pango sets a line of these fonts 1.45 times their size apart.
constexpr float kLineHeight = 1.45f;

// Sets `label` in the largest size up to `largest` at which all its lines fit its box, and returns
// true. When they do not fit even at `smallest`, sets the size at which a whole number of lines fills
// the box, so that the box's edge cuts between lines, and returns false.
bool fitLines(Node& label, float largest, float smallest) {
    // Without a text or a box there is nothing to measure, and returning true keeps the caller
    // from offering the sheet.
    auto* text = label.get<Text>();
    auto* box = label.get<UiRect>();
    if (!text || !box)
        return true;
    const std::string& content = text->text();
    // A final newline opens no further line: "a\nb" and "a\nb\n" both count as 2, and an empty
    // text counts as 1, so the division below never meets zero.
    const ptrdiff_t breaks = std::count(content.begin(), content.end(), '\n');
    const ptrdiff_t lines = std::max<ptrdiff_t>(1, breaks + (content.ends_with('\n') ? 0 : 1));
    const float height = box->size().y;
    // For a box 300 high, 10 lines give 300 / 14.5 = 20.7, which is then capped at `largest`; 40
    // lines give 5.2, which fails a `smallest` of 10.
    const float fitting = height / (static_cast<float>(lines) * kLineHeight);
    if (fitting >= smallest) {
        text->setFontSize(std::min(fitting, largest));
        return true;
    }
    // Rounding the row count down makes the size come out at or above `smallest`: 300 / 14.5 is
    // 20.7, so 20 rows at 300 / 29 = 10.3. A box lower than one such line still gets one row, at a
    // size below `smallest`.
    const float rows = std::max(1.f, std::floor(height / (smallest * kLineHeight)));
    text->setFontSize(height / (rows * kLineHeight));
    return false;
}

} // namespace

DateTime CalendarControl::today() const {
    // The time of day is dropped because update() compares this value with the last drawn day on
    // each call.
    return service<LocalClock>().now().date();
}

void CalendarControl::start() {
    // The size is read before the first tap, since fitLines() overwrites it on the label. Later
    // taps fit from this stored size, so a long log does not leave the next short one small.
    if (Node* down = downText.get())
        if (auto* text = down->get<Text>())
            m_detailFontSize = text->fontSize();
    const DateTime now = today();
    changecalendar(now.year(), now.month());
    reFreshTotal();
    if (MainControl* main = MainControl::of(scene())) {
        // The handler holds a node reference and looks the component up again when a cat is saved,
        // so it does nothing once either is gone.
        NodeRef self = &node();
        main->journalEvents().onSaved(self, [self](const SavedCat&) {
            if (Node* n = self.get())
                if (auto* c = n->get<CalendarControl>())
                    c->reFreshTotal();
        });
    }
}

void CalendarControl::update() {
    // Past midnight the mark moves to the new day; the month shown and the detail stay.
    if (today() != m_drawnToday) {
        // drawGrid() stores the new day in m_drawnToday, so the comparison turns false again and
        // the grid is redrawn once per date change.
        drawGrid();
    }
}

void CalendarControl::drawGrid() {
    m_drawnToday = today();
    MonthGrid::draw(dateItem, {nowyear, nowmonth}, service<KeyValueStore>(), audiosRange, m_drawnToday);
    // The colours follow the draw because they depend on the tint each cell has now. With the
    // default `glowFrom` of 0.42, an alpha of 0.5 gets the dark number and 0.3 the light one.
    for (const NodeRef& ref : dateItem) {
        Node* cell = ref.get();
        auto* tint = cell ? cell->get<Image>() : nullptr;
        Node* number = cell ? cell->child("Text") : nullptr;
        if (auto* label = number ? number->get<Text>() : nullptr; label && tint)
            label->setColor(tint->color.a >= glowFrom ? dayTextOnGlow : dayText);
    }
}

void CalendarControl::show(MonthGrid::Month month) {
    changecalendar(month.year, month.month);
}

void CalendarControl::changecalendar(int year, int month) {
    // Year and month are clamped separately, with no carry: month 13 becomes December of the same
    // year. Both are stored before drawGrid(), which reads them from the fields.
    year = std::clamp(year, MonthGrid::kFirstYear, MonthGrid::kLastYear);
    month = std::clamp(month, 1, 12);
    nowyear = year;
    nowmonth = month;
    drawGrid();
    setText(nowDateText, MonthGrid::title(year, month));
    setText(downText, "");
    if (Node* more = DayLogButton.get())
        more->setActive(false);
}

void CalendarControl::reFreshTotal() {
    const KeyValueStore& store = service<KeyValueStore>();
    const int all = store.getInt(CatJournal::RecordCountKey);
    // The zero check also guards the division below. The share is cut to a whole number: 3 happy
    // cats of 7 give 300 / 7 = 42%.
    if (all != 0) {
        const int days = store.getInt(CatJournal::SaveDaysKey);
        const int happy = store.getInt(CatJournal::HappyCountKey);
        // Widened so that counters read from a damaged store cannot overflow the share.
        const long long share = static_cast<long long>(happy) * 100 / all;
        setText(TotalText, "你已持续记录情绪" + std::to_string(days) + "天，共获得猫猫" +
                               std::to_string(all) + "个，\n其中积极喵" + std::to_string(happy) + "个，占比" +
                               std::to_string(share) + "%");
    } else {
        setText(TotalText, "你还没有开始记录情绪！");
    }
    // Returning to the current month also redraws the tints, so a cat just saved shows in the
    // grid; any open detail is cleared.
    const DateTime now = today();
    changecalendar(now.year(), now.month());
}

void CalendarControl::leftbuttondown() {
    show(MonthGrid::Month{nowyear, nowmonth}.plusMonths(-1));
}

void CalendarControl::rightbuttondown() {
    show(MonthGrid::Month{nowyear, nowmonth}.plusMonths(1));
}

void CalendarControl::Moreleftbuttondown() {
    show(MonthGrid::Month{nowyear, nowmonth}.plusYears(-1));
}

void CalendarControl::Morerightbuttondown() {
    show(MonthGrid::Month{nowyear, nowmonth}.plusYears(1));
}

void CalendarControl::ItemButtonDown(Node& item) {
    // All markers are cleared first, so that just the tapped day stays marked.
    for (const NodeRef& ref : dateItem) {
        if (Node* cell = ref.get())
            if (Node* marker = cell->child("Image"))
                marker->setActive(false);
    }
    if (Node* marker = item.child("Image"))
        marker->setActive(true);
    // The key takes the label as it stands and the month without padding: label "5" in March 2024
    // gives "2024-3-5", followed by the suffix of the count or of the log.
    const std::string day = labelOf(item);
    const std::string key = std::to_string(nowyear) + "-" + std::to_string(nowmonth) + "-" + day;
    const KeyValueStore& store = service<KeyValueStore>();
    setText(downText, std::to_string(nowyear) + "年" + std::to_string(nowmonth) + "月" + day +
                          "日 你一共记录了" + std::to_string(std::max(0, store.getInt(key + std::string(CatJournal::DayCountSuffix)))) +
                          "只猫猫\n" + std::string(store.getString(key + std::string(CatJournal::DayLogSuffix))));
    if (Node* down = downText.get()) {
        // Fitting comes after the text is set, because it counts the lines of the label's current
        // text. The button appears just for a log that would need a size below 10.
        const bool fits = fitLines(*down, m_detailFontSize, kSmallestLogFont);
        if (Node* more = DayLogButton.get())
            more->setActive(!fits);
    }
    NodeRef self = &node();
    service<Scheduler>().after(&node(), 0.05, [self] {
        if (Node* n = self.get())
            if (auto* c = n->get<CalendarControl>())
                c->fresh();
    });
}

void CalendarControl::openDayLog() {
    Node* sheet = DayLogSheet.get();
    Node* label = sheet ? sheet->find("Card/Text") : nullptr;
    const Node* down = downText.get();
    if (!label || !down || !label->get<Text>() || !down->get<Text>())
        return;
    // The text is copied and fitted while the sheet may still be hidden, then shown. The sheet
    // goes down to size 8, and a log too long even for that is cut between lines.
    label->get<Text>()->setText(down->get<Text>()->text());
    fitLines(*label, m_detailFontSize, 8);
    sheet->setActive(true);
}

void CalendarControl::closeDayLog() {
    if (Node* sheet = DayLogSheet.get())
        sheet->setActive(false);
}

void CalendarControl::fresh() {
    if (Node* text = downText.get()) {
        text->setActive(false);
        text->setActive(true);
    }
}

} // namespace purrnal
