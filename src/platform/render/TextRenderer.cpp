#include "platform/render/TextRenderer.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <system_error>

// Fontconfig parses its configuration once per process and keeps some of it where the leak checker
// cannot see a pointer to it; those blocks are not ours to free. Only sanitizer builds read this.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

namespace purrnal {

namespace {

// Emoji come from "Noto Color Emoji" through the font fallback. Naming it here would be worse: Pango
// then takes digits and spaces next to it for emoji too and draws them a whole emoji wide.
constexpr const char* fontFamilies = "Noto Sans CJK SC";

std::string escaped(std::string_view text) {
    // Invalid UTF-8 (a broken paste) shows as replacement characters instead of blanking the label.
    gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
    gchar* escapedText = g_markup_escape_text(valid, -1);
    std::string result(escapedText);
    g_free(escapedText);
    g_free(valid);
    return result;
}

std::string hexColour(Color c) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%06X", static_cast<unsigned>(c.rgb24()));
    return buffer;
}

float alignFactor(Align a) {
    return a == Align::Start ? 0.f : a == Align::Center ? 0.5f : 1.f;
}

} // namespace

void TextRenderer::LayoutDeleter::operator()(PangoLayout* layout) const {
    g_object_unref(layout);
}

TextRenderer::TextRenderer()
    : m_fontMap(pango_cairo_font_map_new()), m_context(pango_font_map_create_context(m_fontMap)) {
    // Grey antialiasing (textures may be turned) and unhinted metrics, so a label lays out the same at
    // every size and position.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(m_context, options);
    cairo_font_options_destroy(options);
}

TextRenderer::~TextRenderer() {
    awaitWarmUp();
    g_object_unref(m_context);
    g_object_unref(m_fontMap);
}

std::string TextRenderer::markup(const std::vector<TextSpan>& spans, std::string_view composition) {
    std::string result;
    for (const TextSpan& span : spans) {
        if (span.color)
            result += "<span foreground=\"" + hexColour(*span.color) + "\">" + escaped(span.text) + "</span>";
        else
            result += escaped(span.text);
    }
    if (!composition.empty())
        result += "<u>" + escaped(composition) + "</u>";
    return result;
}

std::string TextRenderer::fieldMarkup(std::string_view text, size_t caret, size_t selectionStart,
                                      size_t selectionEnd, std::string_view composition) {
    caret = std::min(caret, text.size());
    selectionEnd = std::min(selectionEnd, text.size());
    selectionStart = std::min(selectionStart, selectionEnd);
    // Pieces cut at the caret and at the selection's ends, each escaped on its own.
    std::string result;
    auto piece = [&](size_t from, size_t to) {
        if (from >= to)
            return;
        std::string part = escaped(std::string(text.substr(from, to - from)));
        bool selected = from >= selectionStart && to <= selectionEnd && selectionStart < selectionEnd;
        result += selected ? "<span background=\"#F6C7A8\">" + part + "</span>" : part;
    };
    std::vector<size_t> cuts = {0, selectionStart, selectionEnd, caret, text.size()};
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    for (size_t i = 0; i < cuts.size(); ++i) {
        if (cuts[i] == caret && !composition.empty())
            result += "<u>" + escaped(std::string(composition)) + "</u>";
        if (i + 1 < cuts.size())
            piece(cuts[i], cuts[i + 1]);
    }
    return result;
}

void TextRenderer::warmUp() {
    if (m_warmedUp)
        return;
    m_warmedUp = true;
    auto warmUp = [context = m_context] {
        for (PangoWeight weight : {PANGO_WEIGHT_NORMAL, PANGO_WEIGHT_BOLD}) {
            PangoLayout* l = pango_layout_new(context);
            PangoFontDescription* font = pango_font_description_from_string(fontFamilies);
            pango_font_description_set_absolute_size(font, 32 * PANGO_SCALE);
            pango_font_description_set_weight(font, weight);
            pango_layout_set_font_description(l, font);
            pango_font_description_free(font);
            pango_layout_set_text(l, "字 Aa", -1);
            PangoRectangle ink;
            pango_layout_get_pixel_extents(l, &ink, nullptr);
            g_object_unref(l);
        }
    };
    // Without a thread the fonts load on the first layout, as they would without a warm-up.
    try {
        m_warmUp = std::jthread(warmUp);
    } catch (const std::system_error&) {
    }
}

void TextRenderer::awaitWarmUp() {
    if (m_warmUp.joinable())
        m_warmUp.join();
}

