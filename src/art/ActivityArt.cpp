/*
 * Paints one activity picture, chosen by an index from 0 to 49, as a cat with things behind it,
 * worn or held, and in front. paintActivityCat sets the drawing scale, has sceneOf fill a scene
 * with a look and up to three stored drawing steps, then runs them around drawCat from back to
 * front. The small drawing helpers work around their own origin or a given point, and the scenes
 * place many of them with at(). Because the steps run after sceneOf has returned, they copy its
 * locals but refer to the art context and scene, which must still exist at that point.
 */
#include "art/CatArt.h"
#include "art/CatCoats.h"
#include "art/CatPainter.h"
#include "art/FestivalMotifs.h"
#include "art/Props.h"
#include "platform/art/ArtKit.h"

#include <cassert>
#include <cmath>

// The activity pictures: a happy cat doing each of the built-in mood-lifting activities (0–40), and nine
// cats with a notebook, a star, a brush … in different colours for the user's own activities (41–49).
namespace purrnal::art {

namespace {

constexpr Rgb White{255, 255, 255};
constexpr Rgb Wood{170, 116, 70};

// One picture as data: the look is complete before any step runs, so a step may read it for
// positions. A scene leaves a step empty when it has nothing for that layer.
struct ActivityScene {
    CatLook look;
    std::function<void()> behind;
    // Handed to drawCat rather than called here, so drawCat decides when it is drawn. Several
    // scenes leave it empty, and it is passed on without a check.
    std::function<void()> held;
    std::function<void()> front;
};

void rect(cairo_t* cr, double x, double y, double w, double h, double r, Rgb c, double outline = 4) {
    roundedRectPath(cr, x, y, w, h, r);
    fillOutline(cr, c, outline);
}

void disc(cairo_t* cr, double x, double y, double r, Rgb c, double outline = 4) {
    circlePath(cr, x, y, r);
    fillOutline(cr, c, outline);
}

// The screen callback draws around the phone's centre in the phone's own scale. It is called
// unconditionally, so a blank screen needs a callable that does nothing, not an empty
// std::function. The capture by reference relies on at() running the callback before it returns.
void phone(ArtContext& art, double x, double y, double s, const std::function<void()>& screen) {
    cairo_t* cr = art.cr;
    at(cr, x, y, s, 0, [&] {
        rect(cr, -30, -46, 60, 92, 10, {70, 76, 100});
        rect(cr, -24, -38, 48, 72, 4, {210, 236, 250}, 0);
        // A cairo clip can shrink but not grow again, so the save and restore pair is what removes
        // it. The button below spans y 37 to 43 while the screen ends at y 34, so with the clip
        // still active it would not appear.
        cairo_save(cr);
        roundedRectPath(cr, -24, -38, 48, 72, 4);
        cairo_clip(cr);
        screen();
        cairo_restore(cr);
        disc(cr, 0, 40, 3, Paper, 0);
    });
}

// Where a cat's eyes are, for things worn over them.
double eyeYOf(const CatLook& look) {
    // The head top, -86, moves with the height, and the eyes sit at a fixed share of it. With
    // height 1 and faceY 0 this gives -24.08 - 4 = -28.08. Sideways shift is not covered: wearers
    // of this value draw around x = 0, and their scenes leave faceX alone.
    return -86 * look.height * 0.28 + look.faceY - 4;
}

// The lenses are 40 wide and centred on x = -37 and 37, the same centres that cucumbers uses.
// Their inner edges therefore fall at -17 and 17, exactly where the bridge starts and ends.
void sunglasses(cairo_t* cr, double eyeY) {
    for (double side : {-1.0, 1.0}) {
        roundedRectPath(cr, side * 37 - 20, eyeY - 14, 40, 28, 12);
        setColour(cr, {40, 40, 60});
        // Keeps the path after filling, so the stroke that follows outlines the same lens without
        // building it again.
        cairo_fill_preserve(cr);
        stroke(cr, Ink, 4);
        // The highlight is shifted left on both lenses instead of being mirrored, so the light
        // seems to come from one direction.
        ellipsePath(cr, side * 37 - 8, eyeY - 6, 7, 4);
        fill(cr, White, 0.6);
    }
    line(cr, -17, eyeY - 4, 17, eyeY - 4, Ink, 4);
}

// Eight spikes stand 45 degrees apart, running from the edge of the body to 8 beyond it, with a
// knob at the end. A germ therefore reaches r + 12 from its centre: 30 for r = 18. The body is
// drawn after the spikes and covers their inner ends.
void germ(cairo_t* cr, double x, double y, double r, Rgb c) {
    for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4;
        line(cr, x + std::cos(a) * r, y + std::sin(a) * r, x + std::cos(a) * (r + 8),
             y + std::sin(a) * (r + 8), Ink, 3);
        circlePath(cr, x + std::cos(a) * (r + 9), y + std::sin(a) * (r + 9), 3);
        fill(cr, c);
    }
    disc(cr, x, y, r, c, 3.5);
    circlePath(cr, x - r * 0.3, y - r * 0.1, 2.5);
    fill(cr, Ink);
    circlePath(cr, x + r * 0.3, y - r * 0.1, 2.5);
    fill(cr, Ink);
    cairo_new_path(cr);
    // Cairo's y axis points down, so angles between 0 and pi lie in the lower half and this arc
    // curves as a smile.
    cairo_arc(cr, x, y + r * 0.15, r * 0.3, 0.2 * M_PI, 0.8 * M_PI);
    stroke(cr, Ink, 2.5);
}

// Three arcs share one centre, with radii 16, 30 and 44. Just the sign of side matters: above zero
// they open to the right, otherwise to the left.
void soundWaves(cairo_t* cr, double x, double y, double side) {
    for (int i = 0; i < 3; ++i) {
        // Without a fresh path, cairo_arc would first draw a straight line from a leftover current
        // point to the start of the arc.
        cairo_new_path(cr);
        double r = 16 + i * 14;
        if (side > 0)
            cairo_arc(cr, x, y, r, -0.6, 0.6);
        else
            cairo_arc(cr, x, y, r, M_PI - 0.6, M_PI + 0.6);
        stroke(cr, Ink, 4, 0.8);
    }
}

// The band is stroked twice along the same arc, 14 wide in ink and then 8 wide in pink, which
// leaves a 3 wide outline on both sides. It passes over the head at top - 30 and ends near x = -93
// and 93, close to the middle of the ear cups.
void headphones(cairo_t* cr, double top) {
    cairo_new_path(cr);
    cairo_arc(cr, 0, top + 70, 100, M_PI * 1.12, M_PI * 1.88);
    stroke(cr, Ink, 14);
    cairo_new_path(cr);
    cairo_arc(cr, 0, top + 70, 100, M_PI * 1.12, M_PI * 1.88);
    stroke(cr, Pink, 8);
    for (double side : {-1.0, 1.0})
        rect(cr, side * 96 - 16, top + 40, 32, 46, 14, Pink);
}

// Drawn from the handle outwards: the bristles hide the lower end of the handle, and the red band
// goes on last to hide the seam between them.
void broom(cairo_t* cr) {
    line(cr, 0, -90, 0, 30, Wood, 8);
    cairo_new_path(cr);
    cairo_move_to(cr, -14, 26);
    cairo_line_to(cr, 14, 26);
    cairo_line_to(cr, 30, 80);
    cairo_line_to(cr, -30, 80);
    cairo_close_path(cr);
    fillOutline(cr, Gold, 4);
    for (int i = -2; i <= 2; ++i)
        line(cr, i * 5, 34, i * 11, 76, {210, 150, 50}, 2.5);
    rect(cr, -16, 22, 32, 10, 3, Red, 3);
}

// The origin is the middle of the rim, so y = 0 is the top edge and the sides taper from 140 to
// 124 over a depth of 96. The hoops follow that taper: at y = 30 the side has come in to 135, and
// the hoop is drawn to 136.
void tub(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, -140, 0);
    cairo_line_to(cr, 140, 0);
    cairo_line_to(cr, 124, 96);
    cairo_line_to(cr, -124, 96);
    cairo_close_path(cr);
    fillOutline(cr, {200, 140, 90}, 5);
    for (int i = -2; i <= 2; ++i)
        line(cr, i * 50, 6, i * 46, 92, {170, 110, 66}, 3);
    line(cr, -136, 30, 136, 30, Ink, 4);
    line(cr, -130, 70, 130, 70, Ink, 4);
    // The foam goes on last to hide the straight rim. Position and size come from remainders of i,
    // with radii repeating 14, 17, 20, so it looks uneven yet is the same on every draw.
    for (int i = 0; i < 7; ++i) {
        circlePath(cr, -110 + i * 36, -2 + (i % 2) * 4, 14 + (i % 3) * 3);
        setColour(cr, White);
        cairo_fill_preserve(cr);
        stroke(cr, Sky, 3);
    }
}

