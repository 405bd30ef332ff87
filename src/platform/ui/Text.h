#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Vector.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace purrnal {

enum class Align { Start, Center, End };

/// A run of a rich label: its text and, when the markup gave one, its colour.
struct TextSpan {
    std::string text;
    std::optional<Color> color;
    friend bool operator==(const TextSpan&, const TextSpan&) = default;
};

/// A text label laid out inside its node's UiRect. Text is plain by default: only a label that opts in
/// with `richText` reads the small markup `<color=#RRGGBB>…</color>`; text a user typed stays plain.
class Text : public Cloneable<Text> {
public:
    Text() = default;
    explicit Text(std::string text) : m_text(std::move(text)) {}

    const std::string& text() const { return m_text; }
    void setText(std::string text);

    float fontSize() const { return m_fontSize; }
    void setFontSize(float size);
    Color color() const { return m_color; }
    void setColor(Color color) { m_color = color; }
    Align horizontal() const { return m_horizontal; }
    Align vertical() const { return m_vertical; }
    void setAlignment(Align horizontal, Align vertical);
    bool wrap() const { return m_wrap; }
    void setWrap(bool wrap);
    bool bold() const { return m_bold; }
    void setBold(bool bold);
    bool richText() const { return m_richText; }
    void setRichText(bool rich);

    bool enabled = true;
    bool pointerTarget = false;

    /// The runs to draw: one plain run, or the parsed markup when `richText` is on.
    std::vector<TextSpan> spans() const;
    /// Grows on every change that needs a new layout (text, size, wrap, alignment, weight, markup).
    unsigned revision() const { return m_revision; }

private:
    std::string m_text;
    float m_fontSize = 32;
    Color m_color{0.2f, 0.13f, 0.1f, 1};
    Align m_horizontal = Align::Center;
    Align m_vertical = Align::Center;
    bool m_wrap = true;
    bool m_bold = false;
    bool m_richText = false;
    unsigned m_revision = 0;
};

/// Splits `<color=#RRGGBB>…</color>` markup into runs; anything that is not well-formed markup is kept as
/// literal text. Tags do not nest.
std::vector<TextSpan> parseRichText(std::string_view text);

} // namespace purrnal
