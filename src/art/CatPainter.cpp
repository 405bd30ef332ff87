/*
 * Draws a cat with cairo from a CatLook and reports where its main parts end up. Shapes are set
 * out around the body centre, with y growing downwards, and scaled from the three measures in
 * Body; a pose transform then tilts and scales the whole cat about the middle of its base. The
 * order of painting gives the depth: tail and ears lie behind the body fill, markings and shading
 * are clipped to the body, then come the outline, the face, whatever the caller wants held, and
 * the paws. The face centre, the eye spacing and the place of the holding paws are worked out
 * separately in several functions, so a change to one of these formulas has to be made in each.
 */
#include "art/CatPainter.h"

#include <algorithm>
#include <cmath>

namespace purrnal::art {

namespace {

constexpr double Exponent = 2.5; // the body is a superellipse: rounder than a box, fuller than an ellipse
constexpr Rgb EarPink{246, 170, 168};
constexpr Rgb NosePink{236, 128, 140};
constexpr Rgb MouthDark{120, 44, 56};
constexpr Rgb Tongue{240, 126, 138};

// Measures in the cat's own units, before tilt and scale. The origin is the body centre, so the
// top is at y = -half and the base near y = +half.
struct Body {
    double bottom; // half width at the bottom
    double top;    // half width at the top
    double half;   // half height
};

// A look with width 1 and height 1 gives a body 200 wide at the bottom, tapering towards a top
// measure of 172, and 172 high. The height must not be zero, because bodyPoint divides by half.
Body bodyOf(const CatLook& look) {
    return {100 * look.width, 86 * look.width, 86 * look.height};
}

// Raises the size of v to the power and puts the sign back afterwards. std::pow returns NaN for a
// negative base with a fractional exponent, and sine and cosine are negative on half of the
// outline.
double signedPow(double v, double e) {
    return (v < 0 ? -1 : 1) * std::pow(std::abs(v), e);
}

// A point on the body outline; theta = 0 is the top, growing clockwise.
void bodyPoint(const Body& b, double theta, double& x, double& y) {
    // The exponent 2 / 2.5 = 0.8 pushes the points outwards from an ellipse.
    double s = signedPow(std::sin(theta), 2 / Exponent);
    double c = signedPow(std::cos(theta), 2 / Exponent);
    y = -b.half * c;
    // The half width is blended by height, which makes the pear shape. At theta = 90 degrees y is
    // 0 and t is 0.5, so a body of width 1 reaches x = (86 + 100) / 2 = 93.
    double t = (y / b.half + 1) / 2; // 0 at the top, 1 at the bottom
    x = (b.top + (b.bottom - b.top) * t) * s;
}

// Replaces the current path with a closed polygon of 120 points, one every 3 degrees. Points lower
// than 0.97 of the half height are lifted to that level, so with half = 86 the flat base lies at
// about y = 83.4. Filling, clipping and outlining in drawCat all use this same path, which keeps
// their edges together.
void bodyPath(cairo_t* cr, const Body& b) {
    cairo_new_path(cr);
    constexpr int Steps = 120;
    for (int i = 0; i < Steps; ++i) {
        double x, y;
        bodyPoint(b, 2 * M_PI * i / Steps, x, y);
        // A slightly flattened base so the cat sits.
        y = std::min(y, b.half * 0.97);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

// --- Ears ---------------------------------------------------------------------------------------------

void earShape(cairo_t* cr, double halfBase, double length) {
    // The tip is at (0, -length) and the two base corners are at y = 10, a little below the
    // anchor, so that the base reaches into the body and is covered by its fill.
    cairo_new_path(cr);
    cairo_move_to(cr, -halfBase, 10);
    cairo_curve_to(cr, -halfBase * 0.85, -length * 0.45, -halfBase * 0.35, -length * 0.95, 0, -length);
    cairo_curve_to(cr, halfBase * 0.35, -length * 0.95, halfBase * 0.85, -length * 0.45, halfBase, 10);
    cairo_close_path(cr);
}

// Places one ear on the body outline and turns it. `extra` is in degrees: it slides the anchor
// down the side by 0.55 of its value and adds its full value to the rotation. With 34 the anchor
// moves from 40 to 58.7 degrees and the ear leans 54 instead of 20.
void drawEar(cairo_t* cr, const CatLook& look, const Body& b, bool right, double extra, bool folded) {
    double theta = (40 + extra * 0.55) * M_PI / 180;
    double x, y;
    bodyPoint(b, theta, x, y);
    // Pulls the anchor inside the outline so that no gap shows between ear and body. This relies
    // on drawCat filling the body after the ears.
    x *= 0.86;
    y *= 0.86;
    double rotation = 20 + extra;
    double length = 56 * (look.ears == Ears::Perked ? 1.12 : 1) * std::sqrt(look.width);
    double halfBase = 31 * std::sqrt(look.width);
    // Position and angle are worked out for the right ear, the one at positive x, and negated for
    // the left.
    if (!right) {
        x = -x;
        rotation = -rotation;
    }
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, rotation * M_PI / 180);
    bool pointed = look.marks == Marks::Points || look.marks == Marks::Panda;
    Rgb earColour = pointed ? look.fur.patch : look.fur.base;
    // A calico cat gets one coloured ear, on the side where drawMarks puts its large patch.
    if (look.marks == Marks::Calico && !right)
        earColour = look.fur.patch;
    if (folded) {
        // A folded ear is drawn at 0.72 of its length, then the flap goes over its upper part in a
        // slightly darker tone so that it stands out from the ear behind it.
        earShape(cr, halfBase, length * 0.72);
        fillOutline(cr, earColour);
        earShape(cr, halfBase * 0.5, length * 0.4);
        fill(cr, EarPink);
        // The tip folds down over the ear.
        cairo_new_path(cr);
        cairo_move_to(cr, -halfBase * 0.55, -length * 0.5);
        cairo_curve_to(cr, -halfBase * 0.2, -length * 0.8, halfBase * 0.4, -length * 0.78, halfBase * 0.62,
                       -length * 0.48);
        cairo_curve_to(cr, halfBase * 0.9, -length * 0.2, halfBase * 1.1, -length * 0.05, halfBase * 1.05, 0);
        cairo_curve_to(cr, halfBase * 0.6, -length * 0.2, -halfBase * 0.2, -length * 0.35, -halfBase * 0.55,
                       -length * 0.5);
        cairo_close_path(cr);
        fillOutline(cr, earColour.darker(0.06));
    } else {
        earShape(cr, halfBase, length);
        fillOutline(cr, earColour);
        cairo_translate(cr, 0, 2);
        earShape(cr, halfBase * 0.56, length * 0.74);
        fill(cr, EarPink);
    }
    cairo_restore(cr);
}

// Turns the ear mood into the extra angle of each ear. Negative values bring the ears closer
// together and more upright, positive ones lower them: Flat gives a rotation of 86 degrees, nearly
// horizontal. Tilted moves the right ear alone.
void drawEars(cairo_t* cr, const CatLook& look, const Body& b) {
    double left = 0, right = 0;
    bool folded = false;
    switch (look.ears) {
    case Ears::Up:
        break;
    case Ears::Perked:
        left = right = -10;
        break;
    case Ears::Tilted:
        right = 34;
        break;
    case Ears::Back:
        left = right = 34;
        break;
    case Ears::Flat:
        left = right = 66;
        break;
    case Ears::Droopy:
        left = right = 30;
        folded = true;
        break;
    }
    drawEar(cr, look, b, false, left, folded);
    drawEar(cr, look, b, true, right, folded);
}

// --- Tail ---------------------------------------------------------------------------------------------

void tailPath(cairo_t* cr, const CatLook& look, const Body& b) {
    // The root lies inside the body, at (70, 53.3) for a cat of width and height 1, so the body
    // fill hides where the tail begins.
    double x0 = b.bottom * 0.7, y0 = b.half * 0.62;
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    switch (look.tail) {
    case Tail::Up:
    case Tail::Puffed:
        cairo_curve_to(cr, b.bottom + 34, y0 + 10, b.bottom + 40, -10, b.bottom + 24, -b.half * 0.55);
        break;
    case Tail::Curl:
        cairo_curve_to(cr, b.bottom + 46, y0 + 6, b.bottom + 52, -20, b.bottom + 22, -b.half * 0.45);
        cairo_curve_to(cr, b.bottom + 6, -b.half * 0.62, b.bottom - 12, -b.half * 0.4, b.bottom + 4,
                       -b.half * 0.28);
        break;
    case Tail::Down:
        cairo_curve_to(cr, b.bottom + 4, b.half + 4, b.bottom + 20, b.half + 2, b.bottom + 24, b.half - 18);
        break;
    case Tail::Wrap:
        // Wrap is painted over the body, so it starts at its own point close to the flank. This
        // second move replaces the hidden root set above and leaves no line between the two.
        cairo_move_to(cr, b.bottom * 0.9, b.half * 0.55);
        cairo_curve_to(cr, b.bottom * 1.05, b.half + 12, b.bottom * 0.2, b.half + 14, -b.bottom * 0.45,
                       b.half * 0.88);
        break;
    case Tail::Hidden:
        break;
    }
}

// Paints the tail as two strokes along the same curve: a wide ink one, then a narrower one in the
// fur colour. The ink left showing on both sides is the outline, Outline units wide.
void drawTail(cairo_t* cr, const CatLook& look, const Body& b) {
    if (look.tail == Tail::Hidden)
        return;
    double width = (look.tail == Tail::Puffed ? 40 : 25) * std::sqrt(look.width);
    Rgb colour = look.marks == Marks::Points ? look.fur.patch : look.fur.base;
    tailPath(cr, look, b);
    stroke(cr, Ink, width + 2 * Outline);
    tailPath(cr, look, b);
    stroke(cr, colour, width);
    if (look.marks == Marks::Tabby || look.marks == Marks::Calico) {
        tailPath(cr, look, b);
        // Bands are dashes of 9 with gaps of 15. The offset of 4 starts the pattern inside the
        // first dash, so 5 units of it remain at the root. Butt caps keep the bands apart, since
        // round caps would add half the tail's width to both ends of each dash and close the gaps.
        double dashes[] = {9, 15};
        cairo_set_dash(cr, dashes, 2, 4);
        setColour(cr, look.marks == Marks::Calico ? look.fur.patch2 : look.fur.patch);
        cairo_set_line_width(cr, width);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        cairo_stroke(cr);
        // The dash pattern stays in the cairo context until it is replaced, and no save surrounds
        // this block, so it is cleared here before the ears and the rest of the cat are drawn.
        cairo_set_dash(cr, nullptr, 0, 0);
    }
    if (look.tail == Tail::Puffed) {
        // Bristles along a puffed tail.
        for (int i = 0; i < 5; ++i) {
            // t runs from 0.3 to 0.9 along a straight line that stands in for the tail's curve. If
            // the Up and Puffed curve in tailPath is moved, these numbers need to move with it.
            double t = 0.3 + i * 0.15;
            double px = b.bottom + 40 * (1 - t) + 16;
            double py = b.half * 0.62 * (1 - t) - b.half * 0.55 * t;
            cairo_new_path(cr);
            cairo_move_to(cr, px + width * 0.45, py);
            cairo_line_to(cr, px + width * 0.45 + 10, py - 6);
            stroke(cr, Ink, 3.5);
        }
    }
}

// --- Face -----------------------------------------------------------------------------------------------

void highlight(cairo_t* cr, double x, double y, double r) {
    circlePath(cr, x, y, r);
    fill(cr, {255, 255, 255});
}

// Draws one eye centred on (x, y). The lids of Soft, HalfLid, Sleepy and Angry are shapes in the
// base fur colour laid over a full eye, so the eye has to be painted after the body.
void drawEye(cairo_t* cr, const CatLook& look, Eye eye, double x, double y, bool right) {
    // A gaze of 1 shifts the pupil by 4.5 units. Drawn shapes such as Happy, Closed, Heart and
    // Star ignore the gaze.
    double gx = look.gazeX * 4.5, gy = look.gazeY * 4.5;
    // Multiplying by -side points towards the nose, for either eye, which lets the slanted and
    // turned shapes mirror each other.
    double side = right ? 1 : -1;
    switch (eye) {
    case Eye::Round:
    case Eye::Soft:
        ellipsePath(cr, x + gx, y + gy, 12, 14);
        fill(cr, Ink);
        highlight(cr, x + gx + 4, y + gy - 5, 4.6);
        highlight(cr, x + gx - 4, y + gy + 5, 2);
        if (eye == Eye::Soft) {
            // A gentle lower lid: the eye smiles a little.
            cairo_new_path(cr);
            cairo_arc(cr, x + gx, y + gy + 22, 15, M_PI * 1.25, M_PI * 1.75);
            stroke(cr, look.fur.base, 7);
        }
        break;
    case Eye::Sparkle:
        ellipsePath(cr, x + gx, y + gy, 13.5, 15.5);
        fill(cr, Ink);
        sparklePath(cr, x + gx + 4, y + gy - 5, 7.5);
        fill(cr, {255, 255, 255});
        highlight(cr, x + gx - 5, y + gy + 6, 2.4);
        break;
    case Eye::Wide:
        // The white stays in place and the pupil alone follows the gaze. At a gaze of 1 along one
        // axis the pupil's far edge is 5.4 + 5.5 = 10.9 from the centre, still within the white's
        // radius of 15.
        ellipsePath(cr, x, y, 15, 17);
        setColour(cr, {255, 255, 255});
        cairo_fill_preserve(cr);
        stroke(cr, Ink, 3.5);
        circlePath(cr, x + gx * 1.2, y + gy * 1.2, 5.5);
        fill(cr, Ink);
        highlight(cr, x + gx * 1.2 + 1.8, y + gy * 1.2 - 2, 1.6);
        break;
    case Eye::Hollow:
        ellipsePath(cr, x, y, 12, 13);
        setColour(cr, {255, 255, 255});
        cairo_fill_preserve(cr);
        stroke(cr, Ink, 3.5);
        circlePath(cr, x + gx, y + gy + 2, 2.5);
        fill(cr, Ink);
        break;
    case Eye::Happy:
        cairo_new_path(cr);
        // Cairo angles grow clockwise on screen because y points down, so an arc from 1.15 to 1.85
        // pi passes over the top and bulges upwards. Closed uses 0.18 to 0.82 pi, which passes
        // under its centre and hangs down.
        cairo_arc(cr, x, y + 6, 11, M_PI * 1.15, M_PI * 1.85);
        stroke(cr, Ink, 5.5);
        break;
    case Eye::Closed:
        cairo_new_path(cr);
        cairo_arc(cr, x, y - 5, 11, M_PI * 0.18, M_PI * 0.82);
        stroke(cr, Ink, 5.5);
        break;
    case Eye::Line:
        cairo_new_path(cr);
        cairo_move_to(cr, x - 11, y + 1);
        cairo_line_to(cr, x + 11, y + 1);
        stroke(cr, Ink, 5.5);
        break;
    case Eye::HalfLid:
    case Eye::Sleepy: {
        // The lid's lower edge is at y + 14 * lid: 4.9 below the centre for Sleepy and 0.7 for
        // HalfLid. The eye itself ends at y + 15, so about 10 or 14 units of it stay visible.
        // Sleepy also drops the left end of the lid line by 2.
        double lid = eye == Eye::Sleepy ? 0.35 : 0.05;
        ellipsePath(cr, x + gx, y + gy + 2, 12, 13);
        fill(cr, Ink);
        highlight(cr, x + gx + 4, y + gy + 5, 2.6);
        cairo_save(cr);
        cairo_rectangle(cr, x - 18, y - 22, 36, 22 + lid * 14);
        setColour(cr, look.fur.base);
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, x - 14, y + lid * 14 + (eye == Eye::Sleepy ? 2 : 0));
        cairo_line_to(cr, x + 14, y + lid * 14);
        stroke(cr, Ink, 5);
        if (eye == Eye::Sleepy) {
            cairo_new_path(cr);
            cairo_arc(cr, x, y + 8, 12, M_PI * 0.25, M_PI * 0.75);
            stroke(cr, Ink, 2.5, 0.45);
        }
        break;
    }
    case Eye::Angry:
    case Eye::Squint: {
        // Squint is the same eye at about half the height. It keeps its full shape, while Angry
        // cuts the taller one with a lid.
        double ry = eye == Eye::Squint ? 7 : 13;
        ellipsePath(cr, x + gx, y + gy + 2, 12, ry);
        fill(cr, Ink);
        highlight(cr, x + gx + 3.5, y + gy - 1, 2.6);
        if (eye == Eye::Angry) {
            // A lid slanting down to the nose.
            cairo_new_path(cr);
            cairo_move_to(cr, x - side * 20, y - 18);
            cairo_line_to(cr, x + side * 20, y - 18);
            cairo_line_to(cr, x + side * 20, y - 10);
            cairo_line_to(cr, x - side * 20, y + 2);
            cairo_close_path(cr);
            fill(cr, look.fur.base);
            cairo_new_path(cr);
            cairo_move_to(cr, x - side * 16, y + 0.5);
            cairo_line_to(cr, x + side * 15, y - 10);
            stroke(cr, Ink, 5);
        }
        break;
    }
    case Eye::Heart:
        heartPath(cr, x, y, 15);
        setColour(cr, {232, 72, 96});
        cairo_fill_preserve(cr);
        stroke(cr, Ink, 3.5);
        highlight(cr, x - 6, y - 5, 3);
        break;
    case Eye::Star:
        starPath(cr, x, y, 16, 0.5);
        setColour(cr, Gold);
        cairo_fill_preserve(cr);
        stroke(cr, Ink, 3.5);
        break;
    case Eye::Teary:
        ellipsePath(cr, x + gx, y + gy, 13, 15);
        fill(cr, Ink);
        // The tear pool is an ellipse whose top is at y + 7. The clip trims it to the eye, which
        // ends at y + 15, so the water fills the lowest 8 units. The restore has to come before
        // the highlights so that they are drawn without this clip.
        cairo_save(cr);
        ellipsePath(cr, x + gx, y + gy, 13, 15);
        cairo_clip(cr);
        ellipsePath(cr, x + gx, y + gy + 17, 16, 10);
        fill(cr, Sky, 0.85);
        cairo_restore(cr);
        highlight(cr, x + gx + 4, y + gy - 6, 4.8);
        highlight(cr, x + gx - 5, y + gy - 2, 2.4);
        break;
    case Eye::Squeeze:
        cairo_new_path(cr);
        cairo_move_to(cr, x - side * 10, y - 9);
        cairo_line_to(cr, x + side * 9, y);
        cairo_line_to(cr, x - side * 10, y + 9);
        stroke(cr, Ink, 5.5);
        break;
    case Eye::Spiral: {
        cairo_new_path(cr);
        // The radius grows from 1 to 14 while the angle runs through 5 pi, which is two and a half
        // turns. The sign of side makes the two eyes wind in opposite directions.
        for (int i = 0; i <= 60; ++i) {
            double t = i / 60.0;
            double a = t * 5 * M_PI * side;
            double r = 1 + 13 * t;
            double px = x + r * std::cos(a), py = y + r * std::sin(a);
            if (i == 0)
                cairo_move_to(cr, px, py);
            else
                cairo_line_to(cr, px, py);
        }
        stroke(cr, Ink, 3.5);
        break;
    }
    case Eye::Dot:
        circlePath(cr, x + gx, y + gy, 5);
        fill(cr, Ink);
        break;
    }
}

// Draws a brow above an eye centred on (x, y). `inner` is the end near the nose: it is the higher
// end for Worried (28 above the eye against 18) and the lower one for Angry (19 against 30). Soft
// and Angry stroke with their own widths and return; the others share the stroke at the end.
void drawBrow(cairo_t* cr, Brow brow, double x, double y, bool right) {
    double side = right ? 1 : -1;
    double inner = x - side * 12, outer = x + side * 12;
    cairo_new_path(cr);
    switch (brow) {
    case Brow::None:
        return;
    case Brow::Raised:
        cairo_arc(cr, x, y - 18, 12, M_PI * 1.2, M_PI * 1.8);
        break;
    case Brow::Soft:
        cairo_arc(cr, x, y - 12, 10, M_PI * 1.3, M_PI * 1.7);
        stroke(cr, Ink, 4, 0.6);
        return;
    case Brow::Worried:
        cairo_move_to(cr, outer, y - 18);
        cairo_line_to(cr, inner, y - 28);
        break;
    case Brow::Angry:
        cairo_move_to(cr, outer, y - 30);
        cairo_line_to(cr, inner, y - 19);
        stroke(cr, Ink, 7);
        return;
    case Brow::Flat:
        cairo_move_to(cr, outer, y - 22);
        cairo_line_to(cr, inner, y - 22);
        break;
    case Brow::Skeptic:
        // Skeptic is lopsided on purpose of the expression: the right brow lies flat while the
        // left one is arched.
        if (right) {
            cairo_move_to(cr, outer, y - 20);
            cairo_line_to(cr, inner, y - 20);
        } else {
            cairo_arc(cr, x, y - 20, 12, M_PI * 1.2, M_PI * 1.8);
        }
        break;
    }
    stroke(cr, Ink, 5);
}

// Draws the two small arcs of a cat's mouth, meeting at x = 0. With `up` false they hang below y
// like a rounded w; with `up` true the centres move down by r and the arcs run over the top,
// giving two humps whose highest points are at y.
void catLips(cairo_t* cr, double y, double r, bool up) {
    cairo_new_path(cr);
    if (up) {
        cairo_arc_negative(cr, -r, y + r, r, 0, M_PI);
        // Starts the second arc on its own. Otherwise cairo would join the arcs with a straight
        // line, from x = -2r to x = 2r, right across the mouth.
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, r, y + r, r, 0, M_PI);
    } else {
        cairo_arc(cr, -r, y, r, 0, M_PI);
        cairo_new_sub_path(cr);
        cairo_arc(cr, r, y, r, 0, M_PI);
    }
    stroke(cr, Ink, 4.5);
}

// Draws the mouth with its origin moved to (x, y), the point just under the nose, so the numbers
// in the cases are offsets from there.
void drawMouth(cairo_t* cr, Mouth mouth, double x, double y) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    switch (mouth) {
    case Mouth::Cat:
        catLips(cr, 0, 7.5, false);
        break;
    case Mouth::Smile:
        catLips(cr, 0, 8, false);
        cairo_new_path(cr);
        cairo_move_to(cr, -17, 0);
        cairo_line_to(cr, -19.5, -4);
        cairo_move_to(cr, 17, 0);
        cairo_line_to(cr, 19.5, -4);
        stroke(cr, Ink, 4.5);
        break;
    case Mouth::Open:
    case Mouth::Grin: {
        // Half the mouth's width, from which the depth and the tongue are scaled, so Open and Grin
        // share one shape.
        double w = mouth == Mouth::Grin ? 22 : 15;
        cairo_new_path(cr);
        cairo_move_to(cr, -w, 3);
        cairo_curve_to(cr, -w * 0.6, 3 + w * 1.4, w * 0.6, 3 + w * 1.4, w, 3);
        cairo_curve_to(cr, w * 0.5, 6, -w * 0.5, 6, -w, 3);
        cairo_close_path(cr);
        setColour(cr, MouthDark);
        cairo_fill_preserve(cr);
        cairo_save(cr);
        cairo_clip_preserve(cr);
        // The tongue is centred on the lowest point of the lower lip curve. For w = 22 that is
        // 0.25 * 3 + 0.75 * 33.8 = 26.1, the same as 3 + 22 * 1.05. The clip cuts off the half
        // that would hang out of the mouth.
        ellipsePath(cr, 0, 3 + w * 1.05, w * 0.6, w * 0.45);
        fill(cr, Tongue);
        if (mouth == Mouth::Grin) {
            cairo_rectangle(cr, -w, 0, 2 * w, 9);
            fill(cr, {255, 255, 255});
        }
        cairo_restore(cr);
        stroke(cr, Ink, 4.5);
        break;
    }
    case Mouth::SmallO:
        ellipsePath(cr, 0, 10, 5.5, 6.5);
        setColour(cr, MouthDark);
        cairo_fill_preserve(cr);
        stroke(cr, Ink, 3.5);
        break;
    case Mouth::BigO:
        ellipsePath(cr, 0, 16, 11, 14);
        setColour(cr, MouthDark);
        cairo_fill_preserve(cr);
        cairo_save(cr);
        cairo_clip_preserve(cr);
        ellipsePath(cr, 0, 28, 9, 7);
        fill(cr, Tongue);
        cairo_restore(cr);
        stroke(cr, Ink, 4);
        break;
    case Mouth::Frown:
        cairo_new_path(cr);
        cairo_arc(cr, 0, 20, 12, M_PI * 1.2, M_PI * 1.8);
        stroke(cr, Ink, 4.5);
        break;
    case Mouth::Wobbly:
        cairo_new_path(cr);
        cairo_move_to(cr, -16, 12);
        // Four curves of 8 units each go from x = -16 to x = 16. Odd ones pull up towards y = 5
        // and even ones down towards y = 17, which makes the wave.
        for (int i = 1; i <= 4; ++i)
            cairo_curve_to(cr, -16 + i * 8 - 6, i % 2 ? 5 : 17, -16 + i * 8 - 2, i % 2 ? 5 : 17, -16 + i * 8,
                           12);
        stroke(cr, Ink, 4.5);
        break;
    case Mouth::Flat:
        cairo_new_path(cr);
        cairo_move_to(cr, -10, 11);
        cairo_line_to(cr, 10, 11);
        stroke(cr, Ink, 4.5);
        break;
    case Mouth::Smirk:
        cairo_new_path(cr);
        cairo_move_to(cr, -12, 9);
        cairo_curve_to(cr, -2, 14, 8, 12, 16, 2);
        stroke(cr, Ink, 4.5);
        break;
    case Mouth::Grit:
        roundedRectPath(cr, -16, 5, 32, 15, 5);
        setColour(cr, {255, 255, 255});
        cairo_fill_preserve(cr);
        stroke(cr, Ink, 4);
        cairo_new_path(cr);
        // One line across the middle and three upright ones divide the box into two rows of four
        // teeth.
        cairo_move_to(cr, -16, 12.5);
        cairo_line_to(cr, 16, 12.5);
        for (int i = -1; i <= 1; ++i) {
            cairo_move_to(cr, i * 8, 5);
            cairo_line_to(cr, i * 8, 20);
        }
        stroke(cr, Ink, 2.5);
        break;
    case Mouth::Tongue:
        // The tongue goes first so that the lips are drawn across its upper part and it seems to
        // hang out from behind them.
        ellipsePath(cr, 3, 12, 6.5, 8);
        setColour(cr, Tongue);
        cairo_fill_preserve(cr);
        stroke(cr, Ink, 3.5);
        catLips(cr, 0, 7.5, false);
        break;
    case Mouth::Fang:
        catLips(cr, 0, 7.5, false);
        cairo_new_path(cr);
        cairo_move_to(cr, 5, 6.5);
        cairo_line_to(cr, 8.5, 14);
        cairo_line_to(cr, 11.5, 6);
        cairo_close_path(cr);
        setColour(cr, {255, 255, 255});
        cairo_fill_preserve(cr);
        stroke(cr, Ink, 2.5);
        break;
    case Mouth::Pout:
        catLips(cr, 4, 7, true);
        break;
    case Mouth::Hiss:
        cairo_new_path(cr);
        cairo_move_to(cr, -16, 8);
        cairo_curve_to(cr, -8, 2, 8, 2, 16, 8);
        cairo_curve_to(cr, 10, 24, -10, 24, -16, 8);
        cairo_close_path(cr);
        setColour(cr, MouthDark);
        cairo_fill_preserve(cr);
        stroke(cr, Ink, 4);
        for (double fx : {-8.0, 8.0}) {
            cairo_new_path(cr);
            cairo_move_to(cr, fx - 3.5, 6);
            cairo_line_to(cr, fx, 14);
            cairo_line_to(cr, fx + 3.5, 6);
            cairo_close_path(cr);
            fill(cr, {255, 255, 255});
        }
        break;
    }
    cairo_restore(cr);
}

