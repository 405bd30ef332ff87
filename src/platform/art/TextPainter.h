#pragma once

#include <cairo.h>

#include <string_view>

typedef struct _PangoFontMap PangoFontMap;
typedef struct _PangoContext PangoContext;

namespace purrnal {

/// How a line of text is set: size in user units of the target, colours as 0..1 RGB, an optional
/// outline drawn under the fill, and a width the text is shrunk to fit (0 = any width).
struct TextStyle {
    double size = 32;
    double red = 0.18, green = 0.11, blue = 0.125;
    bool bold = true;
    double outlineWidth = 0;
    double outlineRed = 1, outlineGreen = 1, outlineBlue = 1;
    double maxWidth = 0;
};

/// Sets Chinese and Latin text with Pango (Noto Sans CJK) into Cairo drawings. Owns its own font map and
/// context, so nothing is shared with other users of Pango; made by the picture catalogue on first text use
/// and kept for its life. Main thread only.
class TextPainter {
public:
    TextPainter();
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    /// Draws one line of UTF-8 `text` centred on (cx, cy) in the current user space of `cr`; returns the
    /// width it took there. `cr` keeps its state.
    double drawCentred(cairo_t* cr, std::string_view text, double cx, double cy, const TextStyle& style);

private:
    PangoFontMap* m_fontMap = nullptr;
    PangoContext* m_context = nullptr;
};

} // namespace purrnal