// The fill is mostly transparent, so whatever was drawn earlier shows through. The angles of the
// white arc put the highlight at the upper left.
void bubble(cairo_t* cr, double x, double y, double r) {
    circlePath(cr, x, y, r);
    fill(cr, {200, 230, 255}, 0.35);
    circlePath(cr, x, y, r);
    stroke(cr, Sea, 3);
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r * 0.7, M_PI * 1.1, M_PI * 1.4);
    stroke(cr, White, 3);
}

void diary(cairo_t* cr, Rgb cover) {
    rect(cr, -40, -30, 80, 60, 6, cover);
    // The page is set off centre on the cover, leaving 10 of it visible on the left and 6 on the
    // right. The wider strip is where the rings go.
    rect(cr, -30, -30, 64, 60, 2, Paper, 3);
    for (int i = 0; i < 3; ++i)
        line(cr, -22, -16 + i * 14, 26, -16 + i * 14, {200, 180, 160}, 2.5);
    heart(cr, 18, 14, 6, Pink, 2);
    for (int i = 0; i < 4; ++i) {
        circlePath(cr, -36, -20 + i * 13, 4);
        stroke(cr, Ink, 2.5);
    }
}

void pen(cairo_t* cr, Rgb c) {
    rect(cr, -6, -40, 12, 60, 3, c);
    cairo_new_path(cr);
    cairo_move_to(cr, -6, 20);
    cairo_line_to(cr, 0, 34);
    cairo_line_to(cr, 6, 20);
    cairo_close_path(cr);
    fillOutline(cr, Paper, 3);
}

// The metal collar overlaps the handle by 4 to hide its end. Both curves of the tip meet at (0,
// 48), and their control points at (0, 46) make them arrive vertically, which gives a fine point.
void paintbrush(cairo_t* cr, Rgb tip) {
    rect(cr, -5, -50, 10, 60, 4, Wood);
    rect(cr, -7, 6, 14, 12, 2, {200, 200, 210}, 3);
    cairo_new_path(cr);
    cairo_move_to(cr, -7, 18);
    cairo_curve_to(cr, -10, 34, 0, 46, 0, 48);
    cairo_curve_to(cr, 0, 46, 10, 34, 7, 18);
    cairo_close_path(cr);
    fillOutline(cr, tip, 3);
}

void palette(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -34);
    cairo_curve_to(cr, 40, -34, 54, -4, 44, 18);
    cairo_curve_to(cr, 36, 34, 14, 20, 4, 30);
    cairo_curve_to(cr, -10, 44, -50, 34, -50, 0);
    cairo_curve_to(cr, -50, -22, -28, -34, 0, -34);
    cairo_close_path(cr);
    fillOutline(cr, {240, 214, 170}, 4);
    const Rgb paints[] = {Red, Gold, Sky, Leaf, Lilac};
    for (int i = 0; i < 5; ++i) {
        // The blobs follow a flattened arc from the left over the top to the right, in steps of
        // 0.28 pi from 0.95 pi to 2.07 pi. Adding a colour means changing the loop bound, and a
        // smaller step if the arc is to stay the same length.
        double a = M_PI * (0.95 + i * 0.28);
        disc(cr, std::cos(a) * 32, std::sin(a) * 20 - 2, 8, paints[i], 2.5);
    }
    circlePath(cr, 24, 10, 7);
    fill(cr, Ink, 0.25);
}