// Lays out the face around a centre 0.28 of the half height above the body centre, shifted by
// faceX and faceY. drawCat calls it after the body clip has been lifted, because whiskers and
// puffed cheeks may reach past the outline.
void drawFace(cairo_t* cr, const CatLook& look, const Body& b) {
    double fx = look.faceX, fy = -b.half * 0.28 + look.faceY;
    // Eye spacing grows with the body up to a width of 1.1 and then stays at 40.7, so a very wide
    // cat keeps a compact face. Marks::Panda and drawPaws repeat this formula to hit the eyes.
    double eyeDx = 37 * std::min(1.1, look.width);
    double eyeY = fy - 4;
    double noseY = fy + 13;

    // Muzzle: two soft pale puffs under the nose.
    if (look.puffedCheeks) {
        for (double side : {-1.0, 1.0}) {
            ellipsePath(cr, fx + side * 46, noseY + 10, 30, 24);
            setColour(cr, look.fur.base.lighter(0.25));
            cairo_fill(cr);
            cairo_new_path(cr);
            // Inks just the outer edge of the cheek. The left angles are the right ones mirrored,
            // each a becoming pi - a: -0.9 turns into pi + 0.9 and 0.8 into pi - 0.8.
            cairo_arc(cr, fx + side * 46, noseY + 10, 30, side > 0 ? -0.9 : M_PI - 0.8,
                      side > 0 ? 0.8 : M_PI + 0.9);
            stroke(cr, Ink, 3.5, 0.8);
        }
    }
    for (double side : {-1.0, 1.0}) {
        ellipsePath(cr, fx + side * 12, noseY + 10, 17, 13);
        fill(cr, look.fur.belly);
    }

    // Cheeks.
    if (look.blush > 0) {
        for (double side : {-1.0, 1.0}) {
            ellipsePath(cr, fx + side * (eyeDx + 20), noseY + 4, 15, 9);
            // The blush value is used as opacity and capped at 1. Above 0.8 three short slanted
            // lines are added on each cheek.
            fill(cr, Blush, std::min(1.0, look.blush));
            if (look.blush > 0.8) {
                cairo_new_path(cr);
                for (int i = -1; i <= 1; ++i) {
                    double hx = fx + side * (eyeDx + 20) + i * 7;
                    cairo_move_to(cr, hx + 2, noseY);
                    cairo_line_to(cr, hx - 2, noseY + 8);
                }
                stroke(cr, {214, 90, 96}, 2.5);
            }
        }
    }

    // Whiskers poke out of the outline.
    if (look.whiskers) {
        cairo_new_path(cr);
        for (double side : {-1.0, 1.0}) {
            for (int i = -1; i <= 1; ++i) {
                // Each whisker runs 44 units outwards from x = 58, ending at 102, while a body of
                // width 1 is about 93 wide on each side at mid height. The term i * 9 spreads the
                // three tips apart.
                double sx = fx + side * 58, sy = noseY + 6 + i * 8;
                cairo_move_to(cr, sx, sy);
                cairo_line_to(cr, sx + side * 44, sy + i * 9 - 3);
            }
        }
        stroke(cr, Ink, 3, 0.85);
    }

    drawEye(cr, look, look.leftEye, fx - eyeDx, eyeY, false);
    drawEye(cr, look, look.rightEye, fx + eyeDx, eyeY, true);
    // Brows come after both eyes because the fur-coloured lids reach up to 22 above the eye
    // centre, where they would paint over a brow.
    drawBrow(cr, look.brows, fx - eyeDx, eyeY, false);
    drawBrow(cr, look.brows, fx + eyeDx, eyeY, true);

    // Nose: a small soft triangle.
    cairo_new_path(cr);
    cairo_move_to(cr, fx - 7, noseY - 3);
    cairo_curve_to(cr, fx - 7, noseY - 6, fx + 7, noseY - 6, fx + 7, noseY - 3);
    cairo_curve_to(cr, fx + 6, noseY + 1, fx + 2, noseY + 3.5, fx, noseY + 3.5);
    cairo_curve_to(cr, fx - 2, noseY + 3.5, fx - 6, noseY + 1, fx - 7, noseY - 3);
    cairo_close_path(cr);
    setColour(cr, NosePink);
    cairo_fill_preserve(cr);
    stroke(cr, Ink, 3);
    drawMouth(cr, look.mouth, fx, noseY + 3);
}

