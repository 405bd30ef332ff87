/*
 * Draws small festival pictures and hats as cairo vector shapes. The two public functions each
 * save the context, move its origin to where the picture goes, pick one case from a switch and
 * restore the context at the end, so the numbers inside a case are local units around that origin.
 * Small helpers in the anonymous namespace build a path and paint it, and cases share the larger
 * shapes such as the bowl, leaf and flame. Later shapes cover earlier ones, so the order of calls
 * within a case is part of the picture: parts behind come first, and joints are hidden by whatever
 * is drawn next. The only state carried between calls is the cairo context itself, with its
 * matrix, clip and current path.
 */
#include "art/FestivalMotifs.h"

#include <cmath>

namespace purrnal::art {

namespace {

constexpr Rgb White{255, 255, 255};
constexpr Rgb LanternRed{226, 62, 48};
constexpr Rgb DeepRed{180, 40, 40};
constexpr Rgb Jade{92, 170, 120};
constexpr Rgb Bamboo{120, 180, 80};
constexpr Rgb Wood{170, 116, 70};
constexpr Rgb Steel{170, 180, 196};

// Here x and y are the top left corner, while disc and oval take a centre. A box centred on cx
// therefore has to be passed as cx - w / 2, a common slip when copying coordinates between the
// helpers. The outline width is in local units and shrinks or grows with the matrix in force.
void rect(cairo_t* cr, double x, double y, double w, double h, double r, Rgb c, double outline = 4) {
    roundedRectPath(cr, x, y, w, h, r);
    fillOutline(cr, c, outline);
}

void dot(cairo_t* cr, double x, double y, double r, Rgb c) {
    circlePath(cr, x, y, r);
    fill(cr, c);
}

// Unlike dot, this goes through fillOutline. Cases pass an outline of 0 when the disc has to merge
// with a shape of the same colour painted just before it.
void disc(cairo_t* cr, double x, double y, double r, Rgb c, double outline = 4) {
    circlePath(cr, x, y, r);
    fillOutline(cr, c, outline);
}

void oval(cairo_t* cr, double x, double y, double rx, double ry, Rgb c, double outline = 4) {
    ellipsePath(cr, x, y, rx, ry);
    fillOutline(cr, c, outline);
}

void shine(cairo_t* cr, double x, double y, double rx, double ry) {
    ellipsePath(cr, x, y, rx, ry);
    fill(cr, White, 0.55);
}

// The rim is the straight closing edge at y = -6, from x = -44 to 44. The control points at y = 34
// pull the base down only to 0.25 * -6 + 0.75 * 34 = 24. Cases paint the food first and call this
// afterwards, so the bowl covers whatever hangs below the rim; those that want an open top then
// add an ellipse at the same height.
void bowlShape(cairo_t* cr, Rgb colour) {
    cairo_new_path(cr);
    cairo_move_to(cr, -44, -6);
    cairo_curve_to(cr, -42, 34, 42, 34, 44, -6);
    cairo_close_path(cr);
    fillOutline(cr, colour, 4);
    line(cr, -28, 12, 28, 12, White, 3, 0.5);
}

// The base sits at the origin and the tip at (0, -len), so rotating the context swings the leaf
// about its stalk end. wide is a control point distance, not the final half width: halfway along
// each side the edge lies at 0.6 * wide, so 18 gives 10.8 units to either side. The vein stops at
// 80% of the length to stay short of the tip.
void leafShape(cairo_t* cr, double len, double wide, Rgb c) {
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, -wide, -len * 0.3, -wide * 0.6, -len * 0.8, 0, -len);
    cairo_curve_to(cr, wide * 0.6, -len * 0.8, wide, -len * 0.3, 0, 0);
    cairo_close_path(cr);
    fillOutline(cr, c, 3.5);
    line(cr, 0, -2, 0, -len * 0.8, c.darker(0.3), 2.5);
}

// r is the arm length. The side twigs leave the arm at 0.55 of it and end at 0.8; with r = 44 they
// start at y = -24.2 and end at (±11, -35.2). Stroke widths are fixed and do not follow r, so a
// small flake is better made by scaling the context, as the Weather case does.
void snowflake(cairo_t* cr, double r, Rgb c) {
    // The dark pass has to finish all six arms before the coloured pass starts. With both widths
    // in one loop, the 9-wide ink of each new arm would run over the colour of its neighbours near
    // the centre. The 4.5-wide colour on top leaves 2.25 units of ink showing on either side.
    for (int i = 0; i < 6; ++i) {
        at(cr, 0, 0, 1, i * 60, [&] {
            line(cr, 0, 0, 0, -r, Ink, 9);
            line(cr, 0, -r * 0.55, -r * 0.25, -r * 0.8, Ink, 9);
            line(cr, 0, -r * 0.55, r * 0.25, -r * 0.8, Ink, 9);
        });
    }
    for (int i = 0; i < 6; ++i) {
        at(cr, 0, 0, 1, i * 60, [&] {
            line(cr, 0, 0, 0, -r, c, 4.5);
            line(cr, 0, -r * 0.55, -r * 0.25, -r * 0.8, c, 4.5);
            line(cr, 0, -r * 0.55, r * 0.25, -r * 0.8, c, 4.5);
        });
    }
    // The hub covers the place where the six arms meet; for r = 44 its radius is about 7.
    disc(cr, 0, 0, r * 0.16, c, 3);
}

void mapleLeaf(cairo_t* cr, Rgb c) {
    cairo_new_path(cr);
    // Eighteen corners, clockwise from the top tip, with the left half mirroring the right: {38,
    // 12} pairs with {-38, 12}. Move a point on one side and its partner must move too, or the
    // leaf goes lopsided. The notch at {0, 20} is where the stem below begins.
    const double pts[][2] = {{0, -46},  {9, -24}, {24, -30},  {20, -10},  {42, -14},  {30, 4},
                             {38, 12},  {12, 14}, {14, 28},   {0, 20},    {-14, 28},  {-12, 14},
                             {-38, 12}, {-30, 4}, {-42, -14}, {-20, -10}, {-24, -30}, {-9, -24}};
    for (size_t i = 0; i < std::size(pts); ++i) {
        if (i == 0)
            cairo_move_to(cr, pts[i][0], pts[i][1]);
        else
            cairo_line_to(cr, pts[i][0], pts[i][1]);
    }
    cairo_close_path(cr);
    fillOutline(cr, c, 4);
    line(cr, 0, 20, 0, 44, Wood, 4);
    line(cr, 0, 14, 0, -30, c.darker(0.3), 2.5);
}

// The top cap goes down before the body, which overlaps its lower 4 units (the cap ends at y =
// -36, the body starts at -40). The bottom cap goes on after the body and covers its lower edge at
// y = 32. Swapping either order changes which edge shows.
void lantern(cairo_t* cr) {
    line(cr, 0, -62, 0, -40, Ink, 3);
    rect(cr, -18, -46, 36, 10, 3, Gold, 3.5);
    oval(cr, 0, -4, 42, 36, LanternRed, 4);
    // Each rib is pinched to x * 0.2 at the ends and pulled out by controls at x * 1.1, which
    // follows the round body. For x = 22 it starts at 4.4 and reaches 19.25 halfway down; for x =
    // 0 all four points share one x, and the rib is a straight line.
    for (double x : {-22.0, 0.0, 22.0}) {
        cairo_new_path(cr);
        cairo_move_to(cr, x * 0.2, -38);
        cairo_curve_to(cr, x * 1.1, -20, x * 1.1, 12, x * 0.2, 30);
        stroke(cr, DeepRed, 3);
    }
    shine(cr, -20, -14, 7, 10);
    rect(cr, -18, 28, 36, 10, 3, Gold, 3.5);
    for (int i = -2; i <= 2; ++i)
        line(cr, i * 5, 40, i * 6, 64, Gold, 3.5);
}

// The origin is the centre of the bright core, not the foot of the flame. The tip is at -1.6 * r
// and the foot at 0.6 * r, so r = 20 spans y from -32 to 12. Callers need both figures to seat it
// on a wick, and turn it by 180 degrees for a jet that points down.
void flame(cairo_t* cr, double r) {
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -r * 1.6);
    cairo_curve_to(cr, r * 0.9, -r * 0.6, r, r * 0.2, 0, r * 0.6);
    cairo_curve_to(cr, -r, r * 0.2, -r * 0.9, -r * 0.6, 0, -r * 1.6);
    cairo_close_path(cr);
    fillOutline(cr, Orange, 3);
    ellipsePath(cr, 0, 0, r * 0.35, r * 0.55);
    fill(cr, Gold);
}

void ball(cairo_t* cr, double r, Rgb c) {
    disc(cr, 0, 0, r, c, 4);
}

void paw(cairo_t* cr, Rgb c) {
    oval(cr, 0, 10, 24, 20, c, 4);
    // Only the first entry names its type; the braced ones after it take the type deduced from it.
    // The decimal points matter there, as they make it a pair of double rather than int. The same
    // pattern is used for the other coordinate lists below.
    for (auto [x, y] : {std::pair{-26.0, -14.0}, {-9.0, -28.0}, {9.0, -28.0}, {26.0, -14.0}})
        oval(cr, x, y, 9, 11, c, 3.5);
}

// Centred on x = 0, with y as the top edge, so layers stack when one layer's y + h equals the y of
// the layer beneath.
void cakeLayer(cairo_t* cr, double w, double y, double h, Rgb c) {
    rect(cr, -w / 2, y, w, h, 8, c, 4);
}

} // namespace

