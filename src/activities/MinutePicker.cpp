/*
 * Links the minutes wheel to the panel: each frame lets the wheel settle, the buttons step the
 * selection by one cell, and a change of selection is written to the panel as minutes.
 */
#include "activities/MinutePicker.h"

#include "activities/HappyCatControl.h"
#include "platform/time/FrameClock.h"
#include "platform/ui/ScrollPicker.h"

namespace purrnal {

ScrollPicker* MinutePicker::picker() const {
    return node().get<ScrollPicker>();
}

std::vector<std::string> MinutePicker::cellLabels() {
    std::vector<std::string> cells;
    for (int i = 1; i <= kCells; ++i) {
        std::string cell = " ";
        cell += std::to_string(i);
        cell += "分钟";
        cells.push_back(std::move(cell));
    }
    return cells;
}

void MinutePicker::update() {
    if (ScrollPicker* wheel = picker())
        wheel->settle(service<FrameClock>().deltaTime());
}

// The range check also stops the buttons at the ends: previous() at cell 0 asks for -1 and next()
// at cell 44 for 45, and both are dropped.
void MinutePicker::selectCell(int index) {
    if (ScrollPicker* wheel = picker(); wheel && index >= 0 && index < kCells)
        wheel->select(index);
}

void MinutePicker::previous() {
    selectCell(selectedCell() - 1);
}

void MinutePicker::next() {
    selectCell(selectedCell() + 1);
}

int MinutePicker::selectedCell() const {
    ScrollPicker* wheel = picker();
    return wheel ? wheel->selectedIndex() : 0;
}

void MinutePicker::selectionChanged(int cell) {
    if (Node* panel = jiaoben.get())
        if (auto* control = panel->get<HappyCatControl>())
            control->newTime = cell + 1;
}

} // namespace purrnal