// --- Markings -------------------------------------------------------------------------------------------

void drawMarks(cairo_t* cr, const CatLook& look, const Body& b) {
    double fx = look.faceX, fy = -b.half * 0.28 + look.faceY;
    switch (look.marks) {
    case Marks::None:
    case Marks::Socks:
        break;
    case Marks::Tabby:
        cairo_new_path(cr);
        for (int i = -1; i <= 1; ++i) {
            cairo_move_to(cr, fx + i * 14, -b.half + 4);
            cairo_line_to(cr, fx + i * 11, -b.half + 30 - std::abs(i) * 8);
        }
        // Three stripes on each flank, at y = 2, 26 and 50. They start 4 units outside the bottom
        // half width so that the clip, not the stroke's end, shapes them at the edge.
        for (double side : {-1.0, 1.0}) {
            for (int i = 0; i < 3; ++i) {
                double y = 2 + i * 24;
                cairo_move_to(cr, side * (b.bottom + 4), y);
                cairo_curve_to(cr, side * (b.bottom - 14), y + 2, side * (b.bottom - 26), y + 6,
                               side * (b.bottom - 34), y + 12);
            }
        }
        stroke(cr, look.fur.patch, 9);
        break;
    case Marks::EyePatch:
        ellipsePath(cr, fx + 40, fy - 10, 40, 36);
        fill(cr, look.fur.patch);
        break;
    case Marks::Calico:
        ellipsePath(cr, fx - 62, -b.half + 16, 62, 50);
        fill(cr, look.fur.patch);
        ellipsePath(cr, fx + 58, -b.half + 8, 40, 28);
        fill(cr, look.fur.patch2);
        ellipsePath(cr, -b.bottom * 0.9, b.half * 0.45, 26, 30);
        fill(cr, look.fur.patch2);
        break;
    case Marks::Tuxedo:
        ellipsePath(cr, fx, fy + 30, 42, 38);
        fill(cr, look.fur.belly);
        cairo_new_path(cr);
        cairo_move_to(cr, fx - 14, fy + 16);
        cairo_curve_to(cr, fx - 10, fy - 12, fx + 10, fy - 12, fx + 14, fy + 16);
        cairo_close_path(cr);
        fill(cr, look.fur.belly);
        break;
    case Marks::Points: {
        // The mask fades outwards from the muzzle: nearly solid up to radius 8, 0.75 at about
        // radius 40 (8 + 0.55 * 58) and clear at 66. Cairo takes colour channels from 0 to 1,
        // hence the divisions by 255.
        cairo_pattern_t* mask = cairo_pattern_create_radial(fx, fy + 16, 8, fx, fy + 16, 66);
        cairo_pattern_add_color_stop_rgba(mask, 0, look.fur.patch.r / 255, look.fur.patch.g / 255,
                                          look.fur.patch.b / 255, 0.95);
        cairo_pattern_add_color_stop_rgba(mask, 0.55, look.fur.patch.r / 255, look.fur.patch.g / 255,
                                          look.fur.patch.b / 255, 0.75);
        cairo_pattern_add_color_stop_rgba(mask, 1, look.fur.patch.r / 255, look.fur.patch.g / 255,
                                          look.fur.patch.b / 255, 0);
        cairo_set_source(cr, mask);
        ellipsePath(cr, fx, fy + 16, 70, 56);
        cairo_fill(cr);
        // cairo_set_source keeps its own reference to the pattern, so the one from its creation is
        // released here to avoid a leak.
        cairo_pattern_destroy(mask);
        break;
    }
    case Marks::Spots:
        // Each entry is x, y and radius from the body centre. The fourth spot follows the top of
        // the head; the others keep fixed places whatever the body's size.
        for (auto [sx, sy, r] : {std::tuple{-62.0, -30.0, 13.0},
                                 {70.0, 6.0, 16.0},
                                 {-76.0, 30.0, 10.0},
                                 {24.0, -b.half + 16, 11.0},
                                 {84.0, -34.0, 9.0}}) {
            circlePath(cr, sx, sy, r);
            fill(cr, look.fur.patch);
        }
        break;
    case Marks::Panda: {
        double eyeDx = 37 * std::min(1.1, look.width);
        for (double side : {-1.0, 1.0}) {
            cairo_save(cr);
            cairo_translate(cr, fx + side * eyeDx, fy - 2);
            // Turns the patch by half a radian, about 29 degrees, so that its upper end leans
            // towards the nose and its lower end droops outwards.
            cairo_rotate(cr, side * -0.5);
            ellipsePath(cr, 0, 0, 19, 24);
            fill(cr, look.fur.patch);
            cairo_restore(cr);
        }
        break;
    }
    case Marks::Blaze:
        cairo_new_path(cr);
        cairo_move_to(cr, fx, -b.half + 2);
        cairo_curve_to(cr, fx + 16, -b.half + 22, fx + 8, fy + 4, fx, fy + 10);
        cairo_curve_to(cr, fx - 8, fy + 4, fx - 16, -b.half + 22, fx, -b.half + 2);
        cairo_close_path(cr);
        fill(cr, look.fur.belly);
        break;
    }
}

