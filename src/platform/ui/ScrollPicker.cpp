/*
 * Keeps a whole-number selection and a fractional wheel position in step: a drag moves the
 * position and selects the nearest cell, while select() moves only the selection and leaves
 * settle() to bring the wheel after it.
 */
#include "platform/ui/ScrollPicker.h"

#include <algorithm>
#include <cmath>

namespace purrnal {

void ScrollPicker::setCells(std::vector<std::string> cells) {
    m_cells = std::move(cells);
    int last = std::max(0, static_cast<int>(m_cells.size()) - 1);
    m_selected = std::clamp(m_selected, 0, last);
    m_offset = std::clamp(m_offset, 0.f, static_cast<float>(last));
}

void ScrollPicker::select(int index, Notify notify) {
    if (m_cells.empty())
        return;
    int next = std::clamp(index, 0, static_cast<int>(m_cells.size()) - 1);
    if (next == m_selected)
        return;
    m_selected = next;
    if (notify == Notify::Yes && onSelectionChanged)
        onSelectionChanged(m_selected);
}

void ScrollPicker::dragBy(float cells) {
    if (m_cells.empty())
        return;
    float last = static_cast<float>(m_cells.size() - 1);
    m_offset = std::clamp(m_offset + cells, 0.f, last);
    // Fractions stay in m_offset, so small drags add up: 1.4 plus 0.2 selects cell 2.
    select(static_cast<int>(std::lround(m_offset)));
}

void ScrollPicker::settle(float deltaTime) {
    float target = static_cast<float>(m_selected);
    // Capped at 1 so that a long frame lands on the target instead of overshooting.
    float step = std::min(1.f, deltaTime * 12.f);
    m_offset += (target - m_offset) * step;
    if (std::fabs(target - m_offset) < 0.001f)
        m_offset = target;
}

} // namespace purrnal
