#pragma once

#include "platform/scene/Behaviour.h"

#include <string>
#include <utility>
#include <vector>

namespace purrnal {

/// A text view for texts longer than its box: it shows the lines that fit and scrolls them with a
/// vertical drag inside the box. It needs a Text and a UiRect on its node; an optional child "ScrollBar"
/// shows where the view stands. Only the visible lines are handed to the label, so a story of any length
/// shows as fast as a short one.
class ScrollingText : public Cloneable<ScrollingText, Behaviour> {
public:
    /// Replaces the text and scrolls back to its first line.
    void setText(std::string text);
    const std::string& text() const { return m_text; }
    /// The first line shown, 0-based, among lineCount() wrapped lines.
    int firstLine() const { return m_first; }
    int lineCount() const { return static_cast<int>(m_lines.size()); }
    /// How many lines fit into the box.
    int visibleLines() const;
    /// Scrolls so that `line` is the first shown (clamped to the text).
    void scrollTo(int line);

    /// Sets the text of a node that is either a scrolling view or a plain label.
    static void setTextOf(const NodeRef& node, std::string text);

    void update() override;

private:
    float lineHeight() const;
    void wrapLines();
    void show();

    std::string m_text;
    /// Byte ranges of the wrapped lines in m_text.
    std::vector<std::pair<size_t, size_t>> m_lines;
    int m_first = 0;
    bool m_dragging = false;
    float m_dragStartY = 0;
    int m_dragStartLine = 0;
};

} // namespace purrnal