// --- Paws
// ---------------------------------------------------------------------------------------------------

void paw(cairo_t* cr, const CatLook& look, double x, double y, double rx, double ry, double degrees = 0) {
    Rgb colour = look.marks == Marks::Socks || look.marks == Marks::Tuxedo   ? look.fur.belly
                 : look.marks == Marks::Points || look.marks == Marks::Panda ? look.fur.patch
                                                                             : look.fur.base;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, degrees * M_PI / 180);
    ellipsePath(cr, 0, 0, rx, ry);
    fillOutline(cr, colour, 4.5);
    cairo_new_path(cr);
    cairo_move_to(cr, -rx * 0.3, ry * 0.95);
    cairo_line_to(cr, -rx * 0.3, ry * 0.35);
    cairo_move_to(cr, rx * 0.3, ry * 0.95);
    cairo_line_to(cr, rx * 0.3, ry * 0.35);
    stroke(cr, Ink, 3);
    cairo_restore(cr);
}

// Places the paws for each gesture. Those on the ground or the belly are set from the body
// measures, those touching the face from the face centre and eye spacing, so they follow faceX and
// faceY.
void drawPaws(cairo_t* cr, const CatLook& look, const Body& b) {
    double fx = look.faceX, fy = -b.half * 0.28 + look.faceY;
    double eyeDx = 37 * std::min(1.1, look.width);
    double down = b.half - 8;
    switch (look.paws) {
    case Paws::Down:
        paw(cr, look, -38, down, 24, 16);
        paw(cr, look, 38, down, 24, 16);
        break;
    case Paws::Tucked:
        break;
    case Paws::Spread:
        paw(cr, look, -b.bottom * 0.8, down, 26, 15, -10);
        paw(cr, look, b.bottom * 0.8, down, 26, 15, 10);
        break;
    case Paws::Up:
        paw(cr, look, -b.bottom - 2, fy + 22, 19, 23, 25);
        paw(cr, look, b.bottom + 2, fy + 22, 19, 23, -25);
        break;
    case Paws::Wave:
        paw(cr, look, -38, down, 24, 16);
        paw(cr, look, b.bottom + 4, fy + 18, 19, 23, -25);
        break;
    case Paws::Face:
        paw(cr, look, fx - eyeDx + 4, fy - 2, 24, 21, 20);
        paw(cr, look, fx + eyeDx - 4, fy - 2, 24, 21, -20);
        break;
    case Paws::Cheeks:
        paw(cr, look, fx - eyeDx - 28, fy + 24, 20, 24, 15);
        paw(cr, look, fx + eyeDx + 28, fy + 24, 20, 24, -15);
        break;
    case Paws::Hold:
    case Paws::Chest:
        // catFrame reports these same two points, 26 to each side at 0.42 of the half height, so
        // that an object can be put between the paws. Change both together.
        paw(cr, look, -26, b.half * 0.42, 21, 17, 30);
        paw(cr, look, 26, b.half * 0.42, 21, 17, -30);
        break;
    case Paws::Cross:
        paw(cr, look, 0, b.half * 0.36, 38, 14, 35);
        paw(cr, look, 0, b.half * 0.36, 38, 14, -35);
        break;
    case Paws::Chin:
        paw(cr, look, -38, down, 24, 16);
        paw(cr, look, fx + 30, fy + 44, 19, 16, -15);
        break;
    case Paws::Forehead:
        paw(cr, look, -38, down, 24, 16);
        paw(cr, look, fx + 10, fy - 36, 30, 19, -10);
        break;
    case Paws::Mouth:
        paw(cr, look, -38, down, 24, 16);
        paw(cr, look, fx + 6, fy + 34, 20, 16, -20);
        break;
    }
}

