#pragma once

#include "calendar/MonthGrid.h"
#include "platform/scene/Behaviour.h"

#include <vector>

namespace purrnal {

/// The calendar of the settings page: one month whose days are tinted by how many cats were recorded
/// on them, the tapped day's log, and one sentence over the whole journal. It redraws its summary after
/// every new cat. Its scene fields are filled by the scene builder.
class CalendarControl : public Cloneable<CalendarControl, Behaviour> {
public:
    // --- Scene fields -----------------------------------------------------------------------------------
    /// The day cells, seven a row, Monday first (see MonthGrid).
    std::vector<NodeRef> dateItem;
    NodeRef downText;
    NodeRef nowDateText;
    NodeRef TotalText;
    /// Tint per density class.
    std::vector<float> audiosRange = MonthGrid::defaultTints();
    /// The day numbers' colour on a faint cell, and on a cell glowing at least `glowFrom`.
    Color dayText{1, 1, 1, 1};
    Color dayTextOnGlow{0, 0, 0, 1};
    float glowFrom = 0.42f;

    // --- State ------------------------------------------------------------------------------------------
    int nowyear = 1970;
    int nowmonth = 1;

    // --- Operations -------------------------------------------------------------------------------------
    /// Shows `month` of `year`, clearing the tapped day's detail.
    void changecalendar(int year, int month);
    /// Rewrites the summary from the journal's counters and returns to today's month.
    void reFreshTotal();
    void leftbuttondown();
    void rightbuttondown();
    void Moreleftbuttondown();
    void Morerightbuttondown();
    /// Marks the tapped day cell and shows its log.
    void ItemButtonDown(Node& item);
    /// Shows the detail again so that its layout is rebuilt.
    void fresh();

    void start() override;
    void update() override;

private:
    void show(MonthGrid::Month month);
    /// Draws the month shown and keeps every day number readable on its tint.
    void drawGrid();
    DateTime today() const;

    // The day the grid last marked as today, so that a page left open past midnight moves the mark.
    DateTime m_drawnToday;
};

} // namespace purrnal
