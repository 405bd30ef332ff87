/*
 * Draws a string centred on a point of a Cairo context, shrunk to a maximum width if need be and
 * outlined if asked. The constructor makes a font map and context of the painter's own, which
 * every draw reuses, while layout and font description live for one call. Text is measured first,
 * since both the shrink factor and the starting point come from its extents.
 */
#include "platform/art/TextPainter.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cassert>

namespace purrnal {

TextPainter::TextPainter() {
    m_fontMap = pango_cairo_font_map_new();
    m_context = pango_font_map_create_context(m_fontMap);
    assert(m_fontMap && m_context && "TextPainter: Pango could not make a font map");
    // Unhinted outlines scale smoothly with the pictures and look the same at every size.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(m_context, options);
    cairo_font_options_destroy(options);
}

TextPainter::~TextPainter() {
    g_object_unref(m_context);
    g_object_unref(m_fontMap);
}

double TextPainter::drawCentred(cairo_t* cr, std::string_view text, double cx, double cy,
                                const TextStyle& style) {
    cairo_save(cr);
    // Takes over the target's current transformation, so it must come before the layout is
    // measured.
    pango_cairo_update_context(cr, m_context);
    PangoLayout* layout = pango_layout_new(m_context);
    PangoFontDescription* font = pango_font_description_from_string("Noto Sans CJK SC");
    pango_font_description_set_weight(font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // Absolute, so the size is in the context's user units and not in points.
    pango_font_description_set_absolute_size(font, style.size * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));

    PangoRectangle ink;
    PangoRectangle logical;
    pango_layout_get_extents(layout, &ink, &logical);
    double width = static_cast<double>(logical.width) / PANGO_SCALE;
    double scale = 1;
    // Only ever shrinks; a maxWidth of 0 sets no limit. Text 200 wide with maxWidth 100 gets scale
    // 0.5.
    if (style.maxWidth > 0 && width > style.maxWidth)
        scale = style.maxWidth / width;
    // Centre on the ink's vertical middle, so CJK text with its tall line box sits where it is asked to.
    double inkMiddle = (ink.y + ink.height / 2.0) / PANGO_SCALE;
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, scale, scale);
    cairo_move_to(cr, -width / 2, -inkMiddle);
    if (style.outlineWidth > 0) {
        pango_cairo_layout_path(cr, layout);
        cairo_set_source_rgb(cr, style.outlineRed, style.outlineGreen, style.outlineBlue);
        // Doubled because the fill covers the inner half of the stroke, and divided by scale so
        // shrinking leaves the outline's width alone: 3 at scale 0.5 gives 12, drawn as 6, with 3
        // showing outside.
        cairo_set_line_width(cr, style.outlineWidth * 2 / scale);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        // Stroking cleared the path and its current point, which the fill starts from.
        cairo_move_to(cr, -width / 2, -inkMiddle);
    }
    cairo_set_source_rgb(cr, style.red, style.green, style.blue);
    pango_cairo_show_layout(cr, layout);

    pango_font_description_free(font);
    g_object_unref(layout);
    cairo_restore(cr);
    // The logical width after shrinking, without the outline.
    return width * scale;
}

} // namespace purrnal