// Cairo applies these steps to a point from last to first: move the base to the origin, scale,
// rotate, move back. The point (0, half) therefore stays where it is, and a tilted or enlarged cat
// keeps standing on the same spot.
void applyPose(cairo_t* cr, const CatLook& look, const Body& b) {
    cairo_translate(cr, 0, b.half);
    cairo_rotate(cr, look.tilt * M_PI / 180);
    cairo_scale(cr, look.scale, look.scale);
    cairo_translate(cr, 0, -b.half);
}

} // namespace

// Tells where the head, face and paws lie in the caller's coordinates, without drawing. `place`
// repeats the steps of applyPose by hand, so the two must agree. With half = 86, scale 2 and no
// tilt, the top of the head at -86 becomes (-86 - 86) * 2 + 86 = -258.
CatFrame catFrame(const CatLook& look) {
    Body b = bodyOf(look);
    auto place = [&](double x, double y, double& ox, double& oy) {
        double a = look.tilt * M_PI / 180;
        double sx = x * look.scale, sy = (y - b.half) * look.scale;
        ox = sx * std::cos(a) - sy * std::sin(a);
        oy = sx * std::sin(a) + sy * std::cos(a) + b.half;
    };
    CatFrame f{};
    double ignored;
    place(0, -b.half, ignored, f.headTopY);
    place(look.faceX, -b.half * 0.28 + look.faceY, f.faceX, f.faceY);
    // Both paws share one pawY, taken from the left paw; the right one contributes its x alone.
    place(-26, b.half * 0.42, f.leftPawX, f.pawY);
    place(26, b.half * 0.42, f.rightPawX, ignored);
    // These sizes include the scale but not the tilt.
    f.bodyHalfWidth = b.bottom * look.scale;
    f.bodyHalfHeight = b.half * look.scale;
    return f;
}

