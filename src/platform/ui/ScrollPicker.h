#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/Notify.h"

#include <functional>
#include <string>
#include <vector>

namespace purrnal {

/// A vertical wheel of cells of which one is selected (like a minute picker). `scrollOffset` follows
/// the selection smoothly for drawing; `onSelectionChanged` fires only when the selection really changes.
class ScrollPicker : public Cloneable<ScrollPicker> {
public:
    std::function<void(int)> onSelectionChanged;
    /// Height of one cell in canvas units.
    float cellHeight = 80;
    bool interactable = true;

    const std::vector<std::string>& cells() const { return m_cells; }
    /// Replaces the cells; the selection is clamped into the new range without notifying.
    void setCells(std::vector<std::string> cells);
    int selectedIndex() const { return m_selected; }
    /// Selects a cell (clamped); fires onSelectionChanged when asked and it changed.
    void select(int index, Notify notify = Notify::Yes);
    void previous() { select(m_selected - 1); }
    void next() { select(m_selected + 1); }

    /// The scroll position in cells (fractional while it glides); drawn by the renderer.
    float scrollOffset() const { return m_offset; }
    /// Moves the wheel by a drag of `cells` cells, selecting the nearest cell.
    void dragBy(float cells);
    /// Glides the scroll position toward the selection; call once a frame.
    void settle(float deltaTime);

private:
    std::vector<std::string> m_cells;
    int m_selected = 0;
    float m_offset = 0;
};

} // namespace purrnal