void calendar(ArtContext& art) {
    cairo_t* cr = art.cr;
    rect(cr, -40, -40, 80, 80, 8, Paper);
    rect(cr, -40, -40, 80, 22, 6, Red);
    for (double side : {-1.0, 1.0})
        rect(cr, side * 20 - 4, -48, 8, 16, 3, {120, 120, 140}, 2.5);
    // The number and the red ring share the centre (0, 12). With radius 22 the ring starts at y =
    // -10, clear of the red header that ends at -18.
    label(art, "25", 0, 12, 30, Ink);
    circlePath(cr, 0, 12, 22);
    stroke(cr, Red, 4);
}

void mountains(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, -180, 60);
    cairo_line_to(cr, -90, -70);
    cairo_line_to(cr, -30, 10);
    cairo_line_to(cr, 40, -110);
    cairo_line_to(cr, 180, 60);
    cairo_close_path(cr);
    fillOutline(cr, {150, 160, 200}, 4.5);
    // The snow caps are separate shapes laid over the range, so their points must match its
    // slopes. The slope from (40, -110) to (-30, 10) is at x = 12 when y is -62, which is the
    // cap's left corner. Moving a peak means moving its cap as well.
    cairo_new_path(cr);
    cairo_move_to(cr, 40, -110);
    cairo_line_to(cr, 12, -62);
    cairo_line_to(cr, 30, -70);
    cairo_line_to(cr, 44, -58);
    cairo_line_to(cr, 62, -74);
    cairo_close_path(cr);
    fillOutline(cr, Paper, 3.5);
    cairo_new_path(cr);
    cairo_move_to(cr, -90, -70);
    cairo_line_to(cr, -108, -44);
    cairo_line_to(cr, -90, -50);
    cairo_line_to(cr, -76, -48);
    cairo_close_path(cr);
    fillOutline(cr, Paper, 3.5);
}

// The arc covers 1.8 pi, or 324 degrees, so the ring stays open by 36 degrees at the lower left.
void enso(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_arc(cr, 0, -20, 150, M_PI * 0.7, M_PI * 2.5);
    stroke(cr, {200, 150, 110}, 12, 0.45);
}

void fishbowl(cairo_t* cr) {
    circlePath(cr, 0, 0, 46);
    fill(cr, {190, 226, 250}, 0.8);
    cairo_new_path(cr);
    // The outline skips the top of the circle to leave the mouth of the bowl open, with the rim
    // drawn separately above it. The water is a full disc.
    cairo_arc(cr, 0, 0, 46, -M_PI * 0.18, M_PI * 1.18);
    stroke(cr, Ink, 4);
    line(cr, -26, -38, 26, -38, Ink, 4);
    // The tail is drawn before the body so that the body covers the joint. The eye is on the left,
    // so the fish faces the cat when the bowl stands to the cat's right.
    at(cr, 4, 6, 0.55, 0, [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, 26, 0);
        cairo_line_to(cr, 46, -16);
        cairo_line_to(cr, 46, 16);
        cairo_close_path(cr);
        fillOutline(cr, Orange, 5);
        ellipsePath(cr, 0, 0, 32, 20);
        fillOutline(cr, Orange, 5);
        circlePath(cr, -14, -4, 4);
        fill(cr, Ink);
    });
    for (int i = 0; i < 3; ++i) {
        circlePath(cr, -16 + i * 4, -14 - i * 10, 3 + i);
        stroke(cr, White, 2.5);
    }
}

// The right flag chooses the side of the tail and the way it leans: true puts its tip at x = 38,
// false at -38. A bubble on the left of the cat therefore passes true to point inwards. The text
// comes last so that the fills do not cover it.
void chatBubble(ArtContext& art, double x, double y, double s, Rgb c, bool right, std::string_view text) {
    cairo_t* cr = art.cr;
    at(cr, x, y, s, 0, [&] {
        cairo_new_path(cr);
        roundedRectPath(cr, -44, -28, 88, 52, 20);
        fillOutline(cr, c, 4);
        double tx = right ? 24 : -24;
        cairo_new_path(cr);
        cairo_move_to(cr, tx - 8, 22);
        cairo_line_to(cr, tx + (right ? 14 : -14), 40);
        cairo_line_to(cr, tx + 8, 22);
        cairo_close_path(cr);
        fillOutline(cr, c, 4);
        roundedRectPath(cr, -40, -24, 80, 44, 18);
        fill(cr, c);
        label(art, text, 0, -2, 24, Ink);
    });
}

// The legs go first so that the canvas hides their upper part. The painted area leaves a margin of
// 8 on all four sides, and the hills close along its bottom edge at y = 2.
void easel(cairo_t* cr) {
    line(cr, -30, -50, -50, 90, Wood, 7);
    line(cr, 30, -50, 50, 90, Wood, 7);
    line(cr, 0, -60, 0, 90, Wood, 7);
    rect(cr, -50, -70, 100, 80, 4, Paper, 5);
    roundedRectPath(cr, -42, -62, 84, 64, 2);
    fill(cr, {200, 230, 250});
    cairo_new_path(cr);
    cairo_move_to(cr, -42, 2);
    cairo_line_to(cr, -10, -34);
    cairo_line_to(cr, 10, -14);
    cairo_line_to(cr, 24, -28);
    cairo_line_to(cr, 42, 2);
    cairo_close_path(cr);
    fill(cr, Leaf);
    circlePath(cr, 24, -46, 8);
    fill(cr, Gold);
    line(cr, -56, 10, 56, 10, Wood, 6);
}

