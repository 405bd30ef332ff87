/*
 * Lets the user page through months and pick a day as the start or end of the album's time range.
 * The arrow handlers go through show to changecalendar, which stores the month in nowyear and
 * nowmonth and redraws the cells. A tap joins that month with the day read from the cell's label,
 * so the stored month must match the drawn one. The pick goes both to the album canvas and to
 * TimeRanges, from which the range text is made.
 */
#include "calendar/CalendarChangeTimeControl.h"

#include "album/MemorCanvas.h"
#include "calendar/MonthGrid.h"
#include "platform/dates/LocalClock.h"
#include "platform/scene/Scene.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Text.h"

#include <charconv>

namespace purrnal {

namespace {

// Gives an empty string when the cell, its "Text" child or the label is missing; the caller's
// number parsing then fails and the tap is ignored.
std::string labelOf(const NodeRef& cell) {
    Node* node = cell.get();
    Node* text = node ? node->child("Text") : nullptr;
    auto* label = text ? text->get<Text>() : nullptr;
    return label ? label->text() : std::string();
}

} // namespace

// Expects start year, month, day, then end year, month, day. Missing entries read as 0, so {2024,
// 3, 5} shows an end of 0 年 0 月 0 日.
std::string CalendarChangeTimeControl::rangeText(const std::vector<int>& ranges) {
    auto n = [&](size_t i) { return std::to_string(i < ranges.size() ? ranges[i] : 0); };
    const std::string open = "<color=#5D6061>";
    const std::string close = "</color>";
    return "从\n" + open + n(0) + close + " 年 " + open + n(1) + close + " 月" + open + " " + n(2) + close +
           " 日\n到\n" + open + n(3) + close + " 年 " + open + n(4) + close + " 月" + open + " " + n(5) +
           close + " 日";
}

void CalendarChangeTimeControl::showRange() {
    if (Node* node = TimeRandom.get()) {
        if (auto* label = node->get<Text>())
            label->setText(rangeText(TimeRanges));
    }
}

void CalendarChangeTimeControl::changecalendar(int year, int month) {
    nowyear = year;
    nowmonth = month;
    MonthGrid::draw(dateItem, {year, month}, service<KeyValueStore>(), audiosRange,
                    service<LocalClock>().now());
    if (Node* title = nowDateText.get()) {
        if (auto* label = title->get<Text>())
            label->setText(MonthGrid::title(year, month));
    }
}

void CalendarChangeTimeControl::getDayLight(std::string_view number) {
    MonthGrid::mark(dateItem, number);
}

void CalendarChangeTimeControl::ChangeTimeButtonDown(int item) {
    if (item < 0 || item >= static_cast<int>(dateItem.size()))
        return;
    const std::string label = labelOf(dateItem[static_cast<size_t>(item)]);
    int day = 0;
    auto [end, error] = std::from_chars(label.data(), label.data() + label.size(), day);
    // The whole label must be a number: "12" passes, while "12a" stops the parse before the end
    // and gives no date.
    std::optional<DateTime> date = error == std::errc() && end == label.data() + label.size()
                                       ? DateTime::fromFields(nowyear, nowmonth, day)
                                       : std::nullopt;
    Node* albumNode = MemorCanvas.get();
    // Inside this class the plain name MemorCanvas means the member, so the type needs its
    // namespace.
    auto* album = albumNode ? albumNode->get<purrnal::MemorCanvas>() : nullptr;
    if (!date || !album)
        return;
    // Growing to six entries keeps the values already there and makes the indexed writes below
    // valid.
    if (TimeRanges.size() < 6)
        TimeRanges.resize(6, 0);
    // Start fields sit at 0 to 2 and end fields at 3 to 5: picking day 5 of March 2024 as the end
    // writes 2024, 3, 5 into entries 3, 4 and 5.
    const size_t first = album->ischangeStartTime ? 0 : 3;
    (album->ischangeStartTime ? album->StartPickTime : album->EndPickTime) = *date;
    TimeRanges[first] = nowyear;
    TimeRanges[first + 1] = nowmonth;
    TimeRanges[first + 2] = day;
    showRange();
    // Reached only after a valid pick; an ignored tap leaves the calendar open.
    node().setActive(false);
}

// Replaces all six entries and the text, but leaves the displayed month and the album's own pick
// times alone.
void CalendarChangeTimeControl::intStartTimeAndEndTime(DateTime startTime, DateTime EndTime) {
    TimeRanges = {startTime.year(), startTime.month(), startTime.day(),
                  EndTime.year(),   EndTime.month(),   EndTime.day()};
    showRange();
}

void CalendarChangeTimeControl::leftbuttondown() {
    show(MonthGrid::Month{nowyear, nowmonth}.plusMonths(-1));
}

void CalendarChangeTimeControl::rightbuttondown() {
    show(MonthGrid::Month{nowyear, nowmonth}.plusMonths(1));
}

void CalendarChangeTimeControl::Moreleftbuttondown() {
    show(MonthGrid::Month{nowyear, nowmonth}.plusYears(-1));
}

void CalendarChangeTimeControl::Morerightbuttondown() {
    show(MonthGrid::Month{nowyear, nowmonth}.plusYears(1));
}

void CalendarChangeTimeControl::show(MonthGrid::Month month) {
    changecalendar(month.year, month.month);
}

} // namespace purrnal
