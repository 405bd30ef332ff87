/*
 * Stores a label's text and layout settings and splits marked-up text into coloured spans. The
 * setters raise m_revision, by which a change can be noticed without comparing the fields. spans()
 * parses afresh on each call and, with rich text off, returns the raw text as one uncoloured span.
 */
#include "platform/ui/Text.h"

#include <charconv>

namespace purrnal {

void Text::setText(std::string text) {
    // Setting the same text again leaves the revision alone; the other setters raise it
    // regardless.
    if (text == m_text)
        return;
    m_text = std::move(text);
    ++m_revision;
}

void Text::setFontSize(float size) {
    m_fontSize = size;
    ++m_revision;
}

void Text::setAlignment(Align horizontal, Align vertical) {
    m_horizontal = horizontal;
    m_vertical = vertical;
    ++m_revision;
}

void Text::setWrap(bool wrap) {
    m_wrap = wrap;
    ++m_revision;
}

void Text::setBold(bool bold) {
    m_bold = bold;
    ++m_revision;
}

void Text::setRichText(bool rich) {
    m_richText = rich;
    ++m_revision;
}

std::vector<TextSpan> Text::spans() const {
    if (!m_richText)
        return {{m_text, std::nullopt}};
    return parseRichText(m_text);
}

namespace {

std::optional<Color> parseHexColour(std::string_view hex) {
    if (hex.size() != 6)
        return std::nullopt;
    unsigned value = 0;
    auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
    // Parsing stops without an error at the first character that is no hex digit, so "12g456" is
    // caught only by the end check.
    if (error != std::errc{} || end != hex.data() + hex.size())
        return std::nullopt;
    return Color::rgb8(static_cast<int>(value >> 16 & 0xff), static_cast<int>(value >> 8 & 0xff),
                       static_cast<int>(value & 0xff));
}

void appendPlain(std::vector<TextSpan>& spans, std::string_view text) {
    if (text.empty())
        return;
    // Joining neighbours keeps a rejected tag, which arrives in pieces, within one plain span.
    if (!spans.empty() && !spans.back().color)
        spans.back().text += text;
    else
        spans.push_back({std::string(text), std::nullopt});
}

} // namespace

std::vector<TextSpan> parseRichText(std::string_view text) {
    constexpr std::string_view open = "<color=#";
    constexpr std::string_view close = "</color>";
    std::vector<TextSpan> spans;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t start = text.find(open, pos);
        if (start == std::string_view::npos)
            break;
        // Where the '>' must stand, right after six digits.
        size_t tagEnd = start + open.size() + 6;
        size_t closeAt = tagEnd < text.size() ? text.find(close, tagEnd + 1) : std::string_view::npos;
        auto colour = tagEnd < text.size() && text[tagEnd] == '>'
                          ? parseHexColour(text.substr(start + open.size(), 6))
                          : std::nullopt;
        if (!colour || closeAt == std::string_view::npos) {
            // Only the text up to and including the '<' is passed on, so a valid tag starting
            // inside the rejected one is still found.
            appendPlain(spans, text.substr(pos, start + 1 - pos));
            pos = start + 1;
            continue;
        }
        appendPlain(spans, text.substr(pos, start - pos));
        // Tags do not nest: the first closing tag ends the span, and an opening tag inside it
        // stays as text.
        spans.push_back({std::string(text.substr(tagEnd + 1, closeAt - tagEnd - 1)), colour});
        pos = closeAt + close.size();
    }
    appendPlain(spans, text.substr(pos));
    if (spans.empty())
        spans.push_back({"", std::nullopt});
    return spans;
}

} // namespace purrnal