void beret(cairo_t* cr, double top) {
    ellipsePath(cr, 10, top + 4, 74, 24);
    fillOutline(cr, Red);
    line(cr, 14, top - 20, 20, top - 34, Ink, 5);
}

void cucumbers(cairo_t* cr, double eyeY) {
    for (double side : {-1.0, 1.0}) {
        circlePath(cr, side * 37, eyeY, 17);
        fillOutline(cr, {110, 170, 80}, 3.5);
        circlePath(cr, side * 37, eyeY, 12);
        fill(cr, {200, 236, 170});
        // Steps of 1.6 radians are close to a quarter turn, so the four seeds spread almost evenly
        // around the slice.
        for (int i = 0; i < 4; ++i) {
            circlePath(cr, side * 37 + std::cos(i * 1.6) * 6, eyeY + std::sin(i * 1.6) * 6, 1.6);
            fill(cr, {150, 190, 110});
        }
    }
}

void towel(cairo_t* cr, double top) {
    cairo_new_path(cr);
    cairo_move_to(cr, -90, top + 34);
    cairo_curve_to(cr, -90, top - 40, 90, top - 40, 90, top + 34);
    cairo_curve_to(cr, 40, top + 14, -40, top + 14, -90, top + 34);
    cairo_close_path(cr);
    fillOutline(cr, {250, 200, 210});
    cairo_new_path(cr);
    cairo_move_to(cr, 30, top - 8);
    cairo_curve_to(cr, 60, top - 40, 90, top - 20, 70, top);
    stroke(cr, Ink, 4);
}

void sunset(cairo_t* cr) {
    cairo_save(cr);
    // The clip ends at y = -240 + 270 = 30, which is the centre of the sun, so just the upper half
    // shows above the horizon. It must be lifted before the waves, which lie around and below that
    // line.
    cairo_rectangle(cr, -240, -240, 480, 270);
    cairo_clip(cr);
    circlePath(cr, 0, 30, 130);
    fill(cr, {250, 170, 90});
    circlePath(cr, 0, 30, 100);
    fillOutline(cr, {250, 200, 100}, 4);
    cairo_restore(cr);
    for (int i = 0; i < 3; ++i) {
        // A wave row is six S-shaped pieces of 60, whose control points lie 8 above and 8 below
        // the row. The rows are 16 apart, and shifting them right by 20 each time keeps the crests
        // from lining up.
        cairo_new_path(cr);
        cairo_move_to(cr, -180 + i * 20, 30 + i * 16);
        for (int w = 0; w < 6; ++w)
            cairo_curve_to(cr, -180 + i * 20 + w * 60 + 15, 22 + i * 16, -180 + i * 20 + w * 60 + 45,
                           38 + i * 16, -180 + i * 20 + (w + 1) * 60, 30 + i * 16);
        stroke(cr, Sea, 5);
    }
    for (int i = 0; i < 7; ++i) {
        // The rays fan from 1.1 pi to 1.88 pi, which keeps them above the horizon. They start at
        // radius 140, just outside the outer disc of 130.
        double a = M_PI * (1.1 + i * 0.13);
        line(cr, std::cos(a) * 140, 30 + std::sin(a) * 140, std::cos(a) * 170, 30 + std::sin(a) * 170, Orange,
             6);
    }
}

void crane(cairo_t* cr, Rgb c) {
    cairo_new_path(cr);
    cairo_move_to(cr, -50, 0);
    cairo_line_to(cr, 0, -10);
    cairo_line_to(cr, 50, -40);
    cairo_line_to(cr, 20, 10);
    cairo_close_path(cr);
    fillOutline(cr, c, 4);
    cairo_new_path(cr);
    cairo_move_to(cr, -10, -4);
    cairo_line_to(cr, -4, -50);
    cairo_line_to(cr, 16, 2);
    cairo_close_path(cr);
    fillOutline(cr, c.darker(0.12), 4);
    // The neck and head are an open path that is stroked and not filled, so they stay a bent line.
    cairo_new_path(cr);
    cairo_move_to(cr, -50, 0);
    cairo_line_to(cr, -62, -26);
    cairo_line_to(cr, -40, -2);
    stroke(cr, Ink, 4);
}

void scissors(cairo_t* cr) {
    at(cr, 0, 0, 1, -30, [&] {
        line(cr, -4, 0, 10, -54, {170, 180, 196}, 8);
        line(cr, 4, 0, -10, -54, {170, 180, 196}, 8);
        for (double side : {-1.0, 1.0}) {
            circlePath(cr, side * 12, 14, 11);
            stroke(cr, Red, 6);
        }
    });
}

// The step of 3 shares no factor with the ten coats, so ten indexes in a row get ten different
// coats: 0 gives CreamFur, 1 CalicoFur, 2 Siamese, 3 Ginger. The divisor must match the length of
// the array, and the index must not be negative.
Fur coatOf(int index) {
    const Fur coats[] = {Ginger, CreamFur, Honey, SnowFur, CalicoFur, Peach, Golden, Siamese, Cocoa, Tortie};
    return coats[(index * 3 + 1) % 10];
}

// Calico and Siamese coats get the markings that belong to them, and other coats take one by index
// % 4. The coats are recognised by red and green alone, so those two values must stay distinct
// from the other coats. Indexes 20 apart, such as 3 and 23, share both coat and markings.
Marks marksOf(int index) {
    Fur fur = coatOf(index);
    if (fur.base.r == CalicoFur.base.r && fur.base.g == CalicoFur.base.g)
        return Marks::Calico;
    if (fur.base.r == Siamese.base.r && fur.base.g == Siamese.base.g)
        return Marks::Points;
    const Marks marks[] = {Marks::Tabby, Marks::None, Marks::Socks, Marks::Blaze};
    return marks[index % 4];
}

