/*
 * Builds shapes as Cairo paths and paints them. The path functions only append to the current
 * path, while fill and stroke colour it and use it up. The composite shapes chain the two kinds,
 * so anything still in the path when they start would be painted with them; line and flower clear
 * it first.
 */
#include "platform/art/ArtKit.h"

#include <cmath>

namespace purrnal::art {

void setColour(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, alpha);
}

void fillOutline(cairo_t* cr, Rgb c, double width) {
    setColour(cr, c);
    // Keeping the path lets the stroke reuse it. The stroke comes second, so the inner half of the
    // outline lies over the fill.
    cairo_fill_preserve(cr);
    stroke(cr, Ink, width);
}

void fill(cairo_t* cr, Rgb c, double alpha) {
    setColour(cr, c, alpha);
    cairo_fill(cr);
}

void stroke(cairo_t* cr, Rgb c, double width, double alpha) {
    setColour(cr, c, alpha);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // A zero scale would make the matrix singular and leave the context in an error state that
    // Cairo does not clear.
    if (rx <= 0 || ry <= 0)
        return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    // Without a new sub-path, a line would join the arc to the current point.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // The path survives the restore, and undoing the scale before any stroke keeps the line width
    // even all round.
    cairo_restore(cr);
}

void circlePath(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
}

void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Caps the radius at half the shorter side, so corners cannot overlap: a 100 by 20 box asked
    // for 15 gets 10.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    // Cairo joins each arc to the one before by a straight line, which draws the sides; the
    // corners run clockwise from the top right.
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void heartPath(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    // Starts at the bottom tip, climbs the left side to the notch 0.45 r above the centre, then
    // mirrors the way back down the right.
    cairo_move_to(cr, cx, cy + r * 0.95);
    cairo_curve_to(cr, cx - r * 0.35, cy + r * 0.6, cx - r * 1.05, cy + r * 0.2, cx - r, cy - r * 0.3);
    cairo_curve_to(cr, cx - r * 0.95, cy - r * 0.95, cx - r * 0.15, cy - r * 1.05, cx, cy - r * 0.45);
    cairo_curve_to(cr, cx + r * 0.15, cy - r * 1.05, cx + r * 0.95, cy - r * 0.95, cx + r, cy - r * 0.3);
    cairo_curve_to(cr, cx + r * 1.05, cy + r * 0.2, cx + r * 0.35, cy + r * 0.6, cx, cy + r * 0.95);
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double r, double inner, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 10; ++i) {
        // Ten points 36 degrees apart, the first straight up at rotation 0. Even ones lie at r and
        // odd ones at r * inner: 20 and 9 for r = 20 and inner = 0.45.
        double a = -M_PI / 2 + rotation * M_PI / 180 + i * M_PI / 5;
        double rr = (i % 2 == 0) ? r : r * inner;
        double x = cx + rr * std::cos(a);
        double y = cy + rr * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void sparklePath(cairo_t* cr, double cx, double cy, double r) {
    // Both control points of each curve share one spot close to the centre, which bends the sides
    // inwards.
    double k = r * 0.18;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy - r);
    cairo_curve_to(cr, cx + k, cy - k, cx + k, cy - k, cx + r, cy);
    cairo_curve_to(cr, cx + k, cy + k, cx + k, cy + k, cx, cy + r);
    cairo_curve_to(cr, cx - k, cy + k, cx - k, cy + k, cx - r, cy);
    cairo_curve_to(cr, cx - k, cy - k, cx - k, cy - k, cx, cy - r);
    cairo_close_path(cr);
}

void cloudPath(cairo_t* cr, double cx, double cy, double w, double h) {
    double x0 = cx - w / 2;
    double b = cy + h / 2;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x0 + h * 0.3, b);
    cairo_curve_to(cr, x0 - h * 0.15, b, x0 - h * 0.1, cy - h * 0.15, x0 + w * 0.18, cy - h * 0.1);
    cairo_curve_to(cr, x0 + w * 0.2, cy - h * 0.7, x0 + w * 0.5, cy - h * 0.75, x0 + w * 0.55, cy - h * 0.3);
    cairo_curve_to(cr, x0 + w * 0.65, cy - h * 0.65, x0 + w * 0.95, cy - h * 0.5, x0 + w * 0.85,
                   cy - h * 0.05);
    cairo_curve_to(cr, x0 + w * 1.08, cy, x0 + w * 1.05, b, x0 + w - h * 0.3, b);
    // Closing draws the flat base, as the last curve ends at the same height b as the start.
    cairo_close_path(cr);
}

