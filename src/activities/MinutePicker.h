#pragma once

#include "platform/scene/Behaviour.h"

namespace purrnal {

class ScrollPicker;

/// The minutes wheel of the activity panel, on a node with a ScrollPicker: 45 cells " 1分钟" … " 45分钟",
/// cell 0 selected at first. Whenever the selection really changes to cell i (a drag, the buttons or
/// selectCell) it sets `newTime` of the HappyCatControl on `jiaoben` to i + 1.
class MinutePicker : public Cloneable<MinutePicker, Behaviour> {
public:
    static constexpr int kCells = 45;

    /// The node of the panel whose minutes this picker sets.
    NodeRef jiaoben;

    /// Selects cell `index`; the cell already selected or an index outside 0..44 changes nothing.
    void selectCell(int index);
    void previous();
    void next();
    /// The selected cell, 0..44.
    int selectedCell() const;

    void visitRefs(const RefVisitor& visit) override { visit(jiaoben); }
    void awake() override;
    void update() override;

private:
    ScrollPicker* picker() const;
    void selectionChanged(int cell);
};

} // namespace purrnal