void eyes(CatLook& look, Eye both) {
    look.leftEye = look.rightEye = both;
}

// Fills `a`; its drawing steps refer to `a.look`, so `a` must outlive them.
void sceneOf(ArtContext& art, int index, ActivityScene& a) {
    cairo_t* cr = art.cr;
    CatLook& l = a.look;
    // These are set before the switch so that a case changes just what differs. The cases leave
    // the coat and markings alone.
    l.fur = coatOf(index);
    l.marks = marksOf(index);
    l.blush = 0.65;
    l.mouth = Mouth::Smile;
    // The helpers hold references to art and the scene, so a step that copies them still reaches
    // the originals. The steps must copy them, as [=] does, because these local variables are gone
    // by the time a step runs.
    auto prop = [&art, &a](Prop p, double x, double y, double s) { drawProp(art, p, x, y, s, a.look); };
    auto motif = [&art](Motif m, double x, double y, double s) { drawMotif(art, m, x, y, s); };
    switch (index) {
    case 0: // sunbathing
        l.width = 1.14;
        l.height = 0.86;
        l.paws = Paws::Spread;
        l.tail = Tail::Down;
        a.behind = [=] { motif(Motif::Sun, 118, -150, 1.1); };
        // The scene is captured by reference so that the eye height comes from the finished look.
        // The lower height of 0.86 moves the eyes from about -28.1 to -24.7 when faceY is 0, and
        // the glasses follow.
        a.held = [=, &a] { sunglasses(cr, eyeYOf(a.look)); };
        a.front = [=] { prop(Prop::Sparkles, -140, -100, 0.7); };
        break;
    case 1: // animal videos
        eyes(l, Eye::Sparkle);
        l.mouth = Mouth::Open;
        l.paws = Paws::Hold;
        // Naming art under a plain [=] would copy the whole context, so steps that use it directly
        // capture it by reference. Steps that go through prop or motif do not need this.
        a.held = [=, &art] {
            phone(art, 0, 40, 0.9, [&art] { drawMotif(art, Motif::PawPrint, 0, 0, 0.5); });
        };
        a.front = [=] { prop(Prop::Hearts, 130, -120, 0.8); };
        break;
    case 2: // five deep breaths
        eyes(l, Eye::Closed);
        l.mouth = Mouth::SmallO;
        l.paws = Paws::Chest;
        a.front = [=, &art] {
            // Five puffs to match the label. They zigzag between x = -100 and -130, rise by 34
            // each time and grow from 0.55 to 0.95.
            for (int i = 0; i < 5; ++i)
                prop(Prop::Sigh, -100 - (i % 2) * 30, -10 - i * 34, 0.55 + i * 0.1);
            label(art, "×5", 132, -130, 44, Sea, 0, 4, Paper);
        };
        break;
    case 3: // befriending good bacteria
        eyes(l, Eye::Happy);
        l.mouth = Mouth::Open;
        l.paws = Paws::Wave;
        a.front = [=] {
            germ(cr, -132, -110, 18, {150, 210, 120});
            germ(cr, 140, -40, 14, {200, 170, 230});
            germ(cr, -140, 30, 12, {250, 200, 120});
            germ(cr, 120, -140, 11, {150, 200, 240});
        };
        break;
    case 4: // restart yourself
        eyes(l, Eye::Sparkle);
        l.paws = Paws::Up;
        l.ears = Ears::Perked;
        a.front = [=] {
            at(cr, 124, -146, 0.9, 0, [=] {
                circlePath(cr, 0, 0, 34);
                fill(cr, Leaf);
                cairo_new_path(cr);
                // The arc leaves 0.4 pi open at the top, and the vertical bar drawn next stands in
                // that gap to complete the power symbol.
                cairo_arc(cr, 0, 0, 20, -M_PI * 0.3, M_PI * 1.3);
                stroke(cr, White, 7);
                line(cr, 0, -26, 0, -4, White, 7);
                circlePath(cr, 0, 0, 34);
                stroke(cr, Ink, 4);
            });
            prop(Prop::Sparkles, -130, -130, 0.7);
        };
        break;
    case 5: // a break from screens
        eyes(l, Eye::Closed);
        l.paws = Paws::Wave;
        a.front = [=, &art] {
            at(cr, 126, -120, 1, 0, [=, &art] {
                // The screen is a lambda that does nothing, which leaves it blank. The ring and
                // bar are then drawn over the phone, in wide ink first and narrower red on top, to
                // give the red an outline.
                phone(art, 0, 0, 0.7, [] {});
                circlePath(cr, 0, 0, 44);
                stroke(cr, Ink, 12);
                circlePath(cr, 0, 0, 44);
                stroke(cr, Red, 7);
                line(cr, -30, -30, 30, 30, Ink, 12);
                line(cr, -30, -30, 30, 30, Red, 7);
            });
            motif(Motif::Leaf, -140, -110, 0.7);
        };
        break;
    case 6: // hug yourself
        eyes(l, Eye::Closed);
        l.paws = Paws::Cross;
        l.blush = 1;
        a.front = [=] {
            prop(Prop::Hearts, 126, -120, 0.9);
            prop(Prop::SmallHeart, -130, -100, 1);
        };
        break;
    case 7: // read aloud
        l.mouth = Mouth::Open;
        l.gazeY = 1;
        l.paws = Paws::Hold;
        a.held = [=] { motif(Motif::Book, 0, 44, 0.8); };
        a.front = [=] {
            soundWaves(cr, 80, -10, 1);
            soundWaves(cr, -80, -10, -1);
        };
        break;
    case 8: // shake hands with a loved one
        eyes(l, Eye::Happy);
        l.paws = Paws::Wave;
        l.faceX = -10;
        a.front = [=] {
            prop(Prop::MiniCat, 136, 60, 0.5);
            motif(Motif::Handshake, 118, -30, 0.7);
            prop(Prop::SmallHeart, 120, -110, 0.9);
        };
        break;
    case 9: // a heart-warming moment
        eyes(l, Eye::Closed);
        l.paws = Paws::Hold;
        l.blush = 0.9;
        a.behind = [=] {
            // A warm glow around the cat.
            cairo_pattern_t* glow = cairo_pattern_create_radial(0, -10, 60, 0, -10, 170);
            // Both stops have the same colour and differ in opacity. The gradient reaches zero at
            // radius 170, the same radius as the circle being filled, so the glow has no visible
            // edge.
            cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.86, 0.62, 0.8);
            cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.86, 0.62, 0);
            cairo_set_source(cr, glow);
            circlePath(cr, 0, -10, 170);
            cairo_fill(cr);
            // The context keeps its own reference to the source pattern, so this gives up just the
            // one created here. Without it the pattern would leak on every draw.
            cairo_pattern_destroy(glow);
        };
        a.held = [=] { prop(Prop::Cup, 0, 34, 1); };
        a.front = [=] { prop(Prop::Hearts, 130, -120, 0.8); };
        break;
    case 10: // awe
        eyes(l, Eye::Sparkle);
        l.gazeY = -1;
        l.faceY = -6;
        l.mouth = Mouth::SmallO;
        a.behind = [=] {
            mountains(cr);
            prop(Prop::StarBurst, -120, -150, 0.6);
            prop(Prop::Sparkles, 130, -160, 0.6);
        };
        break;
    case 11: // help others
        eyes(l, Eye::Happy);
        l.paws = Paws::Hold;
        a.held = [=] { prop(Prop::Gift, 0, 40, 1); };
        a.front = [=] {
            prop(Prop::Chick, 146, 70, 0.8);
            prop(Prop::SmallHeart, 140, 10, 0.8);
        };
        break;
    case 12: // sing out loud
        l.mouth = Mouth::Open;
        eyes(l, Eye::Happy);
        l.paws = Paws::Hold;
        l.tilt = -5;
        a.held = [=] { motif(Motif::Microphone, 0, 20, 0.9); };
        a.front = [=] { prop(Prop::Notes, 120, -120, 1); };
        break;
    case 13: // spread love
        eyes(l, Eye::Happy);
        l.mouth = Mouth::Open;
        l.paws = Paws::Up;
        a.front = [=] {
            prop(Prop::Hearts, 120, -130, 1);
            prop(Prop::Hearts, -130, -120, 0.8);
            prop(Prop::SmallHeart, 0, -190, 1);
        };
        break;
    case 14: // something to look forward to
        eyes(l, Eye::Sparkle);
        l.gazeX = 0.7;
        l.gazeY = -0.6;
        l.paws = Paws::Hold;
        a.front = [=, &art] {
            at(cr, 128, -120, 0.9, 8, [&art] { calendar(art); });
            prop(Prop::Gift, -136, 60, 0.8);
        };
        break;
    case 15: // touch your toes
        l.tilt = 24;
        l.height = 1.06;
        eyes(l, Eye::Squeeze);
        l.mouth = Mouth::Open;
        a.front = [=] {
            // The arcs share one centre and grow by 12, so they run parallel along the upper left
            // as a sign of movement.
            for (int i = 0; i < 3; ++i) {
                cairo_new_path(cr);
                cairo_arc(cr, 0, 86, 170 + i * 12, -M_PI * 0.75, -M_PI * 0.55);
                stroke(cr, Ink, 4, 0.5);
            }
            prop(Prop::Sweat, -100, -140, 0.8);
        };
        break;
    case 16: // favourite music
        eyes(l, Eye::Closed);
        l.tilt = 6;
        // The value -86 is the top of the head at height 1. The scenes that pass it to hats and
        // other headwear leave look.height alone; a scene that changed it would have to adjust
        // this value too, as eyeYOf does.
        a.held = [=] { headphones(cr, -86); };
        a.front = [=] {
            prop(Prop::Notes, 124, -120, 1);
            prop(Prop::Notes, -140, -90, 0.6);
        };
        break;
    case 17: // dance to music
        eyes(l, Eye::Happy);
        l.mouth = Mouth::Open;
        l.paws = Paws::Up;
        l.tilt = -12;
        l.tail = Tail::Curl;
        a.front = [=] {
            prop(Prop::Notes, 126, -110, 1);
            prop(Prop::Confetti, -120, -130, 1);
            prop(Prop::SpeedLines, -150, 40, 1);
        };
        break;
    case 18: // handicraft
        l.gazeY = 1;
        l.gazeX = 0.6;
        l.paws = Paws::Wave;
        a.front = [=] {
            at(cr, 120, 60, 0.9, 0, [=] { crane(cr, {250, 160, 170}); });
            at(cr, -130, 50, 0.8, 0, [=] { scissors(cr); });
            prop(Prop::Sparkles, 120, -120, 0.7);
        };
        break;
    case 19: // hug a plush toy or pillow
        eyes(l, Eye::Closed);
        l.paws = Paws::Hold;
        l.blush = 0.9;
        a.held = [=] { motif(Motif::Teddy, 0, 30, 1.1); };
        a.front = [=] { prop(Prop::SmallHeart, 124, -110, 1); };
        break;
    case 20: // wear something you love
        eyes(l, Eye::Sparkle);
        l.paws = Paws::Cheeks;
        a.held = [=, &art] { drawHat(art, Hat::FlowerCrown, -86); };
        a.front = [=] {
            prop(Prop::Sparkles, 126, -120, 0.9);
            prop(Prop::Sparkles, -130, -100, 0.6);
        };
        break;
    case 21: // tidy or clean the room
        eyes(l, Eye::Happy);
        l.paws = Paws::Wave;
        a.held = [=, &art] { drawHat(art, Hat::Headband, -86); };
        a.front = [=] {
            at(cr, 120, 0, 0.85, 14, [=] { broom(cr); });
            prop(Prop::Sparkles, -130, -110, 0.9);
            prop(Prop::Sparkles, -120, 40, 0.6);
        };
        break;
    case 22: // hot bath or foot soak
        eyes(l, Eye::Closed);
        l.paws = Paws::Tucked;
        l.tail = Tail::Hidden;
        l.blush = 0.9;
        a.front = [=] {
            // Belongs in the front layer so that the tub covers the cat from y = 40 down. The foam
            // rises a little higher, to about y = 18.
            at(cr, 0, 40, 1, 0, [=] { tub(cr); });
            prop(Prop::Steam, -120, -120, 0.9);
            prop(Prop::Steam, 110, -130, 0.8);
        };
        break;
    case 23: // blow bubbles
        l.mouth = Mouth::SmallO;
        l.paws = Paws::Wave;
        a.front = [=] {
            // The stick ends at x = 70, where the ring of radius 14 around x = 58 begins, so the
            // two join into a wand.
            line(cr, 104, -6, 70, -10, {120, 180, 220}, 5);
            circlePath(cr, 58, -12, 14);
            stroke(cr, {120, 180, 220}, 5);
            bubble(cr, -120, -130, 28);
            bubble(cr, -60, -170, 18);
            bubble(cr, 110, -140, 22);
            bubble(cr, -140, -50, 14);
            bubble(cr, 40, -190, 12);
        };
        break;
    case 24: // admire flowers
        eyes(l, Eye::Sparkle);
        // The gaze follows the sign of x: the flowers stand at x = -136, so the cat looks left.
        // Moving them to the other side means turning gazeX and faceX round as well.
        l.gazeX = -0.8;
        l.faceX = -8;
        a.front = [=] {
            at(cr, -136, 40, 1, 0, [=] {
                rect(cr, -30, 20, 60, 46, 8, {214, 130, 90});
                // The stems start at the rim of the pot, y = 20, and the flowers are drawn
                // afterwards to cover their upper ends.
                line(cr, -14, 20, -22, -30, Pine, 4);
                line(cr, 14, 20, 20, -20, Pine, 4);
                line(cr, 0, 20, 0, -50, Pine, 4);
                flower(cr, -22, -34, 18, Pink);
                flower(cr, 20, -24, 16, Gold);
                flower(cr, 0, -58, 18, {250, 160, 180});
            });
            prop(Prop::Sparkles, 120, -130, 0.7);
        };
        break;
    case 25: // keep a diary
        l.gazeY = 1;
        l.paws = Paws::Hold;
        a.held = [=] {
            at(cr, 0, 48, 1, 0, [=] { diary(cr, {130, 170, 220}); });
            at(cr, 34, 30, 1, 30, [=] { pen(cr, Red); });
        };
        a.front = [=] { prop(Prop::SmallHeart, 124, -110, 0.9); };
        break;
    case 26: // stretch
        l.height = 1.1;
        l.width = 0.94;
        eyes(l, Eye::Squeeze);
        l.mouth = Mouth::Open;
        l.paws = Paws::Up;
        l.ears = Ears::Perked;
        a.front = [=] {
            // Multiplying x by side mirrors the three strokes. They move outwards by 8 as they go
            // down, and their outer ends sit 10 higher than the inner ones.
            for (double side : {-1.0, 1.0})
                for (int i = 0; i < 3; ++i)
                    line(cr, side * (128 + i * 8), -80 + i * 18, side * (150 + i * 8), -90 + i * 18, Ink, 4,
                         0.6);
            prop(Prop::Sparkles, 0, -200, 0.6);
        };
        break;
    case 27: // funny videos
        eyes(l, Eye::Squeeze);
        l.mouth = Mouth::Open;
        l.paws = Paws::Hold;
        a.held = [=, &art] {
            phone(art, 0, 40, 0.9, [=, &art] { drawMotif(art, Motif::Smiley, 0, 0, 0.45); });
        };
        a.front = [=, &art] {
            label(art, "哈哈", 120, -130, 40, Orange, 0, 4, Paper);
            prop(Prop::Sweat, -92, -70, 0.7);
        };
        break;
    case 28: // meditate
        eyes(l, Eye::Closed);
        l.mouth = Mouth::Cat;
        l.tail = Tail::Wrap;
        l.paws = Paws::Tucked;
        l.blush = 0.4;
        a.behind = [=] { enso(cr); };
        a.front = [=] {
            prop(Prop::Leaf, 124, -130, 0.8);
            prop(Prop::Sparkles, -130, -120, 0.6);
        };
        break;
    case 29: // a warm drink
        eyes(l, Eye::Closed);
        l.paws = Paws::Hold;
        a.held = [=] { prop(Prop::Cup, 0, 30, 1.2); };
        a.front = [=] { prop(Prop::Steam, 124, -120, 0.8); };
        break;
    case 30: // play with a pet
        eyes(l, Eye::Sparkle);
        l.gazeX = 1;
        l.faceX = 8;
        l.paws = Paws::Wave;
        a.front = [=] {
            at(cr, 140, 44, 0.9, 0, [=] { fishbowl(cr); });
            prop(Prop::SmallHeart, 130, -110, 0.9);
        };
        break;
    case 31: // simple exercise
        eyes(l, Eye::Squeeze);
        l.mouth = Mouth::Open;
        l.paws = Paws::Hold;
        a.held = [=, &art] {
            drawHat(art, Hat::Headband, -86);
            motif(Motif::Dumbbell, 0, 36, 0.85);
        };
        a.front = [=] {
            prop(Prop::Sweat, -100, -100, 0.9);
            prop(Prop::Sparkles, 120, -120, 0.7);
        };
        break;
    case 32: // chat with friends
        eyes(l, Eye::Happy);
        l.mouth = Mouth::Open;
        a.front = [=, &art] {
            chatBubble(art, -116, -136, 0.9, Paper, true, "喵~");
            chatBubble(art, 118, -120, 0.9, {255, 220, 200}, false, "♥");
        };
        break;
    case 33: // read a good book
        l.gazeY = 1;
        l.paws = Paws::Hold;
        a.held = [=, &a] {
            motif(Motif::Glasses, 0, eyeYOf(a.look), 0.95);
            motif(Motif::Book, 0, 48, 0.8);
        };
        a.front = [=] { prop(Prop::Sparkles, 124, -120, 0.7); };
        break;
    case 34: // create something
        eyes(l, Eye::Sparkle);
        l.paws = Paws::Wave;
        a.front = [=] {
            prop(Prop::Lightbulb, -124, -130, 0.9);
            at(cr, 130, 0, 0.9, 20, [=] { paintbrush(cr, Red); });
            at(cr, -130, 60, 0.8, 0, [=] { palette(cr); });
        };
        break;
    case 35: // take care of yourself
        l.paws = Paws::Chest;
        l.mouth = Mouth::Smile;
        a.held = [=, &a] {
            towel(cr, -86);
            cucumbers(cr, eyeYOf(a.look));
        };
        a.front = [=] { prop(Prop::Sparkles, 124, -120, 0.8); };
        break;
    case 36: // be with nature
        eyes(l, Eye::Closed);
        a.behind = [=] {
            motif(Motif::Tree, -130, -60, 1.1);
            motif(Motif::Tree, 136, -90, 0.8);
        };
        a.front = [=] {
            // Eleven blades, 12 wide and 20 high, run from x = -160 to 172. The path needs no
            // closing line because cairo closes an open shape when it fills it.
            for (int i = -5; i <= 5; ++i) {
                cairo_new_path(cr);
                cairo_move_to(cr, i * 32, 96);
                cairo_line_to(cr, i * 32 + 6, 76);
                cairo_line_to(cr, i * 32 + 12, 96);
                fill(cr, Leaf);
            }
            motif(Motif::Bee, 120, -160, 0.5);
        };
        break;
    case 37: // taste good food
        eyes(l, Eye::Happy);
        l.mouth = Mouth::Tongue;
        l.paws = Paws::Hold;
        a.held = [=] { prop(Prop::FullBowl, 0, 46, 0.95); };
        a.front = [=] {
            prop(Prop::Sparkles, 124, -120, 0.8);
            prop(Prop::SmallHeart, -124, -110, 0.8);
        };
        break;
    case 38: // enjoy art
        eyes(l, Eye::Sparkle);
        l.gazeX = 1;
        l.faceX = 8;
        a.held = [=] { beret(cr, -86); };
        a.front = [=] { at(cr, 146, 0, 0.8, 0, [=] { easel(cr); }); };
        break;
    case 39: // relax
        l.width = 1.12;
        l.height = 0.88;
        eyes(l, Eye::Line);
        l.paws = Paws::Spread;
        l.tail = Tail::Down;
        a.behind = [=] { prop(Prop::Cushion, 0, 86, 1.05); };
        a.front = [=] {
            prop(Prop::Notes, 124, -110, 0.8);
            prop(Prop::Sigh, -130, -30, 1);
        };
        break;
    case 40: // watch a sunrise or sunset
        eyes(l, Eye::Closed);
        l.tail = Tail::Wrap;
        l.paws = Paws::Tucked;
        // The horizon is at y = 30 inside the drawing, so this shift puts it at y = -10, behind
        // the cat's body.
        a.behind = [=] { at(cr, 0, -40, 1, 0, [=] { sunset(cr); }); };
        break;
    // Serves 41 to 49, since 0 to 40 have their own cases. If one of those were removed, its index
    // would land here and make the remainder below negative, reading outside the colour array.
    default: { // the user's own activities: the same cat with something to make with, in nine colours
        const Rgb colours[] = {Sea, Gold, Red, Leaf, Pink, Lilac, Sky, Orange, {250, 160, 180}};
        Rgb colour = colours[(index - 41) % 9];
        // The object repeats every three indexes while the colour runs through all nine, so no two
        // pictures match: 41 is a Sea diary, 42 a Gold star, 43 a Red brush and 44 a Leaf diary.
        int kind = (index - 41) % 3;
        eyes(l, index % 2 ? Eye::Happy : Eye::Round);
        l.paws = Paws::Hold;
        a.held = [=] {
            if (kind == 0) {
                at(cr, 0, 46, 1, 0, [=] { diary(cr, colour); });
            } else if (kind == 1) {
                starPath(cr, 0, 40, 40, 0.48);
                fillOutline(cr, colour, 4.5);
                ellipsePath(cr, -10, 28, 8, 5);
                fill(cr, White, 0.6);
            } else {
                at(cr, 0, 30, 1.2, 30, [=] { paintbrush(cr, colour); });
            }
        };
        a.front = [=] {
            sparkle(cr, 124, -120, 16, colour);
            sparkle(cr, -130, -100, 11, colour);
            sparkle(cr, 150, -70, 8, Gold);
        };
        break;
    }
    }
}

} // namespace

// The assert disappears in builds with NDEBUG, so callers must keep the index in range themselves.
// The move and scale stay on the context after the return, so a caller that draws more has to save
// and restore it.
void paintActivityCat(ArtContext& art, int index) {
    assert(index >= 0 && index < 50 && "paintActivityCat: an activity picture is 0..49");
    cairo_t* cr = art.cr;
    // Moving before scaling keeps the offset in the caller's units. A scene point (x, y) lands at
    // (230 + 1.28x, 262 + 1.28y), so (124, -120) ends up near (388.7, 108.4).
    cairo_translate(cr, 230, 262);
    cairo_scale(cr, 1.28, 1.28);
    // Lives on the stack until the last step has run, which the references held by the steps
    // depend on.
    ActivityScene scene;
    sceneOf(art, index, scene);
    // Calling an empty std::function throws, and many scenes have nothing behind the cat.
    if (scene.behind)
        scene.behind();
    drawCat(cr, scene.look, scene.held);
    if (scene.front)
        scene.front();
}

} // namespace purrnal::art