// Draws one motif centred near (x, y) at scale s. Most of the artwork uses coordinates within some
// tens of units of the origin, but DragonBoat is far wider, so a scale that suits one motif need
// not suit another. s must not be zero: cairo treats a matrix that cannot be inverted as an error,
// and a context in an error state ignores later drawing.
void drawMotif(ArtContext& art, Motif motif, double x, double y, double s) {
    cairo_t* cr = art.cr;
    // Pairs with the cairo_restore after the switch. The cases leave by break and not by return,
    // so that restore is reached; a return inside a case would leak this transform into whatever
    // the caller draws next.
    cairo_save(cr);
    // Translation has to come before scaling, or the offset would be scaled as well. With x = 100
    // and s = 0.5, a local point at 40 lands at 120 in the caller's units. Line widths are scaled
    // too, since cairo applies the current matrix when it strokes.
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    // There is no default branch, so a motif without a case draws nothing and the state is still
    // restored.
    switch (motif) {
    case Motif::Lantern:
        lantern(cr);
        break;
    case Motif::Fu:
        at(cr, 0, 0, 1, 45, [&] { rect(cr, -34, -34, 68, 68, 6, LanternRed, 4); });
        at(cr, 0, 0, 1, 45, [&] { rect(cr, -28, -28, 56, 56, 4, LanternRed, 0); });
        // The character is drawn outside the rotated calls, so it stays upright on the tilted
        // square. The square's half diagonal is 34 * 1.414, about 48, which is why the cord below
        // starts at y = -48.
        label(art, "福", 0, 2, 44, Gold, 0, 2, DeepRed);
        line(cr, 0, -48, 0, -70, Ink, 3);
        break;
    case Motif::Firecrackers:
        line(cr, 0, -60, 0, 50, Ink, 3);
        for (int i = 0; i < 5; ++i) {
            // Crackers alternate sides down the cord. i = 0 hangs at (-12, -44) tilted by -30, i =
            // 1 at (12, -22) tilted by 30, and i = 4 ends at (-12, 44), just above the cord's end
            // at y = 50.
            double side = i % 2 ? 1 : -1;
            at(cr, side * 12, -44 + i * 22, 1, side * 30, [&] {
                rect(cr, -8, -14, 16, 28, 4, LanternRed, 3.5);
                rect(cr, -8, -4, 16, 6, 1, Gold, 0);
            });
        }
        sparkle(cr, 20, 60, 12);
        break;
    // The braces give colours its own scope. Without them, the jump to a later case would cross
    // its initialisation, which C++ does not allow.
    case Motif::Fireworks: {
        const Rgb colours[] = {Red, Gold, Sky, Pink};
        for (int b = 0; b < 3; ++b) {
            // The three bursts sit at (-34, 14), (0, -20) and (34, 14), so the middle one is
            // raised. Each has ten rays 36 degrees apart, running from radius 8 to 26, with a dot
            // at radius 32 set a little beyond each ray.
            double bx = (b - 1) * 34, by = b == 1 ? -20 : 14;
            Rgb c = colours[b % 4];
            for (int i = 0; i < 10; ++i) {
                double a = i * M_PI / 5;
                line(cr, bx + std::cos(a) * 8, by + std::sin(a) * 8, bx + std::cos(a) * 26,
                     by + std::sin(a) * 26, c, 4.5);
                dot(cr, bx + std::cos(a) * 32, by + std::sin(a) * 32, 3, c);
            }
        }
        break;
    }
    case Motif::Tangyuan:
        for (auto [bx, by] : {std::pair{-18.0, -14.0}, {16.0, -16.0}, {0.0, -26.0}})
            disc(cr, bx, by, 15, Paper, 3.5);
        dot(cr, 16, -18, 4, Pink);
        // The bowl comes after the dumplings and the pink dot, so it covers the parts of the balls
        // below y = -6 and they seem to float in it. The rim ellipse is stroked last and not
        // filled, which leaves the balls visible inside it.
        bowlShape(cr, Sky);
        ellipsePath(cr, 0, -6, 44, 8);
        stroke(cr, Ink, 4);
        break;
    case Motif::Dragon:
        // A friendly dragon head: horns, big eyes, whiskers.
        for (double side : {-1.0, 1.0}) {
            // The horns are painted before the head because their roots at y = -28 and -24 lie
            // inside its oval, which then hides the joint. Multiplying each x by side mirrors one
            // set of numbers, so both horns stay alike.
            cairo_new_path(cr);
            cairo_move_to(cr, side * 14, -28);
            cairo_curve_to(cr, side * 18, -50, side * 30, -60, side * 40, -62);
            cairo_curve_to(cr, side * 32, -48, side * 30, -36, side * 26, -24);
            cairo_close_path(cr);
            fillOutline(cr, Gold, 3.5);
        }
        oval(cr, 0, 0, 42, 34, Leaf, 4);
        oval(cr, 0, 18, 30, 18, {190, 226, 150}, 3.5);
        for (double side : {-1.0, 1.0}) {
            disc(cr, side * 17, -8, 9, White, 3);
            dot(cr, side * 17, -7, 5, Ink);
            dot(cr, side * 8, 16, 3, Ink);
            cairo_new_path(cr);
            cairo_move_to(cr, side * 26, 20);
            cairo_curve_to(cr, side * 50, 20, side * 50, 40, side * 64, 34);
            stroke(cr, Gold, 4);
        }
        // These spikes come after the head so that their bases at y = -30 lie on top of it. Each
        // base is 12 wide and the step is also 12, so neighbours meet at x = -6 and 6 without a
        // gap.
        for (int i = -1; i <= 1; ++i) {
            cairo_new_path(cr);
            cairo_move_to(cr, i * 12 - 6, -30);
            cairo_line_to(cr, i * 12, -42);
            cairo_line_to(cr, i * 12 + 6, -30);
            cairo_close_path(cr);
            fillOutline(cr, Red, 3);
        }
        break;
    case Motif::Zongzi:
        cairo_new_path(cr);
        cairo_move_to(cr, 0, -40);
        cairo_curve_to(cr, 10, -40, 44, 22, 40, 30);
        cairo_curve_to(cr, 30, 38, -30, 38, -40, 30);
        cairo_curve_to(cr, -44, 22, -10, -40, 0, -40);
        cairo_close_path(cr);
        fillOutline(cr, Jade, 4);
        line(cr, -8, -24, 20, 30, Pine, 3);
        line(cr, 8, -24, -20, 30, Pine, 3);
        // The string is stroked twice along the same line, 5 wide and then 2.5 wide, leaving a
        // darker edge of 1.25 on each side.
        line(cr, -30, 8, 30, 8, Wood, 5);
        line(cr, -30, 8, 30, 8, {240, 220, 180}, 2.5);
        break;
    case Motif::DragonBoat:
        // This motif runs from x = -168 at the tail to 176 at the head, about 344 units, against
        // 116 for the FullMoon halo. Callers need a much smaller scale to fit it in the same
        // space.
        cairo_new_path(cr);
        cairo_move_to(cr, -140, -10);
        cairo_curve_to(cr, -100, 30, 100, 30, 140, -10);
        cairo_line_to(cr, 130, 10);
        cairo_curve_to(cr, 90, 44, -90, 44, -130, 10);
        cairo_close_path(cr);
        fillOutline(cr, LanternRed, 4.5);
        // At mid length the hull lies between y = 20 and 35.5. The half circles hang down from y =
        // 18 to 26, because angles from 0 to pi run through the bottom when y grows downwards.
        for (int i = -4; i <= 4; ++i) {
            cairo_new_path(cr);
            cairo_arc(cr, i * 26, 18, 8, 0, M_PI);
            stroke(cr, Gold, 3);
        }
        // Head at the bow, tail at the stern.
        cairo_new_path(cr);
        cairo_move_to(cr, 130, -8);
        cairo_curve_to(cr, 150, -40, 170, -44, 176, -30);
        cairo_curve_to(cr, 168, -20, 156, -10, 140, 4);
        cairo_close_path(cr);
        fillOutline(cr, Leaf, 4);
        dot(cr, 160, -32, 3.5, Ink);
        cairo_new_path(cr);
        cairo_move_to(cr, -134, -8);
        cairo_curve_to(cr, -150, -30, -160, -40, -168, -50);
        cairo_curve_to(cr, -156, -40, -150, -20, -126, 6);
        cairo_close_path(cr);
        fillOutline(cr, Leaf, 4);
        for (int i = 0; i < 3; ++i) {
            cairo_new_path(cr);
            // The ripples are 60 units long and repeat every 100, so 40 units of space remain
            // between them: -150 to -90, -50 to 10 and 50 to 110.
            cairo_move_to(cr, -150 + i * 100, 48);
            cairo_curve_to(cr, -130 + i * 100, 40, -110 + i * 100, 56, -90 + i * 100, 48);
            stroke(cr, Sea, 4);
        }
        break;
    case Motif::MagpieBridge:
        for (int i = 0; i < 5; ++i) {
            // The birds stand on the upper part of a flattened ellipse, and each is tilted by its
            // distance from the top, which is 1.5 * pi. The middle bird, i = 2, lands at (0, -10)
            // with no tilt. The first, i = 0, is at 1.15 * pi, about (-62, 12), and tilts by (1.15
            // - 1.5) * 180 = -63 degrees. The conversion is needed because the rotation argument
            // is in degrees while the angle is in radians.
            double a = M_PI * (1.15 + i * 0.175);
            double bx = std::cos(a) * 70, by = std::sin(a) * 40 + 30;
            at(cr, bx, by, 0.7, (a - 1.5 * M_PI) * 180 / M_PI, [&] {
                oval(cr, 0, 0, 22, 12, Ink, 2);
                oval(cr, 4, 4, 12, 6, White, 0);
                cairo_new_path(cr);
                cairo_move_to(cr, -4, -6);
                cairo_curve_to(cr, -10, -26, 10, -26, 14, -8);
                cairo_close_path(cr);
                fill(cr, {60, 70, 110});
                cairo_new_path(cr);
                cairo_move_to(cr, -20, 0);
                cairo_line_to(cr, -36, -6);
                cairo_line_to(cr, -34, 4);
                cairo_close_path(cr);
                fill(cr, Ink);
            });
        }
        for (auto [sx, sy, r] : {std::tuple{-60.0, -30.0, 8.0}, {54.0, -36.0, 10.0}, {0.0, -42.0, 6.0}})
            sparkle(cr, sx, sy, r, {255, 236, 160});
        heart(cr, 0, 2, 13);
        break;
    case Motif::LotusLantern:
        for (int i = 0; i < 3; ++i) {
            cairo_new_path(cr);
            cairo_move_to(cr, -60 + i * 40, 36);
            cairo_curve_to(cr, -50 + i * 40, 30, -40 + i * 40, 42, -20 + i * 40, 36);
            stroke(cr, Sea, 4);
        }
        // The petals share one pivot at (0, 20) and fan from -56 to 56 degrees in steps of 28.
        // They are drawn from left to right, so each overlaps the one before.
        for (int i = -2; i <= 2; ++i) {
            at(cr, 0, 20, 1, i * 28, [&] {
                cairo_new_path(cr);
                cairo_move_to(cr, 0, 0);
                cairo_curve_to(cr, -16, -16, -10, -36, 0, -44);
                cairo_curve_to(cr, 10, -36, 16, -16, 0, 0);
                cairo_close_path(cr);
                fillOutline(cr, {250, 170, 190}, 3.5);
            });
        }
        // Scaling by 0.5 is not the same as calling flame with r = 10, because the outline is
        // halved as well. The flame then spans y from -36 to -14.
        at(cr, 0, -20, 0.5, 0, [&] { flame(cr, 20); });
        break;
    case Motif::GoldIngot:
        cairo_new_path(cr);
        cairo_move_to(cr, -50, -10);
        cairo_curve_to(cr, -40, 30, 40, 30, 50, -10);
        cairo_curve_to(cr, 30, 0, -30, 0, -50, -10);
        cairo_close_path(cr);
        fillOutline(cr, Gold, 4);
        // The dome is painted over the upper curve of the boat shape, whose middle is at y = -2.5,
        // and so breaks that edge.
        oval(cr, 0, -8, 22, 18, {255, 220, 100}, 4);
        shine(cr, -8, -14, 6, 4);
        sparkle(cr, 40, -34, 9, Paper);
        break;
    case Motif::FullMoon:
        // The halo comes first and is translucent. The opaque moon of radius 44 covers all but the
        // outer 14 units of it, which stay visible as a glow.
        circlePath(cr, 0, 0, 58);
        fill(cr, {255, 240, 180}, 0.35);
        disc(cr, 0, 0, 44, {255, 232, 150}, 4);
        dot(cr, -14, -10, 8, {240, 210, 120});
        dot(cr, 14, 12, 6, {240, 210, 120});
        dot(cr, 10, -18, 4, {240, 210, 120});
        break;
    case Motif::Mooncake:
        // Twelve bumps stand 30 degrees apart on a circle of radius 34. Neighbouring centres are
        // about 17.6 apart and each bump is 20 across, so they overlap and leave no gaps round the
        // edge.
        for (int i = 0; i < 12; ++i) {
            double a = i * M_PI / 6;
            disc(cr, std::cos(a) * 34, std::sin(a) * 34, 10, {226, 160, 80}, 3.5);
        }
        // This disc has the colour of the bumps and an outline of 0. Its radius of 36 paints over
        // their inner halves and the ink between them, leaving only the scalloped outer edge. It
        // has to come after the loop and before the inner disc.
        disc(cr, 0, 0, 36, {226, 160, 80}, 0);
        disc(cr, 0, 0, 24, {236, 180, 100}, 3);
        label(art, "月", 0, 1, 24, {160, 96, 40});
        break;
    case Motif::WinterCoat:
        cairo_new_path(cr);
        // The outline runs from the left of the collar down the left sleeve, round the hem and up
        // the right side, with the final curve cutting the neckline. The points at (-34, 0) and
        // (34, 0) are the armpits; the left and right halves mirror each other and should be
        // changed together.
        cairo_move_to(cr, -20, -40);
        cairo_line_to(cr, -50, -28);
        cairo_line_to(cr, -60, 20);
        cairo_line_to(cr, -40, 24);
        cairo_line_to(cr, -34, 0);
        cairo_line_to(cr, -34, 44);
        cairo_line_to(cr, 34, 44);
        cairo_line_to(cr, 34, 0);
        cairo_line_to(cr, 40, 24);
        cairo_line_to(cr, 60, 20);
        cairo_line_to(cr, 50, -28);
        cairo_line_to(cr, 20, -40);
        cairo_curve_to(cr, 10, -30, -10, -30, -20, -40);
        cairo_close_path(cr);
        fillOutline(cr, {196, 90, 80}, 4);
        line(cr, 0, -32, 0, 44, Ink, 3);
        for (int i = 0; i < 3; ++i)
            disc(cr, 6, -16 + i * 18, 3.5, Gold, 2);
        break;
    case Motif::Porridge:
        ellipsePath(cr, 0, -6, 42, 9);
        fill(cr, {240, 220, 190});
        // The ingredients lie round y = -6, the height of the bowl's rim, so the bowl drawn next
        // hides their lower parts and they look half sunk. Rgb is named in each entry because a
        // tuple needs a typed value to deduce from in the first one, and the rest follow the same
        // form.
        for (auto [bx, by, c] : {std::tuple{-20.0, -8.0, Rgb{150, 60, 60}},
                                 {-4.0, -5.0, Rgb{110, 80, 60}},
                                 {12.0, -9.0, Rgb{240, 200, 90}},
                                 {26.0, -5.0, Rgb{150, 60, 60}},
                                 {4.0, -10.0, Rgb{100, 160, 90}}})
            dot(cr, bx, by, 4.5, c);
        bowlShape(cr, {220, 120, 90});
        ellipsePath(cr, 0, -6, 44, 9);
        stroke(cr, Ink, 4);
        // A step of 2 from -1 to 1 skips the middle, giving two wisps of steam at x = -10 and 10.
        for (int i = -1; i <= 1; i += 2) {
            cairo_new_path(cr);
            cairo_move_to(cr, i * 10, -18);
            cairo_curve_to(cr, i * 10 - 8, -28, i * 10 + 8, -34, i * 10, -46);
            stroke(cr, White, 4, 0.8);
        }
        break;
    case Motif::Dumplings:
        // The dumpling in the list's last entry sits higher at (0, -14) and overlaps the two
        // beneath it, since it is painted last. The pleats spread slightly, from i * 7 at the
        // bottom to i * 8 at the top.
        for (auto [dx, dy] : {std::pair{-24.0, 6.0}, {24.0, 6.0}, {0.0, -14.0}}) {
            at(cr, dx, dy, 1, 0, [&] {
                cairo_new_path(cr);
                cairo_move_to(cr, -26, 8);
                cairo_curve_to(cr, -26, -20, 26, -20, 26, 8);
                cairo_curve_to(cr, 12, 14, -12, 14, -26, 8);
                cairo_close_path(cr);
                fillOutline(cr, Paper, 3.5);
                for (int i = -2; i <= 2; ++i)
                    line(cr, i * 7, -6, i * 8, -12, Tan, 2.5);
            });
        }
        break;
    case Motif::Candy:
        for (auto [cx, cy] : {std::pair{-20.0, 8.0}, {20.0, 4.0}, {0.0, -20.0}}) {
            at(cr, cx, cy, 1, 0, [&] {
                oval(cr, 0, 0, 20, 17, {250, 230, 190}, 3.5);
                for (int i = -1; i <= 1; ++i)
                    line(cr, i * 8, -14, i * 8, 14, {230, 190, 130}, 2.5);
            });
        }
        break;
    case Motif::Bouquet:
        cairo_new_path(cr);
        cairo_move_to(cr, -30, -6);
        cairo_line_to(cr, 30, -6);
        cairo_line_to(cr, 6, 52);
        cairo_line_to(cr, -6, 52);
        cairo_close_path(cr);
        fillOutline(cr, {200, 226, 240}, 4);
        // The flowers follow the paper wrap so that they cover its straight top edge at y = -6.
        flower(cr, -20, -20, 20, {250, 160, 180});
        flower(cr, 20, -22, 20, {240, 110, 120});
        flower(cr, 0, -40, 20, {255, 200, 120});
        at(cr, 0, 18, 1, 0, [&] { heart(cr, 0, 0, 9, Red, 2.5); });
        break;
    case Motif::Snowflake:
        snowflake(cr, 44, {200, 228, 255});
        break;
    case Motif::MapleLeaf:
        mapleLeaf(cr, {232, 110, 50});
        break;
    case Motif::Sprout:
        rect(cr, -24, 10, 48, 34, 6, {214, 130, 90});
        line(cr, 0, 12, 0, -14, Pine, 5);
        // Both leaves pivot on the top of the stem at (0, -14), because leafShape has its base at
        // the origin. Turning by -60 and 60 opens them evenly to the two sides.
        at(cr, 0, -14, 1, -60, [&] { leafShape(cr, 34, 18, Leaf); });
        at(cr, 0, -14, 1, 60, [&] { leafShape(cr, 34, 18, Leaf); });
        break;
    case Motif::Sun:
        for (int i = 0; i < 12; ++i) {
            double a = i * M_PI / 6;
            // The rays start at radius 38 while the disc has radius 32, so they stand clear of its
            // edge. Twelve steps of pi / 6 go once round the circle.
            line(cr, std::cos(a) * 38, std::sin(a) * 38, std::cos(a) * 54, std::sin(a) * 54, Orange, 6);
        }
        disc(cr, 0, 0, 32, Gold, 4);
        dot(cr, -10, -4, 3.5, Ink);
        dot(cr, 10, -4, 3.5, Ink);
        cairo_new_path(cr);
        // cairo_arc runs in the direction of growing angle, and with y downwards the range from
        // 0.3 to pi - 0.3 passes through the bottom, which makes a smile. Shifting both angles by
        // pi would turn it into a frown, the idea used for the second mask.
        cairo_arc(cr, 0, 4, 9, 0.3, M_PI - 0.3);
        stroke(cr, Ink, 3);
        break;
    case Motif::Rain:
        for (int i = 0; i < 4; ++i)
            drop(cr, -36 + i * 24, 44 + (i % 2) * 14, 6);
        cloudPath(cr, 0, 0, 120, 60);
        fillOutline(cr, {200, 214, 232}, 4);
        break;
    case Motif::Thunder:
        cloudPath(cr, 0, -10, 120, 60);
        fillOutline(cr, {160, 166, 190}, 4);
        // The bolt follows the cloud so that its flat top at y = 10 lies over it.
        cairo_new_path(cr);
        cairo_move_to(cr, 4, 10);
        cairo_line_to(cr, -14, 40);
        cairo_line_to(cr, 0, 40);
        cairo_line_to(cr, -8, 66);
        cairo_line_to(cr, 18, 30);
        cairo_line_to(cr, 4, 30);
        cairo_line_to(cr, 14, 10);
        cairo_close_path(cr);
        fillOutline(cr, Gold, 3.5);
        // A little bug woken by the thunder.
        oval(cr, 48, 50, 12, 9, Red, 3);
        dot(cr, 44, 48, 2.5, Ink);
        dot(cr, 52, 52, 2.5, Ink);
        break;
    case Motif::WheatEar:
        for (int k = -1; k <= 1; ++k) {
            // Each stalk turns about its own foot at (k * 20, 40), leaning by -14, 0 or 14
            // degrees, so the stalks spread towards the top.
            at(cr, k * 20, 40, 1, k * 14, [&] {
                line(cr, 0, 0, 0, -70, {200, 160, 70}, 4);
                for (int i = 0; i < 4; ++i) {
                    for (double side : {-1.0, 1.0}) {
                        // This call is nested in the stalk's own transform, so the grains lean
                        // with it. The pairs sit at y = -34, -45, -56 and -67, and a single grain
                        // at -80 finishes the ear beyond the stalk's end at -70.
                        at(cr, side * 6, -34 - i * 11, 1, side * 30,
                           [&] { oval(cr, 0, 0, 6, 10, Gold, 2.5); });
                    }
                }
                oval(cr, 0, -80, 5, 9, Gold, 2.5);
            });
        }
        break;
    case Motif::Watermelon:
        cairo_new_path(cr);
        // The arc covers the lower part of a circle centred above the slice, and closing the path
        // draws the flat cut between its ends at about (±46, 4). The flesh uses the same centre
        // with radius 44 in place of 52, which leaves 8 units of rind at the bottom.
        cairo_arc(cr, 0, -20, 52, 0.15 * M_PI, 0.85 * M_PI);
        cairo_close_path(cr);
        fillOutline(cr, Pine, 4);
        cairo_new_path(cr);
        cairo_arc(cr, 0, -20, 44, 0.17 * M_PI, 0.83 * M_PI);
        cairo_close_path(cr);
        fill(cr, {240, 90, 90});
        for (int i = -2; i <= 2; ++i)
            oval(cr, i * 13, 6 + std::abs(i) * -3, 2.5, 4, Ink, 0);
        break;
    case Motif::Dewdrop:
        at(cr, -10, 30, 1, -40, [&] { leafShape(cr, 70, 30, Leaf); });
        drop(cr, 16, -14, 16, {180, 220, 255});
        sparkle(cr, 36, -40, 8, Paper);
        break;
    case Motif::Kite:
        cairo_new_path(cr);
        cairo_move_to(cr, 0, -50);
        cairo_line_to(cr, 36, -6);
        cairo_line_to(cr, 0, 40);
        cairo_line_to(cr, -36, -6);
        cairo_close_path(cr);
        fillOutline(cr, {240, 120, 100}, 4);
        line(cr, 0, -50, 0, 40, Ink, 2.5);
        line(cr, -36, -6, 36, -6, Ink, 2.5);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 40);
        cairo_curve_to(cr, 10, 60, -10, 70, 6, 90);
        stroke(cr, Ink, 2.5);
        for (int i = 0; i < 3; ++i)
            at(cr, 2 - i * 2, 54 + i * 14, 1, 45, [&] { rect(cr, -4, -4, 8, 8, 2, Gold, 2); });
        break;
    case Motif::Chrysanthemum:
    // Two motifs share this drawing and differ only in the petal colour and the centre colour,
    // each chosen by comparing motif. The braces are needed for the local petal, as in the
    // Fireworks case.
    case Motif::WhiteChrysanthemum: {
        Rgb petal = motif == Motif::Chrysanthemum ? Rgb{250, 200, 70} : Rgb{250, 250, 246};
        line(cr, 0, 10, 4, 60, Pine, 5);
        at(cr, 4, 40, 1, 50, [&] { leafShape(cr, 26, 12, Leaf); });
        // The outer ring is drawn first, so the inner ring lies on top of it. Ring 0 puts petals
        // of half length 16 at distance 22; ring 1 uses 12 at distance 14 and a slightly darker
        // colour.
        for (int ring = 0; ring < 2; ++ring) {
            auto petals = [&] {
                cairo_new_path(cr);
                for (int i = 0; i < 14; ++i) {
                    // Petals are 360 / 14, about 25.7 degrees, apart. The extra 13 degrees for
                    // ring 1 is about half a step, so inner petals fall between outer ones. The
                    // angle is measured from straight up, which is why the translation uses sin
                    // for x and -cos for y: a = 0 gives (0, -22) on the outer ring.
                    double a = (i * 360.0 / 14 + ring * 13) * M_PI / 180;
                    double d = 22 - ring * 8, len = 16 - ring * 4;
                    // Cairo's path is not part of the saved state, and points are fixed with the
                    // matrix in force when they are added. That allows a separate transform for
                    // each petal which is undone again before the ring is painted as a whole.
                    cairo_save(cr);
                    cairo_translate(cr, std::sin(a) * d, -std::cos(a) * d);
                    cairo_rotate(cr, a);
                    ellipsePath(cr, 0, 0, 5, len);
                    cairo_restore(cr);
                }
            };
            // The petals are built again for the second paint, since cairo's stroke and fill
            // consume the path. Stroking the ring before filling it lets the fill cover the inner
            // half of the 5-wide ink, so about 2.5 units remain round the joined petals.
            petals();
            stroke(cr, Ink, 5);
            petals();
            fill(cr, ring ? petal.darker(0.08) : petal);
        }
        disc(cr, 0, 0, 9, motif == Motif::Chrysanthemum ? Orange : Rgb{240, 220, 140}, 2.5);
        break;
    }
    case Motif::Qingtuan:
        for (auto [qx, qy] : {std::pair{-20.0, 4.0}, {20.0, 4.0}, {0.0, -18.0}}) {
            disc(cr, qx, qy, 19, {110, 170, 90}, 3.5);
            shine(cr, qx - 6, qy - 8, 5, 3);
        }
        break;
    case Motif::Cake:
        cakeLayer(cr, 90, 4, 36, {250, 236, 214});
        cairo_new_path(cr);
        cairo_move_to(cr, -45, 10);
        // Six drips of 15 units span 90, exactly the width of the lower layer from -45 to 45, so
        // the two figures must change together. Each curve ends at -45 + (i + 1) * 15, where the
        // next one begins. Controls at y = 22 make the icing hang down to y = 19.
        for (int i = 0; i < 6; ++i)
            cairo_curve_to(cr, -45 + i * 15 + 4, 22, -45 + i * 15 + 11, 22, -45 + (i + 1) * 15, 10);
        stroke(cr, {240, 130, 150}, 6);
        // This layer ends at -26 + 30 = 4, the top of the lower one. The candles in turn end at
        // -48 + 22 = -26, the top of this layer, so all three heights are linked.
        cakeLayer(cr, 64, -26, 30, {250, 190, 200});
        for (int i = -1; i <= 1; ++i) {
            rect(cr, i * 18 - 3, -48, 6, 22, 2, i == 0 ? Sky : Gold, 2.5);
            // With scale 0.4 and r = 14 the flame reaches from about y = -65 to -52.6, leaving a
            // small space above the candle top at -48.
            at(cr, i * 18, -56, 0.4, 0, [&] { flame(cr, 14); });
        }
        dot(cr, -30, 24, 4, Red);
        dot(cr, 0, 26, 4, Red);
        dot(cr, 30, 24, 4, Red);
        break;
    case Motif::Heart:
        heart(cr, 0, 0, 40);
        break;
    case Motif::Tree:
        rect(cr, -9, 10, 18, 44, 4, Wood);
        // The crowns follow the trunk and cover its upper end at y = 10, so no seam shows where
        // they meet.
        disc(cr, -20, -6, 26, Leaf, 4);
        disc(cr, 22, -8, 24, Leaf, 4);
        disc(cr, 0, -30, 30, Leaf, 4);
        disc(cr, 0, -30, 30, Leaf, 0);
        shine(cr, -10, -40, 10, 6);
        dot(cr, 16, -20, 4, Red);
        dot(cr, -22, 0, 4, Red);
        break;
    case Motif::Book:
        cairo_new_path(cr);
        cairo_move_to(cr, 0, -24);
        cairo_curve_to(cr, -20, -36, -44, -34, -56, -28);
        cairo_line_to(cr, -56, 30);
        cairo_curve_to(cr, -44, 24, -20, 24, 0, 36);
        cairo_curve_to(cr, 20, 24, 44, 24, 56, 30);
        cairo_line_to(cr, 56, -28);
        cairo_curve_to(cr, 44, -34, 20, -36, 0, -24);
        cairo_close_path(cr);
        fillOutline(cr, Paper, 4);
        line(cr, 0, -24, 0, 36, Ink, 3);
        for (int i = 0; i < 3; ++i) {
            line(cr, -44, -14 + i * 14, -10, -12 + i * 14, Tan, 3);
            line(cr, 10, -12 + i * 14, 44, -14 + i * 14, Tan, 3);
        }
        break;
    case Motif::Globe:
        disc(cr, 0, 0, 42, Sea, 4);
        // A cairo clip can be narrowed but not widened by further clips, so the save here and the
        // restore below are what remove it again. The clip radius of 40 is 2 units less than the
        // disc, which trims land that would run over the rim, such as the patch at (22, -26).
        cairo_save(cr);
        circlePath(cr, 0, 0, 40);
        cairo_clip(cr);
        oval(cr, -16, -12, 18, 14, Leaf, 3);
        oval(cr, 18, 14, 16, 20, Leaf, 3);
        oval(cr, 22, -26, 10, 7, Leaf, 3);
        cairo_restore(cr);
        shine(cr, -18, -22, 9, 5);
        break;
    case Motif::WaterDrop:
        drop(cr, 0, 10, 30, Sky);
        break;
    case Motif::Fish:
        // The tail comes first. Its point at x = 30 lies inside the body, which reaches 38, so the
        // body hides the joint.
        cairo_new_path(cr);
        cairo_move_to(cr, 30, 0);
        cairo_line_to(cr, 54, -20);
        cairo_line_to(cr, 54, 20);
        cairo_close_path(cr);
        fillOutline(cr, Sea, 4);
        oval(cr, 0, 0, 38, 22, Sky, 4);
        dot(cr, -20, -4, 4.5, Ink);
        cairo_new_path(cr);
        cairo_arc(cr, -6, 0, 14, -0.9, 0.9);
        stroke(cr, Sea, 3);
        break;
    case Motif::Bee:
        for (double side : {-1.0, 1.0})
            oval(cr, side * 12, -24, 14, 18, White, 3);
        oval(cr, 0, 0, 32, 22, Gold, 4);
        // The stripes are 48 units tall, more than the body, and rely on the clip to be cut to its
        // curve. The clip ellipse is 2 units smaller than the body each way, to keep them off the
        // edge. It must be lifted before the stinger, which runs from x = 30 to 40 and would
        // vanish outside it.
        cairo_save(cr);
        ellipsePath(cr, 0, 0, 30, 20);
        cairo_clip(cr);
        for (int i = -1; i <= 1; ++i)
            line(cr, i * 14, -24, i * 14, 24, Ink, 6);
        cairo_restore(cr);
        dot(cr, -20, -4, 3, Ink);
        line(cr, 30, 0, 40, 0, Ink, 3);
        break;
    case Motif::Turtle:
        // Legs and head are painted before the shell, which covers their inner ends. The head
        // starts at x = 30, for example, while the shell reaches 38.
        for (auto [lx, ly] : {std::pair{-30.0, 18.0}, {30.0, 18.0}, {-26.0, -14.0}, {26.0, -14.0}})
            oval(cr, lx, ly, 10, 8, Leaf, 3);
        oval(cr, 44, 0, 14, 11, Leaf, 3);
        dot(cr, 50, -3, 2.5, Ink);
        oval(cr, 0, 0, 38, 30, Pine, 4);
        for (auto [hx, hy] :
             {std::pair{0.0, 0.0}, {-18.0, -10.0}, {18.0, -10.0}, {-18.0, 12.0}, {18.0, 12.0}})
            disc(cr, hx, hy, 7, {120, 170, 90}, 2.5);
        break;
    case Motif::PawPrint:
        paw(cr, {240, 150, 160});
        break;
    case Motif::Bamboo:
        for (int k = -1; k <= 1; k += 2) {
            // Subtracting 7, half the width, centres each cane on k * 16. The joints below use the
            // same k * 16 ± 7, so they stretch exactly from edge to edge.
            rect(cr, k * 16 - 7, -56, 14, 112, 5, Bamboo);
            for (int i = 0; i < 3; ++i)
                line(cr, k * 16 - 7, -26 + i * 28, k * 16 + 7, -26 + i * 28, Pine, 3);
        }
        at(cr, 0, -30, 1, -50, [&] { leafShape(cr, 30, 10, Leaf); });
        at(cr, 16, -10, 1, 60, [&] { leafShape(cr, 30, 10, Leaf); });
        break;
    case Motif::Balloons:
        for (auto [bx, by, c] : {std::tuple{-24.0, -10.0, Red}, {22.0, -16.0, Sky}, {0.0, -40.0, Gold}}) {
            cairo_new_path(cr);
            cairo_move_to(cr, bx, by + 28);
            // The strings gather at (0, 60). The control point at (0, 40) lies straight above that
            // end, so each string arrives vertically. It begins at by + 28, just under a balloon
            // whose lower edge is at by + 25.
            cairo_curve_to(cr, bx, by + 50, 0, 40, 0, 60);
            stroke(cr, Ink, 2.5);
            oval(cr, bx, by, 20, 25, c, 4);
            shine(cr, bx - 7, by - 9, 4, 7);
        }
        break;
    case Motif::Pillow:
        cairo_new_path(cr);
        cairo_move_to(cr, -50, -30);
        cairo_curve_to(cr, -20, -20, 20, -20, 50, -30);
        // Both control points are the same, which pulls the side in to x = 42.5 halfway between
        // corners at 50. The left side does the same in mirror image.
        cairo_curve_to(cr, 40, 0, 40, 0, 50, 30);
        cairo_curve_to(cr, 20, 20, -20, 20, -50, 30);
        cairo_curve_to(cr, -40, 0, -40, 0, -50, -30);
        cairo_close_path(cr);
        fillOutline(cr, {220, 230, 250}, 4);
        for (auto [fx, fy, a] : {std::tuple{-40.0, -52.0, -30.0}, {40.0, -56.0, 40.0}, {10.0, -66.0, 10.0}})
            at(cr, fx, fy, 1, a, [&] { leafShape(cr, 22, 8, Paper); });
        break;
    case Motif::Medal:
        // The ribbon's lower end at y = -4 is hidden by the disc painted next, whose top edge is
        // at 16 - 26 = -10.
        cairo_new_path(cr);
        cairo_move_to(cr, -22, -50);
        cairo_line_to(cr, -6, -4);
        cairo_line_to(cr, 6, -4);
        cairo_line_to(cr, 22, -50);
        cairo_close_path(cr);
        fillOutline(cr, Sky, 3.5);
        disc(cr, 0, 16, 26, Gold, 4);
        starPath(cr, 0, 16, 14, 0.45);
        fill(cr, {255, 240, 170});
        break;
    case Motif::Football:
        ball(cr, 40, White);
        starPath(cr, 0, 0, 14, 0.8, 36);
        fill(cr, Ink);
        for (int i = 0; i < 5; ++i) {
            // Starting at -pi / 2 sends the first seam straight up, and the others follow every 72
            // degrees. The seams run from radius 14 out to 40, the radius of the ball.
            double a = -M_PI / 2 + i * 2 * M_PI / 5;
            line(cr, std::cos(a) * 14, std::sin(a) * 14, std::cos(a) * 40, std::sin(a) * 40, Ink, 3);
        }
        break;
    case Motif::Basketball:
        ball(cr, 40, Orange);
        line(cr, -40, 0, 40, 0, Ink, 3);
        line(cr, 0, -40, 0, 40, Ink, 3);
        cairo_new_path(cr);
        // The side seams are arcs of circles centred outside the ball, at x = -44 and 44. With
        // radius 28 and one radian to each side they come as near as 16 to the middle and end at
        // about (±29, ±24), some 37 from the centre and so within the ball's radius of 40. Adding
        // pi to the angles mirrors the second arc.
        cairo_arc(cr, -44, 0, 28, -1.0, 1.0);
        stroke(cr, Ink, 3);
        cairo_new_path(cr);
        cairo_arc(cr, 44, 0, 28, M_PI - 1.0, M_PI + 1.0);
        stroke(cr, Ink, 3);
        break;
    case Motif::Envelope:
        rect(cr, -46, -30, 92, 60, 6, Paper);
        cairo_new_path(cr);
        cairo_move_to(cr, -44, -28);
        cairo_line_to(cr, 0, 6);
        cairo_line_to(cr, 44, -28);
        stroke(cr, Ink, 4);
        heart(cr, 0, 8, 10, Red, 2.5);
        break;
    case Motif::Stamp:
        rect(cr, -36, -44, 72, 88, 2, Paper);
        for (int i = 0; i < 7; ++i) {
            // The holes are painted in Cream rather than cut out, so they look like gaps only
            // against a background of that colour. Seven dots in steps of 12 span the full width
            // of 72, corners included.
            dot(cr, -36 + i * 12, -44, 4, Cream);
            dot(cr, -36 + i * 12, 44, 4, Cream);
        }
        rect(cr, -26, -34, 52, 56, 2, Sky, 3);
        disc(cr, 0, -10, 12, Gold, 3);
        label(art, "8分", 0, 32, 14, Red);
        break;
    case Motif::Film:
        rect(cr, -50, -30, 100, 60, 6, Ink, 3);
        for (int i = 0; i < 6; ++i) {
            // Six holes in steps of 16 run from x = -44 to 45, inside a strip that reaches 50 on
            // each side.
            rect(cr, -44 + i * 16, -26, 9, 8, 2, Paper, 0);
            rect(cr, -44 + i * 16, 18, 9, 8, 2, Paper, 0);
        }
        rect(cr, -40, -14, 36, 28, 3, Sky, 0);
        rect(cr, 4, -14, 36, 28, 3, Gold, 0);
        break;
    case Motif::Laptop:
        rect(cr, -44, -40, 88, 58, 6, {80, 86, 110});
        rect(cr, -36, -33, 72, 44, 3, {40, 44, 60}, 0);
        label(art, "</>", 0, -14, 22, Leaf);
        // The base covers the lower edge of the screen part, which ends at y = 18, so it has to
        // follow it.
        cairo_new_path(cr);
        cairo_move_to(cr, -54, 18);
        cairo_line_to(cr, 54, 18);
        cairo_line_to(cr, 60, 30);
        cairo_line_to(cr, -60, 30);
        cairo_close_path(cr);
        fillOutline(cr, Steel, 4);
        label(art, "1024", 0, 44, 18, Ink, 0, 2.5, Paper);
        break;
    case Motif::Pumpkin:
        line(cr, 0, -30, 6, -46, Pine, 6);
        // The order puts the middle segment last, so that it overlaps both outer ones. Listing the
        // values from left to right would leave the right segment in front.
        for (double px : {-22.0, 22.0, 0.0})
            oval(cr, px, 0, 26, 32, Orange, 4);
        for (double side : {-1.0, 1.0}) {
            cairo_new_path(cr);
            cairo_move_to(cr, side * 16, -10);
            cairo_line_to(cr, side * 8, 2);
            cairo_line_to(cr, side * 24, 2);
            cairo_close_path(cr);
            fill(cr, Ink);
        }
        cairo_new_path(cr);
        cairo_move_to(cr, -18, 12);
        cairo_curve_to(cr, -8, 22, 8, 22, 18, 12);
        cairo_line_to(cr, 10, 16);
        cairo_line_to(cr, 0, 12);
        cairo_line_to(cr, -10, 16);
        cairo_close_path(cr);
        fill(cr, Ink);
        break;
    case Motif::ChristmasTree:
        rect(cr, -8, 36, 16, 16, 3, Wood);
        for (int i = 0; i < 3; ++i) {
            // The tiers are drawn from the bottom up, each narrower and 26 units higher. i = 0 has
            // half width 44 and spans y from 40 to 0, i = 1 has 34 and spans 14 to -26, and i = 2
            // has 24 and ends at -52. Every tier is 40 tall, so each covers 14 units of the one
            // below. The star sits at the last tip.
            double w = 44 - i * 10, yy = 40 - i * 26;
            cairo_new_path(cr);
            cairo_move_to(cr, -w, yy);
            cairo_line_to(cr, 0, yy - 40);
            cairo_line_to(cr, w, yy);
            cairo_close_path(cr);
            fillOutline(cr, Pine, 4);
        }
        for (auto [ox, oy, c] :
             {std::tuple{-20.0, 30.0, Red}, {16.0, 22.0, Gold}, {-6.0, 4.0, Sky}, {12.0, -18.0, Red}})
            disc(cr, ox, oy, 5, c, 2.5);
        starPath(cr, 0, -56, 14, 0.45);
        fillOutline(cr, Gold, 3);
        break;
    case Motif::Apple:
        line(cr, 0, -26, 4, -40, Wood, 5);
        at(cr, 6, -34, 1, 60, [&] { leafShape(cr, 22, 10, Leaf); });
        cairo_new_path(cr);
        cairo_move_to(cr, 0, -22);
        cairo_curve_to(cr, -30, -40, -50, -10, -36, 16);
        cairo_curve_to(cr, -24, 40, -8, 40, 0, 32);
        cairo_curve_to(cr, 8, 40, 24, 40, 36, 16);
        cairo_curve_to(cr, 50, -10, 30, -40, 0, -22);
        cairo_close_path(cr);
        fillOutline(cr, Red, 4);
        shine(cr, -18, -10, 6, 9);
        break;
    case Motif::Rocket:
        for (double side : {-1.0, 1.0}) {
            // Fins and flame are drawn before the hull, which covers the inner edges of the fins
            // at x = ±14.
            cairo_new_path(cr);
            cairo_move_to(cr, side * 14, 10);
            cairo_line_to(cr, side * 30, 34);
            cairo_line_to(cr, side * 14, 30);
            cairo_close_path(cr);
            fillOutline(cr, Red, 3.5);
        }
        // Turned by 180 degrees, the flame's tip points down. It runs from about y = 33.5, just
        // beneath the hull's end at 32, to 57.
        at(cr, 0, 40, 0.9, 180, [&] { flame(cr, 12); });
        cairo_new_path(cr);
        cairo_move_to(cr, 0, -54);
        cairo_curve_to(cr, 24, -34, 18, 10, 14, 32);
        cairo_line_to(cr, -14, 32);
        cairo_curve_to(cr, -18, 10, -24, -34, 0, -54);
        cairo_close_path(cr);
        fillOutline(cr, Paper, 4);
        disc(cr, 0, -14, 9, Sky, 3.5);
        break;
    case Motif::Dove:
        cairo_new_path(cr);
        cairo_move_to(cr, -40, 6);
        cairo_curve_to(cr, -20, -10, 20, -10, 34, -2);
        cairo_curve_to(cr, 40, -16, 52, -16, 54, -6);
        cairo_line_to(cr, 64, -2);
        cairo_line_to(cr, 52, 4);
        cairo_curve_to(cr, 44, 26, 0, 30, -40, 6);
        cairo_close_path(cr);
        fillOutline(cr, White, 4);
        // The wing is a separate closed shape painted over the body, so its lower edge shows as a
        // line across the bird.
        cairo_new_path(cr);
        cairo_move_to(cr, -6, 0);
        cairo_curve_to(cr, -20, -40, 0, -56, 20, -50);
        cairo_curve_to(cr, 10, -30, 14, -14, 10, 2);
        cairo_close_path(cr);
        fillOutline(cr, White, 4);
        dot(cr, 48, -8, 2.5, Ink);
        at(cr, 66, 0, 0.6, 100, [&] { leafShape(cr, 26, 10, Leaf); });
        break;
    case Motif::RedFlag:
        line(cr, -40, -50, -40, 56, Wood, 6);
        cairo_new_path(cr);
        cairo_move_to(cr, -38, -48);
        cairo_curve_to(cr, -10, -58, 14, -38, 46, -46);
        cairo_line_to(cr, 46, 6);
        cairo_curve_to(cr, 14, 14, -10, -6, -38, 4);
        cairo_close_path(cr);
        fillOutline(cr, LanternRed, 4);
        // The star follows the cloth and the knob follows the pole, since both lie on top of what
        // they decorate.
        starPath(cr, -16, -28, 11, 0.45);
        fill(cr, Gold);
        disc(cr, -40, -54, 5, Gold, 2.5);
        break;
    case Motif::Bauhinia:
        for (int i = 0; i < 5; ++i) {
            // Five petals turn about the origin in steps of 72 degrees. The petal outline is not
            // symmetrical, with its tip at x = 4, so the flower seems to twist. The disc drawn
            // after the loop covers the point where the petals meet.
            at(cr, 0, 0, 1, i * 72, [&] {
                cairo_new_path(cr);
                cairo_move_to(cr, 0, 0);
                cairo_curve_to(cr, -24, -14, -20, -44, 4, -44);
                cairo_curve_to(cr, 16, -30, 10, -14, 0, 0);
                cairo_close_path(cr);
                fillOutline(cr, {224, 100, 150}, 3.5);
                line(cr, 0, -4, 2, -30, White, 2.5);
            });
        }
        disc(cr, 0, 0, 6, Gold, 2);
        break;
    case Motif::Lotus:
        for (int i = -2; i <= 2; ++i) {
            at(cr, 0, 30, 1, i * 26, [&] {
                cairo_new_path(cr);
                cairo_move_to(cr, 0, 0);
                cairo_curve_to(cr, -20, -20, -12, -52, 0, -60);
                cairo_curve_to(cr, 12, -52, 20, -20, 0, 0);
                cairo_close_path(cr);
                // In C++ the remainder of -1 by 2 is -1, which still counts as true, so both i =
                // -1 and i = 1 get the paler pink. Comparing with 1 instead would colour only one
                // of them.
                fillOutline(cr, i % 2 ? Rgb{250, 200, 216} : Rgb{246, 160, 190}, 3.5);
            });
        }
        // The leaf comes last so that it covers the petals' common pivot at (0, 30).
        oval(cr, 0, 34, 52, 10, Leaf, 4);
        break;
    case Motif::Candle:
        rect(cr, -14, -20, 28, 64, 5, Paper);
        line(cr, 0, -20, 0, -28, Ink, 3);
        at(cr, 0, -36, 0.8, 0, [&] { flame(cr, 12); });
        // The glow is painted last, at an opacity of 0.3, so it tints the flame and the top of the
        // candle as well as the space round them.
        circlePath(cr, 0, -38, 26);
        fill(cr, {255, 230, 150}, 0.3);
        break;
    case Motif::BrokenChain:
        for (int i = 0; i < 2; ++i) {
            // The links lie at x = -30 and 30 and tilt in opposite directions, which leaves a gap
            // in the middle. Stroking 11 wide in ink and then 6 wide in steel leaves a 2.5 edge on
            // both sides of the metal.
            at(cr, -30 + i * 60, 0, 1, i ? 30 : -30, [&] {
                ellipsePath(cr, 0, 0, 22, 13);
                stroke(cr, Ink, 11);
                ellipsePath(cr, 0, 0, 22, 13);
                stroke(cr, Steel, 6);
            });
        }
        for (int i = -1; i <= 1; ++i)
            line(cr, i * 8, -20, i * 12, -34, Gold, 4);
        break;
    case Motif::Smiley:
        disc(cr, 0, 0, 40, Gold, 4);
        oval(cr, -14, -10, 5, 8, Ink, 0);
        oval(cr, 14, -10, 5, 8, Ink, 0);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 4, 22, 0.2 * M_PI, 0.8 * M_PI);
        stroke(cr, Ink, 5);
        oval(cr, -26, 8, 7, 4, Blush, 0);
        oval(cr, 26, 8, 7, 4, Blush, 0);
        break;
    case Motif::Glasses:
        for (double side : {-1.0, 1.0}) {
            // The lens tint and the frame each need their own copy of the circle. The frame is
            // stroked after the tint, so its inner edge stays solid.
            circlePath(cr, side * 24, 0, 20);
            fill(cr, {200, 230, 255}, 0.6);
            circlePath(cr, side * 24, 0, 20);
            stroke(cr, Ink, 6);
        }
        cairo_new_path(cr);
        // This range passes through the top of the circle, since angles between pi and 2 * pi lie
        // above the centre. It gives an arched bridge that joins the two frames.
        cairo_arc(cr, 0, 2, 6, M_PI * 1.1, M_PI * 1.9);
        stroke(cr, Ink, 5);
        heart(cr, 0, -36, 10, Pink, 2.5);
        break;
    case Motif::Tooth:
        cairo_new_path(cr);
        cairo_move_to(cr, 0, -26);
        // The path runs down the left side to one root, up to the fork at (0, 20), down to the
        // other root and back to the dip at the top. The curves mirror each other about x = 0.
        cairo_curve_to(cr, -20, -40, -44, -30, -36, 0);
        cairo_curve_to(cr, -30, 20, -28, 44, -18, 44);
        cairo_curve_to(cr, -8, 44, -8, 20, 0, 20);
        cairo_curve_to(cr, 8, 20, 8, 44, 18, 44);
        cairo_curve_to(cr, 28, 44, 30, 20, 36, 0);
        cairo_curve_to(cr, 44, -30, 20, -40, 0, -26);
        cairo_close_path(cr);
        fillOutline(cr, White, 4);
        dot(cr, -12, -6, 3.5, Ink);
        dot(cr, 12, -6, 3.5, Ink);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 2, 7, 0.2 * M_PI, 0.8 * M_PI);
        stroke(cr, Ink, 3);
        sparkle(cr, 36, -32, 9);
        break;
    case Motif::RedCross:
        disc(cr, 0, 0, 40, White, 4);
        rect(cr, -10, -28, 20, 56, 3, Red, 0);
        rect(cr, -28, -10, 56, 20, 3, Red, 0);
        break;
    case Motif::BloodDrop:
        drop(cr, 0, 10, 30, {226, 60, 70});
        heart(cr, 0, 16, 10, Paper, 2.5);
        break;
    case Motif::NoSmoking:
        rect(cr, -34, -6, 68, 14, 3, Paper, 3.5);
        rect(cr, 22, -6, 12, 14, 2, Orange, 3);
        // Ring and bar use the same pair of widths, 12 and 7, so their dark edges match at 2.5
        // units. The bar is drawn last, and its ends at (±28, ±28) lie 39.6 from the centre,
        // practically on the ring's radius of 40.
        circlePath(cr, 0, 0, 40);
        stroke(cr, Ink, 12);
        circlePath(cr, 0, 0, 40);
        stroke(cr, Red, 7);
        line(cr, -28, -28, 28, 28, Ink, 12);
        line(cr, -28, -28, 28, 28, Red, 7);
        break;
    case Motif::AwarenessRibbon:
        cairo_new_path(cr);
        cairo_move_to(cr, -24, 44);
        cairo_curve_to(cr, 0, 10, 28, -20, 10, -40);
        cairo_curve_to(cr, 0, -50, -20, -40, -8, -16);
        cairo_line_to(cr, 24, 44);
        stroke(cr, Ink, 17);
        // This is the path above repeated point for point, and the two copies must stay identical
        // for the 3.5-wide edge to be even. Since all the ink is laid before any pink, the ribbon
        // shows no dark line where it crosses itself.
        cairo_new_path(cr);
        cairo_move_to(cr, -24, 44);
        cairo_curve_to(cr, 0, 10, 28, -20, 10, -40);
        cairo_curve_to(cr, 0, -50, -20, -40, -8, -16);
        cairo_line_to(cr, 24, 44);
        stroke(cr, {246, 150, 180}, 10);
        break;
    case Motif::Pencil:
        at(cr, 0, 0, 1, 35, [&] {
            // The parts are drawn along a vertical axis and tilted together. The shaft ends at -44
            // + 72 = 28, where the sharpened cone starts, and the eraser overlaps the shaft's top
            // by 2 units. The sheet of paper below stays outside the rotated block and so remains
            // level.
            rect(cr, -10, -44, 20, 72, 3, Gold);
            cairo_new_path(cr);
            cairo_move_to(cr, -10, 28);
            cairo_line_to(cr, 0, 50);
            cairo_line_to(cr, 10, 28);
            cairo_close_path(cr);
            fillOutline(cr, {250, 220, 180}, 3.5);
            rect(cr, -10, -54, 20, 12, 3, Pink, 3.5);
        });
        rect(cr, -54, -10, 34, 44, 3, Paper, 3.5);
        line(cr, -48, 0, -26, 0, Tan, 2.5);
        line(cr, -48, 10, -26, 10, Tan, 2.5);
        line(cr, -48, 20, -34, 20, Tan, 2.5);
        break;
    case Motif::Badge:
        cairo_new_path(cr);
        cairo_move_to(cr, 0, -44);
        cairo_curve_to(cr, 16, -34, 30, -34, 40, -36);
        cairo_curve_to(cr, 40, 0, 30, 30, 0, 46);
        cairo_curve_to(cr, -30, 30, -40, 0, -40, -36);
        cairo_curve_to(cr, -30, -34, -16, -34, 0, -44);
        cairo_close_path(cr);
        fillOutline(cr, Sea, 4);
        starPath(cr, 0, -2, 20, 0.45);
        fillOutline(cr, Gold, 3);
        break;
    case Motif::Microphone:
        line(cr, 0, 20, 0, 46, Ink, 5);
        line(cr, -16, 48, 16, 48, Ink, 5);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 22, 0, M_PI);
        stroke(cr, Ink, 4);
        // A corner radius of 14 is half the width of 28, which makes both ends fully round. The
        // head follows the cradle arc, so it stands in front of it.
        rect(cr, -14, -44, 28, 52, 14, Steel);
        for (int i = 0; i < 3; ++i)
            line(cr, -8, -32 + i * 9, 8, -32 + i * 9, Ink, 2, 0.5);
        break;
    case Motif::Extinguisher:
        rect(cr, -18, -30, 36, 76, 12, Red);
        rect(cr, -10, -44, 20, 16, 3, Ink, 2);
        cairo_new_path(cr);
        cairo_move_to(cr, 8, -40);
        cairo_curve_to(cr, 30, -46, 40, -30, 44, -14);
        stroke(cr, Ink, 6);
        rect(cr, -12, -6, 24, 18, 3, Paper, 2.5);
        break;
    case Motif::Weather:
        // The sun is scaled to 0.6 and painted before the cloud, so that it can peep out from
        // behind.
        at(cr, 16, -16, 0.6, 0, [&] {
            for (int i = 0; i < 8; ++i) {
                double a = i * M_PI / 4;
                line(cr, std::cos(a) * 36, std::sin(a) * 36, std::cos(a) * 50, std::sin(a) * 50, Orange, 6);
            }
            disc(cr, 0, 0, 30, Gold, 4);
        });
        cloudPath(cr, -6, 10, 100, 50);
        fillOutline(cr, Paper, 4);
        drop(cr, -30, 50, 6);
        // Scaling by 0.22 brings the 44-unit arms to about 9.7 and the 9-wide ink strokes to about
        // 2. Calling snowflake with a small r would leave the strokes at full width and clog the
        // shape.
        at(cr, 14, 52, 0.22, 0, [&] { snowflake(cr, 44, {200, 228, 255}); });
        break;
    case Motif::Dumbbell:
        line(cr, -36, 0, 36, 0, Steel.darker(0.2), 8);
        for (double side : {-1.0, 1.0}) {
            // The offset -9 is half the plate width and sits outside the product with side, so the
            // plate is centred on x = ±34 in both passes: -43 to -25 and 25 to 43. Folding it into
            // the mirrored term would shift one of them.
            rect(cr, side * 34 - 9, -26, 18, 52, 5, {90, 100, 130});
            rect(cr, side * 48 - 6, -18, 12, 36, 4, {90, 100, 130});
        }
        break;
    case Motif::Sneaker:
        cairo_new_path(cr);
        cairo_move_to(cr, -50, 20);
        cairo_line_to(cr, -48, -20);
        cairo_curve_to(cr, -30, -26, -20, -16, -12, -6);
        cairo_curve_to(cr, 10, 0, 40, 0, 50, 14);
        cairo_line_to(cr, 50, 20);
        cairo_close_path(cr);
        fillOutline(cr, Sky, 4);
        rect(cr, -52, 16, 104, 12, 5, Paper, 3.5);
        for (int i = 0; i < 3; ++i)
            line(cr, -30 + i * 9, -12, -26 + i * 9, -2, Paper, 3);
        break;
    case Motif::Suitcase:
        rect(cr, -16, -42, 32, 14, 5, Wood, 3.5);
        rect(cr, -44, -30, 88, 64, 8, {230, 140, 90});
        line(cr, -22, -30, -22, 34, Wood, 4);
        line(cr, 22, -30, 22, 34, Wood, 4);
        disc(cr, -4, 0, 8, Sky, 2.5);
        rect(cr, 6, 6, 14, 10, 2, Gold, 2);
        break;
    case Motif::Wave:
        for (int row = 0; row < 2; ++row) {
            cairo_new_path(cr);
            cairo_move_to(cr, -60, row * 22);
            for (int i = 0; i < 4; ++i)
                cairo_curve_to(cr, -60 + i * 30 + 8, row * 22 - 20, -60 + i * 30 + 22, row * 22 - 20,
                               -60 + (i + 1) * 30, row * 22);
            stroke(cr, row ? Sea : Sky, 7);
        }
        break;
    case Motif::Masks:
        at(cr, -18, 0, 1, -12, [&] {
            oval(cr, 0, 0, 26, 32, Gold, 4);
            oval(cr, -9, -8, 6, 4, Ink, 0);
            oval(cr, 9, -8, 6, 4, Ink, 0);
            cairo_new_path(cr);
            cairo_arc(cr, 0, 6, 12, 0.15 * M_PI, 0.85 * M_PI);
            stroke(cr, Ink, 4);
        });
        // The second mask is painted over the right side of the first. Its mouth uses angles above
        // the centre, from 1.15 to 1.85 times pi, which turns the smile of the first into a frown.
        at(cr, 22, 6, 1, 12, [&] {
            oval(cr, 0, 0, 26, 32, Sky, 4);
            oval(cr, -9, -8, 6, 4, Ink, 0);
            oval(cr, 9, -8, 6, 4, Ink, 0);
            cairo_new_path(cr);
            cairo_arc(cr, 0, 22, 12, 1.15 * M_PI, 1.85 * M_PI);
            stroke(cr, Ink, 4);
        });
        break;
    case Motif::Notes:
        for (int i = 0; i < 2; ++i) {
            at(cr, i * 38 - 20, i * 10, 1, 0, [&] {
                oval(cr, 0, 10, 11, 8, Ink, 0);
                line(cr, 10, 8, 10, -36, Ink, 4.5);
                cairo_new_path(cr);
                cairo_move_to(cr, 10, -36);
                cairo_curve_to(cr, 22, -30, 26, -22, 18, -12);
                stroke(cr, Ink, 4.5);
            });
        }
        break;
    case Motif::Floppy:
        rect(cr, -40, -40, 80, 80, 6, Sea);
        rect(cr, -22, -40, 44, 26, 2, Steel, 3);
        // The slot has the body's colour and no outline, so it looks like an opening through the
        // metal shutter.
        rect(cr, 6, -36, 10, 18, 1, Sea, 0);
        rect(cr, -28, 4, 56, 32, 3, Paper, 3);
        line(cr, -20, 14, 20, 14, Tan, 2.5);
        line(cr, -20, 24, 10, 24, Tan, 2.5);
        break;
    case Motif::ShoppingBag:
        cairo_new_path(cr);
        // The handle is the upper half of a circle whose ends at y = -24 lie inside the bag. The
        // bag starts at y = -26 and is painted next, covering them.
        cairo_arc(cr, 0, -24, 16, M_PI, 2 * M_PI);
        stroke(cr, Ink, 5);
        rect(cr, -36, -26, 72, 70, 6, Pink);
        heart(cr, 0, 8, 14, Paper, 3);
        break;
    case Motif::Handshake:
        at(cr, -16, 0, 1, 20, [&] { oval(cr, 0, 0, 34, 18, {250, 210, 170}, 4); });
        at(cr, 16, 0, 1, -20, [&] { oval(cr, 0, 0, 34, 18, {230, 170, 120}, 4); });
        for (int i = -1; i <= 1; ++i)
            line(cr, i * 8, -10, i * 8 + 2, 8, Ink, 3);
        sparkle(cr, 0, -34, 9);
        break;
    case Motif::Scale:
        line(cr, 0, -44, 0, 40, Wood, 6);
        rect(cr, -26, 38, 52, 10, 4, Wood, 3.5);
        line(cr, -52, -38, 52, -38, Wood, 6);
        for (double side : {-1.0, 1.0}) {
            // Both strings of a pan hang from x = side * 50 and end 14 units to either side, at 36
            // and 64. The pan itself is 18 units wide each way, so it reaches past them.
            line(cr, side * 50, -38, side * 36, -6, Ink, 2.5);
            line(cr, side * 50, -38, side * 64, -6, Ink, 2.5);
            cairo_new_path(cr);
            cairo_move_to(cr, side * 50 - 18, -6);
            cairo_curve_to(cr, side * 50 - 14, 8, side * 50 + 14, 8, side * 50 + 18, -6);
            cairo_close_path(cr);
            fillOutline(cr, Gold, 3.5);
        }
        disc(cr, 0, -44, 6, Gold, 2.5);
        break;
    case Motif::DreamStar:
        cloudPath(cr, 0, 18, 110, 44);
        fillOutline(cr, {230, 226, 250}, 4);
        starPath(cr, 0, -16, 30, 0.48, 8);
        fillOutline(cr, Gold, 4);
        sparkle(cr, -40, -30, 9, Paper);
        sparkle(cr, 42, -40, 7, Paper);
        break;
    case Motif::Wrench:
        at(cr, 0, 0, 1, 40, [&] {
            rect(cr, -8, -30, 16, 70, 6, Steel);
            cairo_new_path(cr);
            cairo_arc(cr, 0, -40, 18, 0, 2 * M_PI);
            fillOutline(cr, Steel, 4);
            // The jaw opening is a Cream patch over the round head, so like the stamp's holes it
            // works only against that background colour. The hammer that follows crosses in front
            // of the wrench.
            rect(cr, -6, -62, 12, 22, 2, Cream, 0);
        });
        at(cr, 0, 0, 1, -40, [&] {
            rect(cr, -6, -40, 12, 50, 3, Wood);
            rect(cr, -24, -54, 48, 20, 4, Steel);
        });
        break;
    case Motif::Teddy:
        // The ears come first and the head last of the large parts, so the head overlaps both ears
        // and the top of the body.
        for (double side : {-1.0, 1.0})
            disc(cr, side * 22, -34, 11, Wood, 3.5);
        oval(cr, 0, 22, 30, 26, Wood, 4);
        disc(cr, 0, -16, 26, Wood, 4);
        oval(cr, 0, -8, 12, 9, {236, 200, 160}, 3);
        dot(cr, -9, -20, 3.5, Ink);
        dot(cr, 9, -20, 3.5, Ink);
        dot(cr, 0, -10, 3, Ink);
        heart(cr, 0, 24, 10, Red, 2.5);
        break;
    case Motif::Tie:
        cairo_new_path(cr);
        cairo_move_to(cr, -12, -40);
        cairo_line_to(cr, 12, -40);
        cairo_line_to(cr, 6, -26);
        cairo_line_to(cr, 18, 30);
        cairo_line_to(cr, 0, 48);
        cairo_line_to(cr, -18, 30);
        cairo_line_to(cr, -6, -26);
        cairo_close_path(cr);
        fillOutline(cr, Sea, 4);
        for (int i = 0; i < 3; ++i)
            line(cr, -10, -8 + i * 16, 10, -14 + i * 16, Gold, 3.5);
        break;
    case Motif::Pie:
        cairo_new_path(cr);
        cairo_move_to(cr, -50, 0);
        cairo_line_to(cr, 50, 0);
        cairo_line_to(cr, 40, 24);
        cairo_line_to(cr, -40, 24);
        cairo_close_path(cr);
        fillOutline(cr, Wood, 4);
        oval(cr, 0, 0, 50, 14, {230, 140, 60}, 4);
        for (int i = 0; i < 8; ++i)
            dot(cr, -44 + i * 12.5, 0, 4, {240, 200, 130});
        oval(cr, 0, -4, 16, 6, Paper, 2.5);
        break;
    case Motif::Steamer:
        oval(cr, 0, -20, 48, 14, {220, 190, 130}, 4);
        // The front wall hides the lower half of the lid ellipse centred at y = -20. The inner
        // ellipse and the buns are painted afterwards, so they appear inside the rim and not
        // behind the wall.
        rect(cr, -48, -20, 96, 40, 8, {220, 190, 130});
        line(cr, -48, 0, 48, 0, Wood, 3);
        oval(cr, 0, -22, 40, 9, {240, 230, 210}, 0);
        for (double dx : {-18.0, 18.0}) {
            oval(cr, dx, -26, 14, 10, {250, 240, 230}, 3);
            line(cr, dx - 6, -30, dx + 6, -30, {230, 150, 140}, 2.5);
        }
        for (int i = -1; i <= 1; ++i) {
            cairo_new_path(cr);
            cairo_move_to(cr, i * 16, -40);
            cairo_curve_to(cr, i * 16 - 8, -50, i * 16 + 8, -56, i * 16, -66);
            stroke(cr, White, 4, 0.8);
        }
        break;
    case Motif::Syringe:
        at(cr, 0, 0, 1, 45, [&] {
            rect(cr, -12, -30, 24, 56, 4, {220, 240, 250});
            rect(cr, -12, -4, 24, 30, 3, Sky, 0);
            line(cr, 0, 26, 0, 48, Ink, 3);
            rect(cr, -4, -44, 8, 16, 2, Steel, 3);
            rect(cr, -16, -50, 32, 8, 3, Steel, 3);
        });
        // The shield uses the same points as the Badge case. Halving the scale also halves its
        // outline, so the 5 passed here appears as 2.5.
        at(cr, 34, -26, 0.5, 0, [&] {
            cairo_new_path(cr);
            cairo_move_to(cr, 0, -44);
            cairo_curve_to(cr, 16, -34, 30, -34, 40, -36);
            cairo_curve_to(cr, 40, 0, 30, 30, 0, 46);
            cairo_curve_to(cr, -30, 30, -40, 0, -40, -36);
            cairo_curve_to(cr, -30, -34, -16, -34, 0, -44);
            cairo_close_path(cr);
            fillOutline(cr, Leaf, 5);
        });
        break;
    case Motif::Cane:
        cairo_new_path(cr);
        cairo_move_to(cr, 10, 56);
        cairo_line_to(cr, 10, -30);
        // The negative arc sweeps from angle 0 backwards to pi, which takes it over the top of the
        // circle. It starts at (10, -30), exactly where the shaft ends, and finishes at (-22,
        // -30). A plain cairo_arc between the same angles would bend the handle downwards through
        // the bottom.
        cairo_arc_negative(cr, -6, -30, 16, 0, M_PI);
        stroke(cr, Ink, 10);
        cairo_new_path(cr);
        cairo_move_to(cr, 10, 56);
        cairo_line_to(cr, 10, -30);
        cairo_arc_negative(cr, -6, -30, 16, 0, M_PI);
        stroke(cr, Paper, 5);
        rect(cr, 6, 40, 8, 14, 2, Red, 0);
        for (int i = 0; i < 6; ++i)
            dot(cr, 30 + (i % 2) * 10, -14 + (i / 2) * 12, 4, Ink);
        break;
    case Motif::Gourd:
        line(cr, 0, -46, 6, -56, Wood, 4);
        disc(cr, 0, 16, 30, {200, 170, 80}, 4);
        disc(cr, 0, -24, 20, {200, 170, 80}, 4);
        // The two bulbs overlap between y = -14 and -4, and the upper one's outline would cut
        // across the waist. This small disc of the same colour, with an outline of 0, paints over
        // it. The red cord then goes on top.
        disc(cr, 0, -4, 9, {200, 170, 80}, 0);
        line(cr, -14, -6, 14, -6, Red, 5);
        shine(cr, -10, 6, 5, 8);
        break;
    case Motif::RiceBowl:
        cairo_new_path(cr);
        // Angles from pi to 2 * pi give the upper half of the circle, a mound of rice. The bowl
        // follows and covers the flat lower edge.
        cairo_arc(cr, 0, -4, 36, M_PI, 2 * M_PI);
        fillOutline(cr, White, 4);
        bowlShape(cr, Sky);
        line(cr, 20, -40, 50, -70, Wood, 5);
        line(cr, 30, -38, 60, -64, Wood, 5);
        break;
    case Motif::YogaMat:
        rect(cr, -50, 10, 100, 14, 5, {160, 120, 200});
        disc(cr, 50, 10, 14, {160, 120, 200}, 4);
        at(cr, 0, -20, 0.55, 0, [&] {
            for (int i = -2; i <= 2; ++i) {
                at(cr, 0, 30, 1, i * 26, [&] {
                    cairo_new_path(cr);
                    cairo_move_to(cr, 0, 0);
                    cairo_curve_to(cr, -20, -20, -12, -52, 0, -60);
                    cairo_curve_to(cr, 12, -52, 20, -20, 0, 0);
                    cairo_close_path(cr);
                    fillOutline(cr, {246, 170, 196}, 5);
                });
            }
        });
        break;
    case Motif::Chopsticks:
        for (int i = 0; i < 4; ++i)
            rect(cr, -30 + i * 18, -46, 9, 92, 4, i % 2 ? Gold : Wood, 3);
        label(art, "11.11", 0, 62, 20, Ink, 0, 3, Paper);
        break;
    case Motif::Seal:
        oval(cr, 0, 10, 44, 28, Stone.lighter(0.2), 4);
        disc(cr, 24, -14, 22, Stone.lighter(0.2), 4);
        dot(cr, 18, -18, 3.5, Ink);
        dot(cr, 32, -18, 3.5, Ink);
        oval(cr, 25, -8, 6, 4, Ink, 0);
        oval(cr, -44, 24, 14, 8, Stone, 3);
        disc(cr, 26, -50, 10, Red, 3);
        break;
    case Motif::Leaf:
        at(cr, 0, 30, 1, 20, [&] { leafShape(cr, 70, 28, Leaf); });
        break;
    case Motif::Museum:
        cairo_new_path(cr);
        cairo_move_to(cr, -52, -20);
        cairo_line_to(cr, 0, -50);
        cairo_line_to(cr, 52, -20);
        cairo_close_path(cr);
        fillOutline(cr, Paper, 4);
        for (int i = 0; i < 4; ++i)
            rect(cr, -42 + i * 24, -16, 12, 48, 2, Paper, 3.5);
        rect(cr, -56, 32, 112, 12, 2, Paper, 4);
        break;
    case Motif::Elephant:
        oval(cr, 0, 8, 40, 30, Stone.lighter(0.3), 4);
        oval(cr, -24, 2, 18, 22, Stone.lighter(0.15), 4);
        cairo_new_path(cr);
        cairo_move_to(cr, 36, 0);
        cairo_curve_to(cr, 56, 10, 52, 36, 62, 40);
        stroke(cr, Ink, 14);
        // The trunk is the same curve stroked twice, 14 wide in ink and 8 wide in the body's own
        // shade, leaving a 3-unit edge. It starts at x = 36, inside the body, so the lighter pass
        // runs into the body without a break. Both copies of the curve must match.
        cairo_new_path(cr);
        cairo_move_to(cr, 36, 0);
        cairo_curve_to(cr, 56, 10, 52, 36, 62, 40);
        stroke(cr, Stone.lighter(0.3), 8);
        dot(cr, 24, -6, 3.5, Ink);
        break;
    case Motif::Stripes:
        for (int i = -1; i <= 1; ++i)
            at(cr, i * 20, 0, 1, 0, [&] {
                cairo_new_path(cr);
                cairo_move_to(cr, -6, -30);
                cairo_curve_to(cr, 4, -10, -4, 10, 6, 30);
                stroke(cr, Ink, 7);
            });
        break;
    }
    cairo_restore(cr);
}