std::unique_ptr<PangoLayout, TextRenderer::LayoutDeleter> TextRenderer::layout(const TextRequest& request) {
    awaitWarmUp();
    ++m_layouts;
    std::unique_ptr<PangoLayout, LayoutDeleter> result(pango_layout_new(m_context));
    PangoLayout* l = result.get();
    PangoFontDescription* font = pango_font_description_from_string(fontFamilies);
    pango_font_description_set_absolute_size(font, std::max(1.f, request.fontPixels) * PANGO_SCALE);
    pango_font_description_set_weight(font, request.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(l, font);
    pango_font_description_free(font);
    std::string text =
        request.caret
            ? fieldMarkup(request.spans.empty() ? std::string_view() : request.spans.front().text,
                          *request.caret, request.selectionStart, request.selectionEnd, request.composition)
            : markup(request.spans, request.composition);
    // An empty line has no font to measure: a zero-width space gives the caret its proper height.
    if (text.empty())
        text = "\u200B";
    pango_layout_set_markup(l, text.c_str(), static_cast<int>(text.size()));
    if (request.wrap && request.box.x > 0) {
        pango_layout_set_width(l, static_cast<int>(request.box.x * PANGO_SCALE));
        pango_layout_set_wrap(l, PANGO_WRAP_WORD_CHAR);
    }
    PangoAlignment alignment = request.horizontal == Align::Start    ? PANGO_ALIGN_LEFT
                               : request.horizontal == Align::Center ? PANGO_ALIGN_CENTER
                                                                     : PANGO_ALIGN_RIGHT;
    pango_layout_set_alignment(l, alignment);
    return result;
}

int TextRenderer::unknownGlyphs(const TextRequest& request) {
    auto l = layout(request);
    return pango_layout_get_unknown_glyphs_count(l.get());
}

TextRaster TextRenderer::render(const TextRequest& request) {
    auto owned = layout(request);
    PangoLayout* l = owned.get();
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(l, &ink, &logical);

    TextRaster raster;
    bool clipX = request.box.x > 0, clipY = request.box.y > 0;
    raster.box = {clipX ? request.box.x : static_cast<float>(logical.width),
                  clipY ? request.box.y : static_cast<float>(logical.height)};
    // A wrapped layout aligns its lines inside its own width; an unwrapped one is placed as a block.
    bool hasWidth = pango_layout_get_width(l) >= 0;
    float ox = hasWidth
                   ? 0.f
                   : (raster.box.x - static_cast<float>(logical.width)) * alignFactor(request.horizontal) -
                         static_cast<float>(logical.x);
    float oy = (raster.box.y - static_cast<float>(logical.height)) * alignFactor(request.vertical) -
               static_cast<float>(logical.y);
    ox = std::round(ox), oy = std::round(oy);

    PangoRectangle caret;
    std::string_view shown = pango_layout_get_text(l);
    int end = shown == "\u200B" ? 0 : static_cast<int>(shown.size());
    if (request.caret && end > 0)
        end = static_cast<int>(std::min(shown.size(), *request.caret + request.composition.size()));
    pango_layout_get_cursor_pos(l, end, &caret, nullptr);
    if (request.caret && clipY) {
        // A field scrolls to its caret: the line with the caret stays inside the box.
        const float top = oy + static_cast<float>(caret.y) / PANGO_SCALE;
        const float bottom = top + static_cast<float>(caret.height) / PANGO_SCALE;
        if (bottom > raster.box.y)
            oy -= std::ceil(bottom - raster.box.y);
        else if (top < 0)
            oy -= std::floor(top);
    }
    raster.caretTop = {ox + static_cast<float>(caret.x) / PANGO_SCALE,
                       oy + static_cast<float>(caret.y) / PANGO_SCALE};
    raster.caretHeight = static_cast<float>(caret.height) / PANGO_SCALE;

    if (ink.width <= 0 || ink.height <= 0)
        return raster;
    float left = ox + static_cast<float>(std::min(ink.x, logical.x));
    float top = oy + static_cast<float>(std::min(ink.y, logical.y));
    float right = ox + static_cast<float>(std::max(ink.x + ink.width, logical.x + logical.width));
    float bottom = oy + static_cast<float>(std::max(ink.y + ink.height, logical.y + logical.height));
    // Text that overflows its box is cut at the box.
    if (clipX)
        left = std::max(left, 0.f), right = std::min(right, raster.box.x);
    if (clipY)
        top = std::max(top, 0.f), bottom = std::min(bottom, raster.box.y);
    int x0 = static_cast<int>(std::floor(left)), y0 = static_cast<int>(std::floor(top));
    int w = static_cast<int>(std::ceil(right)) - x0, h = static_cast<int>(std::ceil(bottom)) - y0;
    if (w <= 0 || h <= 0)
        return raster;

    raster.surface.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
    raster.offset = {static_cast<float>(x0), static_cast<float>(y0)};
    cairo_t* cr = cairo_create(raster.surface.get());
    cairo_translate(cr, ox - static_cast<float>(x0), oy - static_cast<float>(y0));
    cairo_set_source_rgb(cr, request.color.r, request.color.g, request.color.b);
    pango_cairo_show_layout(cr, l);
    cairo_destroy(cr);
    cairo_surface_flush(raster.surface.get());
    return raster;
}

} // namespace purrnal
