#pragma once

#include "calendar/MonthGrid.h"
#include "platform/dates/DateTime.h"
#include "platform/scene/Behaviour.h"

#include <string>
#include <string_view>
#include <vector>

namespace purrnal {

/// The album's date-range picker: a month grid tinted like the calendar's, on which the user picks the
/// start or the end day of the album's search. It writes the day into the album's `StartPickTime` or
/// `EndPickTime`, keeps both ends in `TimeRanges` and shows them in `TimeRandom`.
class CalendarChangeTimeControl : public Cloneable<CalendarChangeTimeControl, Behaviour> {
public:
    // --- Scene fields -----------------------------------------------------------------------------------
    /// The day cells, seven a row, Monday first, each with "Text" and "Image".
    std::vector<NodeRef> dateItem;
    NodeRef nowDateText;
    /// The album page, carrying the MemorCanvas.
    NodeRef MemorCanvas;
    NodeRef TimeRandom;
    /// Start year, month, day, end year, month, day.
    std::vector<int> TimeRanges;
    std::vector<float> audiosRange = MonthGrid::defaultTints();

    // --- State ------------------------------------------------------------------------------------------
    int nowyear = 1970;
    int nowmonth = 1;

    // --- Operations -------------------------------------------------------------------------------------
    void changecalendar(int year, int month);
    /// Marks the cells whose day label is `number`.
    void getDayLight(std::string_view number);
    /// Takes the day of cell `item` as the start or the end of the range and closes the picker.
    void ChangeTimeButtonDown(int item);
    /// Shows both ends of the range; the album keeps its own copy.
    void intStartTimeAndEndTime(DateTime startTime, DateTime EndTime);
    void leftbuttondown();
    void rightbuttondown();
    void Moreleftbuttondown();
    void Morerightbuttondown();

    /// The range text of six numbers: start year, month, day, end year, month, day.
    static std::string rangeText(const std::vector<int>& ranges);

private:
    void showRange();
    void show(MonthGrid::Month month);
};

} // namespace purrnal