// Draws a hat centred on x = 0 with its local y = 0 placed at top. Nothing is scaled here, so
// sizes are in the caller's own units; the straw hat's brim, for one, is 220 wide. Several hats
// reach below top, and the Tiger marks lie there entirely, so the head has to be painted before
// this is called. Hat::None draws nothing but still passes through the paired save and restore.
void drawHat(ArtContext& art, Hat hat, double top) {
    cairo_t* cr = art.cr;
    cairo_save(cr);
    cairo_translate(cr, 0, top);
    switch (hat) {
    case Hat::None:
        break;
    case Hat::Santa:
        cairo_new_path(cr);
        cairo_move_to(cr, -62, 6);
        cairo_curve_to(cr, -50, -60, 30, -86, 80, -40);
        cairo_curve_to(cr, 40, -50, 20, -30, 60, 6);
        cairo_close_path(cr);
        fillOutline(cr, Red);
        disc(cr, 84, -36, 14, Paper);
        // The fur band is painted last and covers the lower edge of the red cap at y = 6.
        rect(cr, -70, -6, 140, 22, 11, Paper);
        break;
    case Hat::Witch:
        cairo_new_path(cr);
        cairo_move_to(cr, -40, 0);
        cairo_curve_to(cr, -20, -60, 10, -90, 50, -100);
        cairo_curve_to(cr, 20, -70, 30, -30, 40, 0);
        cairo_close_path(cr);
        fillOutline(cr, {90, 60, 120});
        // The brim follows the cone and hides its base, and the band and star then go over both.
        oval(cr, 0, 2, 90, 14, {90, 60, 120});
        rect(cr, -38, -16, 76, 12, 2, Orange, 3);
        starPath(cr, 22, -50, 9, 0.45);
        fill(cr, Gold);
        break;
    case Hat::GradCap:
        oval(cr, 0, 4, 44, 14, Ink, 3);
        // The flat board is painted over the oval that fits the head. The tassel's cord starts at
        // (0, -20), the middle of the board, and hangs over its right side.
        cairo_new_path(cr);
        cairo_move_to(cr, -80, -20);
        cairo_line_to(cr, 0, -46);
        cairo_line_to(cr, 80, -20);
        cairo_line_to(cr, 0, 6);
        cairo_close_path(cr);
        fillOutline(cr, {60, 58, 80});
        line(cr, 0, -20, 56, -6, Gold, 4);
        line(cr, 56, -6, 58, 24, Gold, 4);
        disc(cr, 58, 28, 6, Gold, 3);
        break;
    case Hat::Party:
        cairo_new_path(cr);
        cairo_move_to(cr, -34, 6);
        cairo_line_to(cr, 8, -86);
        cairo_line_to(cr, 40, 6);
        cairo_close_path(cr);
        fillOutline(cr, Sky);
        // The cone is traced again because painting used up the first path, and this time it
        // becomes the clip that trims the slanted stripes. The inner save and restore confine the
        // clip to the stripes; otherwise the pompom at (8, -90), above the cone's tip at -86,
        // would be mostly cut away.
        cairo_save(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, -34, 6);
        cairo_line_to(cr, 8, -86);
        cairo_line_to(cr, 40, 6);
        cairo_close_path(cr);
        cairo_clip(cr);
        for (int i = 0; i < 4; ++i)
            line(cr, -40, -10 - i * 24, 50, 10 - i * 24, Gold, 7);
        cairo_restore(cr);
        disc(cr, 8, -90, 10, Pink, 3.5);
        break;
    case Hat::Beanie:
        cairo_new_path(cr);
        cairo_move_to(cr, -74, 14);
        cairo_curve_to(cr, -74, -70, 74, -70, 74, 14);
        cairo_close_path(cr);
        fillOutline(cr, {110, 150, 210});
        rect(cr, -80, -6, 160, 26, 10, {90, 120, 190});
        for (int i = -6; i <= 6; ++i)
            line(cr, i * 11, -2, i * 11, 16, {70, 100, 160}, 2.5);
        disc(cr, 0, -56, 14, Paper);
        break;
    case Hat::StrawHat:
        // The brim goes down first so that the crown rises in front of it, with its top at about y
        // = -41. The ribbon then covers the lower part of the crown.
        oval(cr, 0, 4, 110, 20, {240, 210, 130});
        cairo_new_path(cr);
        cairo_move_to(cr, -56, 4);
        cairo_curve_to(cr, -56, -56, 56, -56, 56, 4);
        cairo_close_path(cr);
        fillOutline(cr, {240, 210, 130});
        rect(cr, -56, -14, 112, 14, 4, Red, 3.5);
        break;
    case Hat::FlowerCrown:
        cairo_new_path(cr);
        // The vine follows a circle centred 60 units below top with radius 90, so its highest
        // point is at y = -30. The range covers 54 degrees to each side of that point.
        cairo_arc(cr, 0, 60, 90, M_PI * 1.2, M_PI * 1.8);
        stroke(cr, Leaf, 7);
        for (int i = -3; i <= 3; ++i) {
            // The flowers use the vine's centre and radius, so they sit on it. Steps of 0.18
            // radians reach 0.54, about 31 degrees, to each side, leaving the ends of the vine
            // bare.
            double a = -M_PI / 2 + i * 0.18;
            const Rgb colours[] = {Pink, Paper, Gold, {250, 160, 180}};
            // Adding 3 keeps the index from going negative, as i starts at -3 and a C++ remainder
            // takes the sign of its left operand. The values 0 to 6 then wrap through the four
            // colours.
            flower(cr, std::cos(a) * 90, 60 + std::sin(a) * 90, 14, colours[(i + 3) % 4]);
        }
        break;
    case Hat::Bow:
        // The bow sits to one side at (56, 16) and is tilted by 20. The knot is drawn after both
        // loops and covers the point where they meet.
        at(cr, 56, 16, 1, 20, [&] {
            for (double side : {-1.0, 1.0}) {
                cairo_new_path(cr);
                cairo_move_to(cr, 0, 0);
                cairo_curve_to(cr, side * 30, -30, side * 44, 0, side * 30, 18);
                cairo_close_path(cr);
                fillOutline(cr, Pink);
            }
            disc(cr, 0, 2, 9, {220, 90, 120});
        });
        break;
    case Hat::PoliceCap:
        rect(cr, -66, -36, 132, 40, 14, Sea.darker(0.3));
        oval(cr, 10, 6, 76, 12, Ink, 3);
        rect(cr, -66, -8, 132, 12, 4, Ink, 2);
        starPath(cr, 0, -20, 12, 0.45);
        fillOutline(cr, Gold, 3);
        break;
    case Hat::Helmet:
        cairo_new_path(cr);
        cairo_move_to(cr, -70, 10);
        cairo_curve_to(cr, -70, -76, 70, -76, 70, 10);
        cairo_close_path(cr);
        fillOutline(cr, Red);
        oval(cr, 0, 10, 90, 12, Red);
        rect(cr, -14, -40, 28, 30, 6, Gold, 3.5);
        break;
    case Hat::Headband:
        rect(cr, -86, 4, 172, 20, 8, Red);
        line(cr, -70, 14, 70, 14, Paper, 3, 0.6);
        break;
    case Hat::ChefHat:
        rect(cr, -46, -30, 92, 40, 6, Paper);
        disc(cr, -34, -50, 26, Paper);
        disc(cr, 34, -50, 26, Paper);
        disc(cr, 0, -64, 30, Paper);
        // This borderless panel has the colour of the puffs and hides the parts of their outlines
        // that dip below y = -30, so the hat reads as one piece above its band.
        rect(cr, -44, -30, 88, 30, 4, Paper, 0);
        break;
    case Hat::Jester:
        for (double side : {-1.0, 1.0}) {
            cairo_new_path(cr);
            cairo_move_to(cr, 0, 6);
            cairo_curve_to(cr, side * 20, -50, side * 60, -70, side * 90, -40);
            cairo_curve_to(cr, side * 60, -40, side * 40, -10, side * 50, 6);
            cairo_close_path(cr);
            // The two halves swap colours, and each bell takes the colour of the opposite half.
            // The band drawn after the loop covers the place where the halves meet at y = 6.
            fillOutline(cr, side < 0 ? Red : Gold);
            disc(cr, side * 92, -36, 10, side < 0 ? Gold : Red);
        }
        rect(cr, -60, -6, 120, 20, 8, Lilac);
        break;
    case Hat::Tiger:
        // Three narrow wedges point down from y = 4 to 34, with the character printed over them.
        // All of it falls on the forehead below top, with no hat shape above.
        for (int i = -1; i <= 1; ++i) {
            cairo_new_path(cr);
            cairo_move_to(cr, i * 16 - 5, 4);
            cairo_line_to(cr, i * 14, 34);
            cairo_line_to(cr, i * 16 + 5, 4);
            cairo_close_path(cr);
            fill(cr, Ink);
        }
        label(art, "王", 0, 26, 26, Ink);
        break;
    }
    cairo_restore(cr);
}

} // namespace purrnal::art