void dropPath(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    // The tip stands 1.6 r above the centre; the half circle below reaches 1.2 r under it.
    cairo_move_to(cr, cx, cy - r * 1.6);
    cairo_curve_to(cr, cx + r * 0.5, cy - r * 0.8, cx + r, cy - r * 0.3, cx + r, cy + r * 0.2);
    cairo_arc(cr, cx, cy + r * 0.2, r, 0, M_PI);
    cairo_curve_to(cr, cx - r, cy - r * 0.3, cx - r * 0.5, cy - r * 0.8, cx, cy - r * 1.6);
    cairo_close_path(cr);
}

void at(cairo_t* cr, double x, double y, double s, double degrees, const std::function<void()>& draw) {
    cairo_save(cr);
    // The last transform acts first on what is drawn: scaling, then rotation, then the shift, so
    // the drawing turns about its own origin.
    cairo_translate(cr, x, y);
    cairo_rotate(cr, degrees * M_PI / 180);
    cairo_scale(cr, s, s);
    draw();
    cairo_restore(cr);
}

void label(ArtContext& art, std::string_view text, double cx, double cy, double size, Rgb colour,
           double maxWidth, double outline, Rgb outlineColour) {
    TextStyle style;
    style.size = size;
    // The palette's 0..255 channels become 0..1 for the text style.
    style.red = colour.r / 255;
    style.green = colour.g / 255;
    style.blue = colour.b / 255;
    style.maxWidth = maxWidth;
    style.outlineWidth = outline;
    style.outlineRed = outlineColour.r / 255;
    style.outlineGreen = outlineColour.g / 255;
    style.outlineBlue = outlineColour.b / 255;
    art.text().drawCentred(art.cr, text, cx, cy, style);
}

void line(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb c, double w, double alpha) {
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    stroke(cr, c, w, alpha);
}

void sparkle(cairo_t* cr, double x, double y, double r, Rgb c) {
    sparklePath(cr, x, y, r);
    fillOutline(cr, c, 3);
}

void heart(cairo_t* cr, double x, double y, double r, Rgb c, double outline) {
    heartPath(cr, x, y, r);
    fillOutline(cr, c, outline);
    ellipsePath(cr, x - r * 0.45, y - r * 0.35, r * 0.22, r * 0.16);
    fill(cr, Rgb{255, 255, 255}, 0.8);
}

void drop(cairo_t* cr, double x, double y, double r, Rgb c) {
    dropPath(cr, x, y, r);
    fillOutline(cr, c, 3);
    ellipsePath(cr, x - r * 0.35, y, r * 0.2, r * 0.35);
    fill(cr, Rgb{255, 255, 255}, 0.8);
}

void flower(cairo_t* cr, double x, double y, double r, Rgb petal, Rgb middle) {
    // Outline all petals, then fill them over it: one silhouette, two drawing operations.
    cairo_new_path(cr);
    // Petal centres stand 72 degrees apart, the first at the top. At 0.62 r out with radius 0.48
    // r, they reach 1.1 r from the centre.
    for (int i = 0; i < 5; ++i) {
        double a = i * 2 * M_PI / 5 - M_PI / 2;
        circlePath(cr, x + r * 0.62 * std::cos(a), y + r * 0.62 * std::sin(a), r * 0.48);
    }
    // Neighbouring petals overlap, and the even-odd rule would leave holes there.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    stroke(cr, Ink, 6);
    // The stroke used up the path, so the petals are laid down again. Their fill hides the inner
    // half of the 6-wide stroke and leaves 3 showing.
    for (int i = 0; i < 5; ++i) {
        double a = i * 2 * M_PI / 5 - M_PI / 2;
        circlePath(cr, x + r * 0.62 * std::cos(a), y + r * 0.62 * std::sin(a), r * 0.48);
    }
    fill(cr, petal);
    circlePath(cr, x, y, r * 0.38);
    fillOutline(cr, middle, 3);
}

} // namespace purrnal::art
