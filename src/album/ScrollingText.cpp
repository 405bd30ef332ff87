/*
 * Cuts a text into lines by estimated character widths and hands the label only the lines in view,
 * joined by newlines. setText wraps and draws; on each frame update turns a vertical drag into a
 * line number, and scrollTo clamps it and draws again if it changed. The lines are byte ranges
 * into m_text, so text and ranges have to change together, as they do in setText. Box width and
 * font size are read when the text is set, so a later change of either does not wrap it anew.
 */
#include "album/ScrollingText.h"

#include "album/PageDragGuard.h"
#include "platform/device/DeviceInput.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

#include <algorithm>
#include <cmath>

namespace purrnal {

namespace {

// The diary's CJK font draws a line about 1.7 font sizes high and a wide character a little more than one
// font size wide (measured on its screenshots). The wrap estimate leans wide, so that the label never has to
// wrap a line again and push the last one out of the box.
constexpr float kLineSpacing = 1.72f;

float charWidth(char32_t c) {
    // In a box 160 units wide at font size 16 a line holds 10 font sizes: nine wide characters
    // (9.72) or sixteen narrow ones (9.92).
    return c >= 0x2E80 ? 1.08f : 0.62f;
}

// Decodes one UTF-8 character at `i`, moving `i` past it; a broken byte counts as one narrow character.
char32_t nextChar(const std::string& s, size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    size_t length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
    // A sequence cut off by the end of the string is taken as one byte, which keeps the loop below
    // inside `s`.
    if (i + length > s.size())
        length = 1;
    // The mask drops the length bits of the first byte: for E4 B8 AD it leaves 4, and the two
    // following bytes bring that to 0x4E2D.
    char32_t c = length == 1 ? b : b & (0x7F >> length);
    for (size_t k = 1; k < length; ++k)
        c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += length;
    return c;
}

} // namespace

float ScrollingText::lineHeight() const {
    auto* label = node().get<Text>();
    return (label ? label->fontSize() : 16) * kLineSpacing;
}

int ScrollingText::visibleLines() const {
    auto* rect = node().get<UiRect>();
    if (!rect)
        return 1;
    return std::max(1, static_cast<int>(rect->size().y / lineHeight()));
}

void ScrollingText::setText(std::string text) {
    m_text = std::move(text);
    // Position and drag belong to the old text; they are reset before show() reads m_first against
    // the new lines.
    m_first = 0;
    m_dragging = false;
    wrapLines();
    show();
}

void ScrollingText::setTextOf(const NodeRef& ref, std::string text) {
    Node* node = ref.get();
    if (!node)
        return;
    // The view is asked first because its node carries a Text too: a label set directly would lose
    // its text to m_text at the next scroll.
    if (auto* view = node->get<ScrollingText>())
        view->setText(std::move(text));
    else if (auto* label = node->get<Text>())
        label->setText(std::move(text));
}

void ScrollingText::wrapLines() {
    m_lines.clear();
    auto* rect = node().get<UiRect>();
    auto* label = node().get<Text>();
    const float fontSize = label ? label->fontSize() : 16;
    const float maxEms = std::max(1.f, (rect ? rect->size().x : 300) / fontSize);
    size_t start = 0;
    float ems = 0;
    for (size_t i = 0; i < m_text.size();) {
        const size_t at = i;
        const char32_t c = nextChar(m_text, i);
        if (c == '\n') {
            m_lines.emplace_back(start, at);
            start = i;
            ems = 0;
            continue;
        }
        const float w = charWidth(c);
        // The character that does not fit opens the next line. Without `at > start`, one wider
        // than the whole box would leave an empty line before it.
        if (ems + w > maxEms && at > start) {
            m_lines.emplace_back(start, at);
            start = at;
            ems = 0;
        }
        ems += w;
    }
    // The rest is added even when empty, so an empty text still has one line.
    m_lines.emplace_back(start, m_text.size());
}

void ScrollingText::scrollTo(int line) {
    const int last = std::max(0, lineCount() - visibleLines());
    const int first = std::clamp(line, 0, last);
    if (first == m_first)
        return;
    m_first = first;
    show();
}

void ScrollingText::show() {
    const int visible = visibleLines();
    const int end = std::min(lineCount(), m_first + visible);
    std::string shown;
    for (int k = m_first; k < end; ++k) {
        const auto [from, to] = m_lines[static_cast<size_t>(k)];
        if (k > m_first)
            shown += '\n';
        shown.append(m_text, from, to - from);
    }
    if (auto* label = node().get<Text>())
        label->setText(std::move(shown));

    Node* bar = node().child("ScrollBar");
    if (!bar)
        return;
    const bool scrolls = lineCount() > visible;
    bar->setActive(scrolls);
    auto* rect = node().get<UiRect>();
    auto* barRect = bar->get<UiRect>();
    if (!scrolls || !rect || !barRect)
        return;
    const float track = rect->size().y;
    // With a track of 200 and 5 of 20 lines visible the bar is 50 long; very long texts stop at
    // 24.
    const float length =
        std::max(24.f, track * static_cast<float>(visible) / static_cast<float>(lineCount()));
    const int last = std::max(1, lineCount() - visible);
    const float fraction = static_cast<float>(m_first) / static_cast<float>(last);
    barRect->setSize({barRect->size().x, length});
    Vec3 p = bar->localPosition();
    // The bar is placed by its centre, from the top down: in that example from 75 at the first
    // line to -75 at the last.
    bar->setLocalPosition({p.x, track / 2 - length / 2 - fraction * (track - length), p.z});
}

void ScrollingText::update() {
    const DeviceState& device = service<DeviceInput>().state();
    const Vec2 point = PageDragGuard::pointerOn(node(), device);
    if (PageDragGuard::pressedOn(node(), device)) {
        m_dragging = true;
        m_dragStartY = point.y;
        m_dragStartLine = m_first;
    }
    if (m_dragging && device.mouseButton(0)) {
        // The lines follow the finger: pulling up brings the later lines in.
        const float lines = (point.y - m_dragStartY) / lineHeight();
        // Counting from the line where the drag began, not from the previous frame, keeps rounding
        // errors from adding up.
        scrollTo(m_dragStartLine + static_cast<int>(std::lround(lines)));
    }
    if (!device.mouseButton(0))
        m_dragging = false;
}

} // namespace purrnal
