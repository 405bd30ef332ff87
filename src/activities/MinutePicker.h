#pragma once

#include "platform/scene/Behaviour.h"

#include <string>
#include <vector>

namespace purrnal {

class ScrollPicker;

/// The minutes wheel of the activity panel, on a node with a ScrollPicker whose cells are cellLabels()
/// (" 1分钟" … " 45分钟", cell 0 selected at first) and whose selection changes reach selectionChanged():
/// whenever the selection really changes to cell i (a drag, the buttons or selectCell) it sets `newTime`
/// of the HappyCatControl on `jiaoben` to i + 1. The scene builder does that wiring, so the wheel works
/// before it is first shown.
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

    /// The cells' labels, for the ScrollPicker of the node.
    static std::vector<std::string> cellLabels();
    /// The ScrollPicker's selection changed to `cell`.
    void selectionChanged(int cell);

    void visitRefs(const RefVisitor& visit) override { visit(jiaoben); }
    void update() override;

private:
    ScrollPicker* picker() const;
};

} // namespace purrnal