// Paints the whole cat around the current origin and leaves the cairo state as it was. `held` runs
// while the pose is still applied, so what it draws on the same context tilts and scales with the
// cat and uses body coordinates, not those of catFrame. It should restore any state it changes,
// since the paws are drawn next.
void drawCat(cairo_t* cr, const CatLook& look, const std::function<void()>& held) {
    Body b = bodyOf(look);
    cairo_save(cr);
    applyPose(cr, look, b);

    if (look.tail != Tail::Wrap)
        drawTail(cr, look, b);
    drawEars(cr, look, b);

    if (look.tremble) {
        cairo_save(cr);
        // Draws two faint copies of the outline, 7 units to the left and, after moving 14, 7 to
        // the right. The body fill that follows covers their inner parts, leaving a shiver at the
        // sides.
        cairo_translate(cr, -7, 0);
        bodyPath(cr, b);
        stroke(cr, Ink, 3, 0.35);
        cairo_translate(cr, 14, 0);
        bodyPath(cr, b);
        stroke(cr, Ink, 3, 0.35);
        cairo_restore(cr);
    }

    bodyPath(cr, b);
    fill(cr, look.fur.base);

    cairo_save(cr);
    bodyPath(cr, b);
    // Everything up to the matching restore is trimmed to the body. The two cairo_paint calls
    // depend on this, as they would otherwise colour the whole surface.
    cairo_clip(cr);
    ellipsePath(cr, 0, b.half * 0.62, b.bottom * 0.56, b.half * 0.5);
    fill(cr, look.fur.belly);
    drawMarks(cr, look, b);
    // Soft light from the top left, a little shade at the bottom right.
    ellipsePath(cr, -b.bottom * 0.38, -b.half * 0.62, b.bottom * 0.36, b.half * 0.2);
    fill(cr, {255, 255, 255}, 0.22);
    // The shade is clear within 0.9 of the half height around a point at the upper left and
    // reaches 0.28 at 2.3 times it. For half = 86 that is from 77 to 198 units, so the point (80,
    // 70), some 151 away, gets about 0.17.
    cairo_pattern_t* shade = cairo_pattern_create_radial(-b.bottom * 0.3, -b.half * 0.4, b.half * 0.9,
                                                         -b.bottom * 0.3, -b.half * 0.4, b.half * 2.3);
    cairo_pattern_add_color_stop_rgba(shade, 0, 0.18, 0.11, 0.125, 0);
    cairo_pattern_add_color_stop_rgba(shade, 1, 0.18, 0.11, 0.125, 0.28);
    cairo_set_source(cr, shade);
    cairo_paint(cr);
    cairo_pattern_destroy(shade);
    if (look.tintAmount > 0) {
        double fy = -b.half * 0.28 + look.faceY;
        // A wash of the tint over the face, strongest around the forehead and gone 120 units away.
        // It lies under the eyes and mouth, which are drawn later and keep their own colours.
        cairo_pattern_t* wash =
            cairo_pattern_create_radial(look.faceX, fy - 20, 10, look.faceX, fy - 20, 120);
        cairo_pattern_add_color_stop_rgba(wash, 0, look.tint.r / 255, look.tint.g / 255, look.tint.b / 255,
                                          look.tintAmount);
        cairo_pattern_add_color_stop_rgba(wash, 1, look.tint.r / 255, look.tint.g / 255, look.tint.b / 255,
                                          0);
        cairo_set_source(cr, wash);
        cairo_paint(cr);
        cairo_pattern_destroy(wash);
    }
    if (look.gloom) {
        cairo_new_path(cr);
        for (int i = -3; i <= 3; ++i) {
            // Seven lines hang from the top of the head, 44 long in the middle and 26 at the
            // sides, before faceY is added so that they follow a raised or lowered face.
            cairo_move_to(cr, look.faceX + i * 13, -b.half);
            cairo_line_to(cr, look.faceX + i * 13, -b.half + 44 - std::abs(i) * 6 + look.faceY);
        }
        stroke(cr, {70, 80, 130}, 4.5, 0.55);
    }
    cairo_restore(cr);

    // The outline is stroked after the clip is lifted, since the clip would cut away the outer
    // half of the line. It also covers the edges of the markings.
    bodyPath(cr, b);
    stroke(cr, Ink, Outline + 0.5);

    drawFace(cr, look, b);
    // Calling an empty std::function throws, so a cat with nothing to hold skips this. The object
    // goes over the body and face but under the paws, which then seem to grip it.
    if (held)
        held();
    drawPaws(cr, look, b);
    if (look.tail == Tail::Wrap)
        drawTail(cr, look, b);
    cairo_restore(cr);
}

} // namespace purrnal::art
