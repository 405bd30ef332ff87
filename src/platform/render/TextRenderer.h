#pragma once

#include "platform/scene/Vector.h"
#include "platform/ui/Text.h"

#include <cairo.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

typedef struct _PangoFontMap PangoFontMap;
typedef struct _PangoContext PangoContext;
typedef struct _PangoLayout PangoLayout;

namespace purrnal {

/// What to lay out: the runs of a label, an input method's composition (drawn underlined after the
/// text), the style at its final pixel size and the box in pixels. A box side of 0 means "as large as
/// the text": no wrapping across it and no clipping.
struct TextRequest {
    std::vector<TextSpan> spans;
    std::string composition;
    Color color;
    float fontPixels = 32;
    bool bold = false;
    bool wrap = true;
    Align horizontal = Align::Center;
    Align vertical = Align::Center;
    Vec2 box;
    /// An input field's caret, as a byte offset into the (single) span's text: the composition is drawn
    /// there, and where the caret would fall outside the box the text scrolls until it shows. Unset for
    /// a label: the caret then stands after the last character.
    std::optional<size_t> caret = std::nullopt;
    /// An input field's selection, [start, end) byte offsets into the same text, drawn highlighted.
    size_t selectionStart = 0;
    size_t selectionEnd = 0;
};

/// Frees a Cairo surface made by the text renderer.
struct TextSurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};

/// A laid-out text drawn into a premultiplied ARGB32 surface. Positions are pixels from the top left of
/// the box; `surface` covers only the part of the box the text inks (null when nothing shows).
struct TextRaster {
    std::unique_ptr<cairo_surface_t, TextSurfaceDeleter> surface;
    Vec2 offset;
    /// The box that was used: the request's, with 0 sides replaced by the text's extent.
    Vec2 box;
    /// Where a caret after the last character (composition included) stands: top and height.
    Vec2 caretTop;
    float caretHeight = 0;
};

/// Lays text out with Pango and draws it with Cairo in "Noto Sans CJK SC" (emoji from "Noto Color
/// Emoji"), wrapping by words and, inside Chinese runs, by characters. Owns its own font map, so fonts
/// load on the first layout. Main thread only; one renderer serves the whole run.
class TextRenderer {
public:
    TextRenderer();
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    /// Lays the request out and draws it; the caller owns the result.
    TextRaster render(const TextRequest& request);
    /// How many glyphs of the request's text no installed font has (drawn as boxes).
    int unknownGlyphs(const TextRequest& request);
    /// Layouts made so far (render and unknownGlyphs each make one).
    size_t layoutCount() const { return m_layouts; }
    /// Starts loading the fonts (the regular and the bold face) on a helper thread and returns at once, so
    /// the first labels of a start find them loaded. render and unknownGlyphs wait for the helper to end
    /// first: the renderer is never used by two threads at once. Calls after the first do nothing.
    void warmUp();

    /// The Pango markup of the runs and the composition; every text is escaped, so nothing a user typed
    /// is read as markup.
    static std::string markup(const std::vector<TextSpan>& spans, std::string_view composition);
    /// The Pango markup of an input field's text with its selection highlighted and the composition at
    /// the caret; the text is escaped.
    static std::string fieldMarkup(std::string_view text, size_t caret, size_t selectionStart,
                                   size_t selectionEnd, std::string_view composition);

private:
    struct LayoutDeleter {
        void operator()(PangoLayout* layout) const;
    };
    std::unique_ptr<PangoLayout, LayoutDeleter> layout(const TextRequest& request);
    void awaitWarmUp();

    PangoFontMap* m_fontMap;
    PangoContext* m_context;
    size_t m_layouts = 0;
    std::jthread m_warmUp;
    bool m_warmedUp = false;
};

} // namespace purrnal
