/*
 * Paints the small props that go with a cat, such as feeling marks, weather, food and toys, as
 * vector shapes on a cairo context. drawProp moves the origin to the wanted spot, scales, and
 * picks one case; shapes that are long or used by several cases live in the helpers above it.
 * Coordinates are therefore local to the prop, with y growing downwards and the origin usually
 * near its middle. Paint order is depth order: what is drawn later covers what was drawn before.
 * The helpers change the context freely and rely on the save and restore in drawProp to undo it.
 */
#include "art/Props.h"

#include <cmath>

namespace purrnal::art {

namespace {

constexpr Rgb White{255, 255, 255};
constexpr Rgb Cardboard{214, 168, 112};
constexpr Rgb Grey{170, 172, 184};
constexpr Rgb Storm{128, 134, 156};
// Shares its name with a prop: the bare Lemon is this colour, Prop::Lemon is the enumerator.
constexpr Rgb Lemon{250, 222, 80};

// A bar that narrows from 18 units at the top to 8 at the bottom, with a round dot of radius 7
// centred at y = 22. The two curves round off its ends, so the bar reaches about -41.5 at the top
// and 9 at the bottom.
void exclaim(cairo_t* cr, Rgb colour) {
    cairo_new_path(cr);
    cairo_move_to(cr, -9, -34);
    cairo_curve_to(cr, -9, -44, 9, -44, 9, -34);
    cairo_line_to(cr, 4, 6);
    cairo_curve_to(cr, 3, 10, -3, 10, -4, 6);
    cairo_close_path(cr);
    fillOutline(cr, colour, 4);
    circlePath(cr, 0, 22, 7);
    fillOutline(cr, colour, 4);
}

// The hook is stroked twice along the same path, first 15 wide in ink and then 8 wide in the
// colour, which leaves an ink edge of 3.5 on both sides. The order matters, as the wide ink stroke
// would hide the coloured one.
void question(cairo_t* cr, Rgb colour) {
    cairo_new_path(cr);
    // The arc starts at 189 degrees, on the left, and runs over the top to 405 degrees, which is
    // 45 degrees past a full turn and so at the lower right. The curve then leads from there down
    // to (0, 8). The second copy of the path below must stay identical to this one.
    cairo_arc(cr, 0, -20, 15, M_PI * 1.05, M_PI * 2.25);
    cairo_curve_to(cr, 4, -2, 0, 0, 0, 8);
    stroke(cr, Ink, 15);
    cairo_new_path(cr);
    cairo_arc(cr, 0, -20, 15, M_PI * 1.05, M_PI * 2.25);
    cairo_curve_to(cr, 4, -2, 0, 0, 0, 8);
    stroke(cr, colour, 8);
    circlePath(cr, 0, 23, 6.5);
    fillOutline(cr, colour, 4);
}

// Draws a single note with a tail, or two notes joined by a beam when doubled is set. The origin
// is the middle of the first note's head.
void note(cairo_t* cr, double x, double y, double s, bool doubled) {
    at(cr, x, y, s, 0, [&] {
        ellipsePath(cr, 0, 0, 9, 7);
        fillOutline(cr, Ink, 2);
        line(cr, 8, -2, 8, -34, Ink, 4);
        if (doubled) {
            // The second note sits 26 to the right and 6 higher. Both stems are 32 long (-2 to -34
            // and -8 to -40), so the beam joins their tops with the same slope as the heads.
            ellipsePath(cr, 26, -6, 9, 7);
            fillOutline(cr, Ink, 2);
            line(cr, 34, -8, 34, -40, Ink, 4);
            line(cr, 8, -34, 34, -40, Ink, 7);
        } else {
            cairo_new_path(cr);
            cairo_move_to(cr, 8, -34);
            cairo_curve_to(cr, 18, -28, 22, -22, 16, -12);
            stroke(cr, Ink, 4);
        }
    });
}

// A cloudlet of three overlapping circles in one path: a main one and two smaller, slightly lower
// ones at its sides. For r = 14 the side circles have radii 10.5 and 9.8. The outline is fainter
// than the fill, at 0.7 of alpha, so alpha 0.95 gives a line of about 0.67.
void puff(cairo_t* cr, double x, double y, double r, Rgb c = White, double alpha = 1) {
    cairo_new_path(cr);
    circlePath(cr, x, y, r);
    circlePath(cr, x + r * 0.9, y + r * 0.2, r * 0.75);
    circlePath(cr, x - r * 0.85, y + r * 0.25, r * 0.7);
    // With the winding rule, circles drawn in the same direction fill as one shape; the even-odd
    // rule would leave holes where two of them overlap. The rule stays set on the context until
    // drawProp restores it.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    setColour(cr, c, alpha);
    // The path must survive the fill because the next call strokes it; a plain cairo_fill would
    // clear it.
    cairo_fill_preserve(cr);
    stroke(cr, Ink, 3, 0.7 * alpha);
}

// A tangled line of three turns, made of 90 straight pieces. It uses fixed sines and no random
// numbers, so the same r gives the same tangle each time.
void scribble(cairo_t* cr, double r, Rgb c, double width) {
    cairo_new_path(cr);
    for (int i = 0; i <= 90; ++i) {
        double t = i / 90.0 * 6 * M_PI;
        // The radius swings between 0.1 r and r at a pace that does not match the turns, so the
        // loops do not fall on top of each other. With r = 30 it starts at 16.5 and stays between
        // 3 and 30. The extra sine in x shifts loops sideways by up to 7.5, and the factor 0.6 in
        // y flattens the tangle to at most 18 above or below the origin.
        double rr = r * (0.55 + 0.45 * std::sin(t * 0.37));
        double x = rr * std::cos(t) + r * 0.25 * std::sin(t * 2.3);
        double y = rr * 0.6 * std::sin(t);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    stroke(cr, c, width);
}

// Painted from the bottom up, so each ball overlaps what is below it: the first scoop ends at y =
// 4 and hides the cone's rim at -4, the second covers the top of the first, and the cherry comes
// last. The origin lies close to the rim.
void iceCream(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, -18, -4);
    cairo_line_to(cr, 0, 44);
    cairo_line_to(cr, 18, -4);
    cairo_close_path(cr);
    fillOutline(cr, {230, 176, 106}, 4);
    line(cr, -10, 6, 6, 26, {190, 130, 70}, 2.5);
    line(cr, 10, 6, -6, 26, {190, 130, 70}, 2.5);
    circlePath(cr, 0, -16, 20);
    fillOutline(cr, {250, 190, 200}, 4);
    circlePath(cr, 0, -40, 16);
    fillOutline(cr, {255, 244, 220}, 4);
    circlePath(cr, 4, -58, 6);
    fillOutline(cr, Red, 3);
}

// A full bowl is painted from back to front: the heap of rice, the fish, the bowl's body, its rim,
// and a last layer of rice inside the rim. Drawing the body and rim after the fish hides its lower
// edge, so it seems to lie in the food. An empty bowl skips the food.
void bowl(cairo_t* cr, bool full, Rgb colour) {
    if (full) {
        ellipsePath(cr, 0, -6, 40, 16);
        fillOutline(cr, {250, 244, 232}, 3.5);
        // A little fish on the rice.
        at(cr, 2, -14, 1, -10, [&] {
            ellipsePath(cr, 0, 0, 16, 8);
            fillOutline(cr, {250, 150, 90}, 3);
            cairo_new_path(cr);
            cairo_move_to(cr, 14, 0);
            cairo_line_to(cr, 24, -8);
            cairo_line_to(cr, 24, 8);
            cairo_close_path(cr);
            fillOutline(cr, {250, 150, 90}, 3);
            circlePath(cr, -8, -1, 2);
            fill(cr, Ink);
        });
    }
    cairo_new_path(cr);
    cairo_move_to(cr, -46, -4);
    cairo_curve_to(cr, -44, 30, 44, 30, 46, -4);
    cairo_close_path(cr);
    fillOutline(cr, colour, 4);
    ellipsePath(cr, 0, -4, 46, 9);
    // An empty bowl shows a darker shade of its own colour here, which reads as the inside; in a
    // full one the rim is pale and the rice below is laid over it.
    fillOutline(cr, full ? Paper : colour.darker(0.35), 4);
    if (full) {
        ellipsePath(cr, 0, -6, 36, 6);
        fill(cr, {250, 244, 232});
    }
    line(cr, -30, 10, 30, 10, White, 3, 0.6);
}

// The origin is the middle of the inflated balloon. The string is drawn first in both states and
// starts at y = 36, exactly the lower end of the balloon's ellipse, so it stays in place when the
// balloon pops.
void balloon(cairo_t* cr, Rgb c, bool popped) {
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 36);
    cairo_curve_to(cr, 10, 60, -10, 80, 4, 110);
    stroke(cr, Ink, 3);
    if (popped) {
        for (int i = 0; i < 5; ++i) {
            // Five shreds fan out around straight up, 0.6 radians apart, on a circle of radius 10
            // centred at (0, 26) near the string's end. The middle one, i = 2, has an angle of -90
            // degrees and lands at (0, 16).
            double a = -M_PI / 2 + (i - 2) * 0.6;
            at(cr, std::cos(a) * 10, 26 + std::sin(a) * 10, 1, i * 60, [&] {
                cairo_new_path(cr);
                cairo_move_to(cr, 0, 0);
                cairo_line_to(cr, 12, -6);
                cairo_line_to(cr, 6, 8);
                cairo_close_path(cr);
                fillOutline(cr, c, 3);
            });
        }
        for (int i = 0; i < 3; ++i) {
            double a = -M_PI / 2 + (i - 1) * 0.7;
            // Three burst lines, 0.7 radians apart, run from radius 24 to 36 around (0, 14). The
            // upright one goes from y = -10 to y = -22.
            line(cr, std::cos(a) * 24, 14 + std::sin(a) * 24, std::cos(a) * 36, 14 + std::sin(a) * 36, Ink,
                 3);
        }
        // Leaves before the inflated body is drawn. This returns to drawProp, whose restore still
        // runs.
        return;
    }
    ellipsePath(cr, 0, 0, 30, 36);
    fillOutline(cr, c, 4);
    cairo_new_path(cr);
    cairo_move_to(cr, -5, 42);
    cairo_line_to(cr, 0, 35);
    cairo_line_to(cr, 5, 42);
    cairo_close_path(cr);
    fillOutline(cr, c, 3);
    ellipsePath(cr, -11, -12, 6, 10);
    fill(cr, White, 0.7);
}

// The stick comes first so that the canopy covers its upper end. The handle's arc is centred at
// (-8, 40) with radius 8, so it starts right where the stick ends and hooks round to the left.
void umbrella(cairo_t* cr, Rgb c) {
    line(cr, 0, -40, 0, 40, Ink, 5);
    cairo_new_path(cr);
    cairo_arc(cr, -8, 40, 8, 0, M_PI);
    stroke(cr, Ink, 5);
    cairo_new_path(cr);
    cairo_move_to(cr, -60, -30);
    cairo_curve_to(cr, -56, -80, 56, -80, 60, -30);
    // Scalloped rim, right to left.
    for (int i = 2; i >= -2; --i) {
        // Each scallop is 24 wide and ends at x1, which takes the values 36, 12, -12, -36 and -60.
        // The last is the left corner where the dome began, so the outline closes without an extra
        // edge. Changing the canopy's width means changing the step and the number of scallops
        // too.
        double x1 = i * 24 - 12;
        cairo_curve_to(cr, x1 + 20, -40, x1 + 4, -40, x1, -30);
    }
    cairo_close_path(cr);
    fillOutline(cr, c, 4);
    line(cr, 0, -70, 0, -80, Ink, 4);
}

// A book lying flat, centred on the origin, with a strip of pages near its lower edge and a light
// line near its upper one. Margins are fixed while w and h vary: 120 by 24 puts the pages at x
// from -54 to 56 and y from 3 to 8. Much smaller sizes would push the strip out of the cover.
void book(cairo_t* cr, double w, double h, Rgb cover) {
    roundedRectPath(cr, -w / 2, -h / 2, w, h, 4);
    fillOutline(cr, cover, 4);
    roundedRectPath(cr, -w / 2 + 6, h / 2 - 9, w - 10, 5, 2);
    fill(cr, Paper);
    line(cr, -w / 2 + 10, -h / 2 + 8, w / 2 - 16, -h / 2 + 8, cover.lighter(0.5), 3);
}

// Shared by the red and the white flag, which differ just in the cloth's colour. The cloth starts
// at x = 2, over the edge of the pole, so no gap shows between them.
void flag(cairo_t* cr, Rgb c) {
    line(cr, 0, -70, 0, 50, Umber, 6);
    cairo_new_path(cr);
    cairo_move_to(cr, 2, -66);
    cairo_curve_to(cr, 24, -76, 40, -56, 66, -64);
    cairo_line_to(cr, 62, -28);
    cairo_curve_to(cr, 40, -20, 24, -40, 2, -30);
    cairo_close_path(cr);
    fillOutline(cr, c, 4);
    circlePath(cr, 0, -72, 5);
    fillOutline(cr, Gold, 3);
}

} // namespace

// Rests on the declaration order of Prop: values before Lightbulb give true, Lightbulb and those
// after it give false. Where a new enumerator is inserted therefore decides its answer here, and
// reordering the enum changes this result without a compile error.
bool isFeelingMark(Prop prop) {
    return static_cast<int>(prop) < static_cast<int>(Prop::Lightbulb);
}

// Puts the prop's origin at (x, y) in the caller's coordinates and scales around that point by s,
// which must not be zero, because cairo_scale then puts the context into an error state and later
// drawing does nothing. The look in cat matters for MiniCat and ThoughtCat, which draw a cat of
// their own; the other props ignore it.
void drawProp(ArtContext& art, Prop prop, double x, double y, double s, const CatLook& cat) {
    cairo_t* cr = art.cr;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    // Cases have to leave by break, not return, so that the cairo_restore after the switch runs. A
    // value without a case draws nothing.
    switch (prop) {
    case Prop::Exclaim:
        exclaim(cr, Vermilion);
        for (int i = -1; i <= 1; i += 2)
            at(cr, 0, 0, 1, i * 38, [&] { line(cr, 0, -44, 0, -58, Ink, 4.5); });
        break;
    case Prop::Question:
        question(cr, Sea);
        break;
    case Prop::Interrobang:
        at(cr, -14, 0, 0.9, -12, [&] { question(cr, Lilac); });
        at(cr, 16, 2, 0.9, 10, [&] { exclaim(cr, Vermilion); });
        break;
    case Prop::Sparkles:
        sparkle(cr, 0, 0, 16);
        sparkle(cr, 26, 22, 10);
        sparkle(cr, -22, 26, 8, Paper);
        break;
    case Prop::Hearts:
        heart(cr, 0, 0, 17);
        heart(cr, 30, 24, 11, Pink);
        heart(cr, -18, 34, 8, Pink);
        break;
    case Prop::Notes:
        note(cr, 0, 0, 1, true);
        note(cr, -30, 36, 0.75, false);
        break;
    // The braces give the case its own scope. Without them the later case labels would jump past
    // the initialised array, which C++ does not allow.
    case Prop::Confetti: {
        const Rgb colours[] = {Red, Gold, Sky, Leaf, Pink, Lilac};
        for (int i = 0; i < 12; ++i) {
            // Spreads twelve pieces without random numbers, so the picture is the same each time.
            // A step of 2.4 radians, about 137.5 degrees, keeps neighbours in the sequence far
            // apart, and the remainder varies the distance between 18 and 57: i = 1 gives 55, i =
            // 2 gives 52. With six colours, each is used twice.
            double a = i * 2.4, r = 18 + (i * 37) % 40;
            at(cr, r * std::cos(a), r * std::sin(a) * 0.7, 1, i * 47, [&] {
                roundedRectPath(cr, -6, -3, 12, 6, 2);
                fillOutline(cr, colours[i % 6], 2);
            });
        }
        break;
    }
    case Prop::Tremble:
        // Shaking marks: arcs on both sides of the origin, which is the middle of the cat.
        for (double side : {-1.0, 1.0}) {
            for (int i = 0; i < 2; ++i) {
                cairo_new_path(cr);
                double r = 130 + i * 14;
                // The left arc mirrors the right one, which turns an angle t into pi - t and so
                // swaps the two ends. They must be given in rising order, since cairo_arc adds
                // full turns to an end angle below the start and would draw nearly the whole
                // circle.
                if (side > 0)
                    cairo_arc(cr, 0, 0, r, -0.35, 0.1);
                else
                    cairo_arc(cr, 0, 0, r, M_PI - 0.1, M_PI + 0.35);
                stroke(cr, Ink, 4.5, 0.75);
            }
        }
        break;
    case Prop::Sweat:
        drop(cr, 0, 0, 9);
        break;
    case Prop::BigSweat:
        drop(cr, 0, 0, 16);
        break;
    case Prop::Steam:
        puff(cr, 0, 0, 14, White, 0.95);
        puff(cr, 24, -26, 10, White, 0.85);
        break;
    case Prop::AngerMark:
        for (int i = 0; i < 4; ++i) {
            at(cr, 0, 0, 1, i * 90, [&] {
                cairo_new_path(cr);
                cairo_move_to(cr, 5, -20);
                cairo_curve_to(cr, 4, -8, 8, -5, 20, -5);
                // Same two-pass outline as in question: 11 wide in ink, then 6 wide in red over
                // the same curve, leaving 2.5 of ink on both sides.
                stroke(cr, Ink, 11);
                cairo_new_path(cr);
                cairo_move_to(cr, 5, -20);
                cairo_curve_to(cr, 4, -8, 8, -5, 20, -5);
                stroke(cr, Red, 6);
            });
        }
        break;
    case Prop::Scribble:
        // The dark cloud has to come before the tangle, which is pale here to stand out on it.
        // Knot uses the same tangle alone, in ink.
        cloudPath(cr, 0, 0, 110, 62);
        fillOutline(cr, {104, 98, 118}, 4);
        at(cr, 0, 4, 1.1, 0, [&] { scribble(cr, 30, Paper, 3.5); });
        break;
    case Prop::Knot:
        scribble(cr, 30, Ink, 4);
        break;
    case Prop::DarkAura:
        for (int i = 0; i < 7; ++i) {
            // Seven flames stand on an arch from the left over the top to the right, in steps of
            // 30 degrees. The angle passed along, converted to degrees plus 90, makes the tips
            // point outwards: the middle flame, i = 3, sits at (0, -70) and gets 360, which is
            // upright.
            double a = M_PI + i * M_PI / 6;
            at(cr, std::cos(a) * 120, std::sin(a) * 100 + 30, 1, a * 180 / M_PI + 90, [&] {
                cairo_new_path(cr);
                cairo_move_to(cr, -16, 10);
                cairo_curve_to(cr, -18, -12, -4, -20, 0, -40);
                cairo_curve_to(cr, 4, -20, 18, -12, 16, 10);
                cairo_close_path(cr);
                fill(cr, {110, 70, 140}, 0.55);
            });
        }
        break;
    case Prop::Stink:
        for (int i = -1; i <= 1; ++i) {
            cairo_new_path(cr);
            cairo_move_to(cr, i * 20, 20);
            cairo_curve_to(cr, i * 20 - 12, 8, i * 20 + 12, -4, i * 20, -16);
            cairo_curve_to(cr, i * 20 - 12, -26, i * 20 + 8, -34, i * 20, -42);
            stroke(cr, {120, 160, 80}, 5);
        }
        // A fly.
        ellipsePath(cr, 38, -40, 7, 5);
        fill(cr, Ink);
        ellipsePath(cr, 36, -48, 6, 4);
        fill(cr, White, 0.8);
        ellipsePath(cr, 42, -48, 6, 4);
        fill(cr, White, 0.8);
        break;
    case Prop::Arrows:
        // Four arrows around the origin, two on either side, with angles chosen so that they all
        // point inwards. The first entry names std::tuple so that the element type of the list can
        // be deduced; the rest can then be plain braces.
        for (auto [ax, ay, deg] : {std::tuple{-132.0, -40.0, 20.0},
                                   {132.0, -60.0, 160.0},
                                   {-128.0, 50.0, -15.0},
                                   {130.0, 34.0, 195.0}}) {
            at(cr, ax, ay, 1, deg, [&] {
                line(cr, -30, 0, 10, 0, Red, 7);
                cairo_new_path(cr);
                cairo_move_to(cr, 22, 0);
                cairo_line_to(cr, 6, -10);
                cairo_line_to(cr, 6, 10);
                cairo_close_path(cr);
                fillOutline(cr, Red, 3);
            });
        }
        break;
    case Prop::Dots:
        cloudPath(cr, 0, 0, 90, 46);
        fillOutline(cr, Paper, 4);
        for (int i = -1; i <= 1; ++i) {
            circlePath(cr, i * 18, 4, 5);
            fill(cr, Ink);
        }
        break;
    case Prop::Lightning:
        cairo_new_path(cr);
        cairo_move_to(cr, 8, -50);
        cairo_line_to(cr, -20, 4);
        cairo_line_to(cr, -2, 4);
        cairo_line_to(cr, -12, 50);
        cairo_line_to(cr, 22, -12);
        cairo_line_to(cr, 4, -12);
        cairo_line_to(cr, 18, -50);
        cairo_close_path(cr);
        fillOutline(cr, Gold, 4);
        break;
    case Prop::Zzz:
        // Text is why drawProp receives the whole ArtContext: label needs it, while the shapes get
        // by with its cairo context.
        label(art, "z", 0, 16, 26, Night, 0, 3, Paper);
        label(art, "z", 20, -6, 34, Night, 0, 3, Paper);
        label(art, "Z", 44, -34, 44, Night, 0, 3.5, Paper);
        break;
    case Prop::Sigh:
        puff(cr, 0, 0, 12, {220, 224, 236}, 0.95);
        puff(cr, 26, -8, 7, {220, 224, 236}, 0.8);
        break;
    case Prop::Hmph:
        for (int i = 0; i < 2; ++i) {
            cairo_new_path(cr);
            cairo_move_to(cr, 0, i * 12);
            cairo_curve_to(cr, 10, i * 12 - 8, 20, i * 12 + 6, 32, i * 12 - 4);
            stroke(cr, Ink, 4, 0.7);
        }
        break;
    case Prop::Tears:
        // One outline serves both streams, as side flips the sign of x. The origin is midway
        // between their upper ends, which span 37 to 50 on either side, and they run down to y =
        // 90.
        for (double side : {-1.0, 1.0}) {
            cairo_new_path(cr);
            cairo_move_to(cr, side * 37, 0);
            cairo_curve_to(cr, side * 40, 30, side * 34, 60, side * 42, 90);
            cairo_line_to(cr, side * 56, 90);
            cairo_curve_to(cr, side * 48, 60, side * 52, 30, side * 50, 0);
            cairo_close_path(cr);
            fill(cr, Sky, 0.9);
        }
        break;
    case Prop::Shadow:
        ellipsePath(cr, 0, 0, 120, 18);
        fill(cr, Ink, 0.35);
        break;
    case Prop::SpeedLines:
        for (int i = 0; i < 3; ++i)
            line(cr, -20, i * 16, 20, i * 16 - 6, Ink, 4, 0.6);
        break;

    case Prop::Lightbulb:
        for (int i = 0; i < 7; ++i) {
            // The seven rays cover just the upper half circle, from the left over the top to the
            // right, which leaves the lower half free for the socket. They share the bulb's centre
            // at y = -4 and start 10 units outside its radius of 26.
            double a = M_PI + i * M_PI / 6;
            line(cr, std::cos(a) * 36, std::sin(a) * 36 - 4, std::cos(a) * 50, std::sin(a) * 50 - 4, Gold, 5);
        }
        circlePath(cr, 0, -4, 26);
        fillOutline(cr, {255, 232, 120}, 4);
        // Drawn after the glass, whose lower edge at y = 22 would otherwise show through the top
        // of the socket at y = 18.
        roundedRectPath(cr, -12, 18, 24, 18, 4);
        fillOutline(cr, Stone, 4);
        line(cr, -10, 27, 10, 27, Ink, 3);
        cairo_new_path(cr);
        cairo_move_to(cr, -8, 10);
        cairo_line_to(cr, -4, -6);
        cairo_line_to(cr, 0, 4);
        cairo_line_to(cr, 4, -6);
        cairo_line_to(cr, 8, 10);
        stroke(cr, Orange, 3);
        break;
    case Prop::StarBurst:
        for (int i = 0; i < 12; ++i) {
            double a = i * M_PI / 6;
            line(cr, std::cos(a) * 36, std::sin(a) * 36, std::cos(a) * 58, std::sin(a) * 58, Gold, 5, 0.9);
        }
        starPath(cr, 0, 0, 30, 0.5);
        fillOutline(cr, {255, 230, 120}, 4);
        break;
    case Prop::Sun:
        for (int i = 0; i < 10; ++i) {
            double a = i * M_PI / 5;
            line(cr, std::cos(a) * 38, std::sin(a) * 38, std::cos(a) * 54, std::sin(a) * 54, Orange, 6);
        }
        circlePath(cr, 0, 0, 30);
        fillOutline(cr, Gold, 4);
        break;
    case Prop::Leaf:
        at(cr, 0, 0, 1, -30, [&] {
            cairo_new_path(cr);
            cairo_move_to(cr, 0, 24);
            cairo_curve_to(cr, -26, 4, -16, -20, 0, -30);
            cairo_curve_to(cr, 16, -20, 26, 4, 0, 24);
            cairo_close_path(cr);
            // The bare Leaf is the fill colour, not the enumerator Prop::Leaf that selects this
            // case.
            fillOutline(cr, Leaf, 4);
            line(cr, 0, 30, 0, -18, Pine, 3);
        });
        break;
    case Prop::Magnifier:
        // The handle starts at (30, 30), about 42.4 from the centre and so right at the rim of
        // radius 42. Painting it first lets the ring cover that end. The ring is a 13 wide ink
        // stroke under a 7 wide gold one, which leaves 3 of ink inside and outside.
        line(cr, 30, 30, 62, 66, Umber, 12);
        circlePath(cr, 0, 0, 42);
        fill(cr, {200, 230, 255}, 0.35);
        circlePath(cr, 0, 0, 42);
        stroke(cr, Ink, 13);
        circlePath(cr, 0, 0, 42);
        stroke(cr, Gold, 7);
        // The eye behind the glass, magnified.
        ellipsePath(cr, 0, 2, 19, 22);
        fill(cr, Ink);
        circlePath(cr, 7, -7, 7);
        fill(cr, White);
        circlePath(cr, -7, 9, 3);
        fill(cr, White);
        ellipsePath(cr, -20, -20, 8, 5);
        fill(cr, White, 0.7);
        break;
    case Prop::MiniCat: {
        // Works on a copy, as cat is the caller's. Fields not set below, such as the rest of the
        // fur, carry over, so the kitten resembles the cat with a lighter base colour. Resetting
        // scale and tilt leaves its size to s alone, however the big cat is posed.
        CatLook kitten = cat;
        kitten.scale = 1;
        kitten.tilt = 0;
        kitten.paws = Paws::Down;
        kitten.tail = Tail::Curl;
        kitten.ears = Ears::Up;
        kitten.leftEye = kitten.rightEye = Eye::Closed;
        kitten.mouth = Mouth::Cat;
        kitten.brows = Brow::None;
        kitten.faceX = -8;
        kitten.blush = 0.8;
        kitten.fur.base = cat.fur.base.lighter(0.3);
        drawCat(cr, kitten);
        break;
    }
    case Prop::Medal:
        cairo_new_path(cr);
        cairo_move_to(cr, -16, -40);
        cairo_line_to(cr, -4, 0);
        cairo_line_to(cr, 4, 0);
        cairo_line_to(cr, 16, -40);
        cairo_close_path(cr);
        fillOutline(cr, Red, 3.5);
        // The disc reaches up to y = -6 and covers the lower end of the ribbon at y = 0.
        circlePath(cr, 0, 14, 20);
        fillOutline(cr, Gold, 4);
        starPath(cr, 0, 14, 11, 0.45);
        fill(cr, {255, 240, 170});
        break;
    case Prop::Crown:
        cairo_new_path(cr);
        cairo_move_to(cr, -40, 16);
        cairo_line_to(cr, -46, -24);
        cairo_line_to(cr, -20, -2);
        cairo_line_to(cr, 0, -36);
        cairo_line_to(cr, 20, -2);
        cairo_line_to(cr, 46, -24);
        cairo_line_to(cr, 40, 16);
        cairo_close_path(cr);
        fillOutline(cr, Gold, 4);
        for (double cx : {-46.0, 0.0, 46.0}) {
            // The jewels sit 2 units above the crown's points, whose tips are at y = -36 in the
            // middle and -24 at the sides. The exact comparison with 0 works because cx is taken
            // straight from the list.
            circlePath(cr, cx, cx == 0 ? -38 : -26, 6);
            fillOutline(cr, Red, 3);
        }
        circlePath(cr, 0, 4, 6);
        fillOutline(cr, Sky, 3);
        break;
    case Prop::IceCream:
        iceCream(cr);
        break;
    case Prop::Chick:
        ellipsePath(cr, 0, 0, 26, 23);
        fillOutline(cr, {255, 222, 90}, 4);
        circlePath(cr, -8, -6, 3.5);
        fill(cr, Ink);
        circlePath(cr, 8, -6, 3.5);
        fill(cr, Ink);
        cairo_new_path(cr);
        cairo_move_to(cr, -5, 1);
        cairo_line_to(cr, 5, 1);
        cairo_line_to(cr, 0, 8);
        cairo_close_path(cr);
        fillOutline(cr, Orange, 2.5);
        ellipsePath(cr, -16, 4, 5, 3);
        fill(cr, Blush, 0.8);
        ellipsePath(cr, 16, 4, 5, 3);
        fill(cr, Blush, 0.8);
        line(cr, -2, -22, -6, -32, Ink, 3);
        line(cr, 2, -22, 5, -31, Ink, 3);
        break;
    case Prop::ShootingStar:
        for (int i = 0; i < 3; ++i)
            line(cr, 12 + i * 4, 8 + i * 10, 70 + i * 8, 30 + i * 10, Gold, 6 - i * 1.5, 0.8);
        starPath(cr, 0, 0, 24, 0.5, -15);
        fillOutline(cr, {255, 232, 120}, 4);
        break;
    case Prop::Umbrella:
        umbrella(cr, Sky);
        break;
    case Prop::LightStick:
        roundedRectPath(cr, -7, -10, 14, 70, 6);
        fillOutline(cr, Stone, 4);
        // The ball's lowest point is y = 0, ten units below the top of the handle. As its fill is
        // translucent, the handle's end stays visible inside it.
        circlePath(cr, 0, -26, 26);
        fill(cr, {255, 190, 210}, 0.45);
        heart(cr, 0, -26, 20, Pink);
        sparkle(cr, 30, -50, 9);
        sparkle(cr, -30, -46, 7);
        break;
    case Prop::ThoughtCat: {
        // Two bubbles, growing from radius 6 to 9, lead from the lower left up to the thought
        // cloud. The cloud is drawn after them and the face after the cloud.
        circlePath(cr, -52, 52, 6);
        fillOutline(cr, Paper, 3);
        circlePath(cr, -36, 34, 9);
        fillOutline(cr, Paper, 3);
        cloudPath(cr, 0, 0, 110, 72);
        fillOutline(cr, Paper, 4);
        // A little face of the one missed, with a heart.
        at(cr, -10, 6, 0.18, 0, [&] {
            // Another copy of the caller's look, with the base colour mixed half way towards a
            // pale blue so that it reads as a different cat. Scale, tilt and face offsets are
            // reset so that the pose of the real cat cannot push the face out of the cloud.
            CatLook friendLook = cat;
            friendLook.fur.base = cat.fur.base.mix({180, 200, 240}, 0.5);
            friendLook.leftEye = friendLook.rightEye = Eye::Closed;
            friendLook.paws = Paws::Tucked;
            friendLook.tail = Tail::Hidden;
            friendLook.whiskers = false;
            friendLook.tilt = 0;
            friendLook.scale = 1;
            friendLook.faceX = friendLook.faceY = 0;
            drawCat(cr, friendLook);
        });
        heart(cr, 30, -4, 10);
        break;
    }
    case Prop::Cushion:
        ellipsePath(cr, 0, 0, 150, 30);
        fillOutline(cr, {226, 120, 120}, 4.5);
        ellipsePath(cr, 0, -6, 120, 14);
        fill(cr, White, 0.25);
        for (double side : {-1.0, 1.0}) {
            cairo_new_path(cr);
            cairo_move_to(cr, side * 146, 0);
            cairo_line_to(cr, side * 166, -8);
            cairo_line_to(cr, side * 166, 10);
            cairo_close_path(cr);
            fillOutline(cr, Gold, 3);
        }
        break;
    case Prop::Flag:
        flag(cr, Red);
        break;
    case Prop::Clover:
        line(cr, 0, 10, 6, 50, Pine, 5);
        for (int i = 0; i < 4; ++i) {
            // The extra 45 degrees put the four leaves on the diagonals. The stem was drawn before
            // them, so they cover its upper end.
            at(cr, 0, 0, 1, i * 90 + 45, [&] { heart(cr, 0, -16, 15, Leaf, 3.5); });
        }
        break;
    case Prop::Swirl: {
        const Rgb colours[] = {Red, Gold, Leaf, Sky, Lilac};
        for (int k = 0; k < 5; ++k) {
            cairo_new_path(cr);
            for (int i = 0; i <= 30; ++i) {
                double t = i / 30.0;
                // Five arms start 72 degrees apart and each winds through 396 degrees while its
                // radius grows from 6 to 36. The factor 0.8 on y flattens the whole swirl a
                // little. The loop includes i = 30 so that t reaches 1 and the arm gets its full
                // length.
                double a = t * 2.2 * M_PI + k * 2 * M_PI / 5;
                double r = 6 + 30 * t;
                if (i == 0)
                    cairo_move_to(cr, r * std::cos(a), r * std::sin(a) * 0.8);
                else
                    cairo_line_to(cr, r * std::cos(a), r * std::sin(a) * 0.8);
            }
            stroke(cr, colours[k], 6);
        }
        break;
    }
    case Prop::Flower:
        line(cr, 0, 0, 0, 60, Pine, 5);
        at(cr, 6, 34, 1, 40, [&] {
            ellipsePath(cr, 8, 0, 10, 5);
            fillOutline(cr, Leaf, 3);
        });
        flower(cr, 0, -6, 26, {250, 170, 190});
        break;
    case Prop::Check:
        circlePath(cr, 0, 0, 26);
        fillOutline(cr, Leaf, 4);
        cairo_new_path(cr);
        cairo_move_to(cr, -12, 0);
        cairo_line_to(cr, -3, 10);
        cairo_line_to(cr, 13, -9);
        stroke(cr, White, 6);
        break;
    case Prop::BigHeart:
        heart(cr, 0, 0, 34);
        break;
    case Prop::Gift:
        roundedRectPath(cr, -30, -18, 60, 46, 5);
        fillOutline(cr, Sky, 4);
        roundedRectPath(cr, -34, -30, 68, 16, 4);
        fillOutline(cr, Sky.lighter(0.2), 4);
        // The ribbon spans y from -30 to 28, the top of the lid to the bottom of the box, so it
        // has to be painted after both.
        roundedRectPath(cr, -7, -30, 14, 58, 2);
        fillOutline(cr, Red, 3);
        for (double side : {-1.0, 1.0}) {
            ellipsePath(cr, side * 13, -38, 13, 8);
            fillOutline(cr, Red, 3);
        }
        break;

    case Prop::Box:
        // The front of a cardboard box; the cat sits in it.
        cairo_new_path(cr);
        cairo_move_to(cr, -128, -8);
        cairo_line_to(cr, -150, -46);
        cairo_line_to(cr, -104, -30);
        cairo_close_path(cr);
        fillOutline(cr, Cardboard.darker(0.1), 4);
        cairo_new_path(cr);
        cairo_move_to(cr, 128, -8);
        cairo_line_to(cr, 150, -46);
        cairo_line_to(cr, 104, -30);
        cairo_close_path(cr);
        fillOutline(cr, Cardboard.darker(0.1), 4);
        // The front panel follows the two side flaps and hides their inner corners. It is opaque,
        // so whatever the caller painted behind it disappears from y = -16 down to 74.
        roundedRectPath(cr, -128, -16, 256, 90, 6);
        fillOutline(cr, Cardboard, 5);
        line(cr, -110, 10, 110, 10, Cardboard.darker(0.25), 3);
        line(cr, -40, 30, 40, 30, Cardboard.darker(0.3), 4);
        break;
    case Prop::Lemon:
        ellipsePath(cr, 0, 0, 30, 22);
        fillOutline(cr, Lemon, 4);
        circlePath(cr, 30, -2, 6);
        fillOutline(cr, Lemon, 3);
        at(cr, -22, -20, 1, -30, [&] {
            ellipsePath(cr, 0, 0, 12, 6);
            fillOutline(cr, Leaf, 3);
        });
        ellipsePath(cr, -8, -8, 8, 4);
        fill(cr, White, 0.7);
        break;
    case Prop::Clock:
        for (double side : {-1.0, 1.0}) {
            circlePath(cr, side * 22, -30, 12);
            fillOutline(cr, Red, 3.5);
            line(cr, side * 22, 26, side * 30, 38, Ink, 5);
        }
        // The bells and feet are already in place, so the case overlaps their inner ends, and the
        // face then covers the middle of the case.
        circlePath(cr, 0, 0, 34);
        fillOutline(cr, Red, 4);
        circlePath(cr, 0, 0, 26);
        fillOutline(cr, Paper, 3);
        line(cr, 0, 0, 0, -17, Ink, 4);
        line(cr, 0, 0, 13, 6, Ink, 4);
        for (int i = 0; i < 3; ++i)
            line(cr, 42 + i * 3, -30 + i * 22, 54 + i * 3, -34 + i * 22, Ink, 3.5, 0.7);
        break;
    case Prop::Scale:
        line(cr, 0, -40, 0, 40, Umber, 6);
        roundedRectPath(cr, -24, 38, 48, 10, 4);
        fillOutline(cr, Umber, 3.5);
        at(cr, 0, -36, 1, -16, [&] {
            line(cr, -56, 0, 56, 0, Umber, 6);
            for (double side : {-1.0, 1.0}) {
                line(cr, side * 52, 0, side * 38, 32, Ink, 2.5);
                line(cr, side * 52, 0, side * 66, 32, Ink, 2.5);
            }
        });
        // Pans hang level from the tilted beam.
        {
            // The beam and cords above are tilted as a group, while the pans are drawn untilted so
            // that they stay level. Their positions repeat the beam's numbers: angle -16, arm 52,
            // height -36 and cord length 32. The right pan lands near (50, -18) and the left near
            // (-50, 10). Changing the tilt or arm in one place means changing it in the other, or
            // the pans come off their cords.
            double a = -16 * M_PI / 180;
            for (double side : {-1.0, 1.0}) {
                double px = side * 52 * std::cos(a), py = -36 + side * 52 * std::sin(a) + 32;
                cairo_new_path(cr);
                cairo_move_to(cr, px - 18, py);
                cairo_curve_to(cr, px - 14, py + 14, px + 14, py + 14, px + 18, py);
                cairo_close_path(cr);
                fillOutline(cr, Gold, 3.5);
            }
        }
        break;
    case Prop::RainCloud:
        for (int i = 0; i < 4; ++i) {
            // Two rows of four slanted drops, 24 apart, with the lower row shifted 10 to the right
            // so that the drops do not line up in columns. The cloud follows and covers anything
            // that reaches into it.
            double dx = -36 + i * 24;
            line(cr, dx, 36, dx - 6, 52, Sky, 5);
            line(cr, dx + 10, 62, dx + 4, 78, Sky, 5);
        }
        cloudPath(cr, 0, 0, 130, 64);
        fillOutline(cr, Storm, 4.5);
        ellipsePath(cr, -20, -8, 26, 8);
        fill(cr, White, 0.25);
        break;
    case Prop::SunPeek:
        at(cr, 46, -20, 0.7, 0, [&] {
            for (int i = 0; i < 8; ++i) {
                double a = i * M_PI / 4;
                line(cr, std::cos(a) * 36, std::sin(a) * 36, std::cos(a) * 50, std::sin(a) * 50, Orange, 6);
            }
            circlePath(cr, 0, 0, 28);
            fillOutline(cr, Gold, 4);
        });
        // The cloud is painted after the sun and hides its lower left part, which makes it seem to
        // peek out.
        cloudPath(cr, -10, 8, 120, 56);
        fillOutline(cr, Paper, 4.5);
        // A little rainbow under the clearing cloud.
        for (int i = 0; i < 3; ++i) {
            const Rgb bands[] = {Red, Gold, Sky};
            cairo_new_path(cr);
            // Three bands share one centre and have radii 70, 62 and 54. A step of 8 with strokes
            // 6 wide leaves gaps of 2 between them. The arc covers 207 to 261 degrees, the upper
            // left part of the circle.
            cairo_arc(cr, -10, 70, 70 - i * 8, M_PI * 1.15, M_PI * 1.45);
            stroke(cr, bands[i], 6);
        }
        break;
    case Prop::Moon:
        cairo_new_path(cr);
        cairo_move_to(cr, 10, -28);
        // Two curves between the same end points make the crescent. The outer one bulges left to
        // about x = -27.5 and the inner one returns by about x = -8, so it is some 19.5 thick in
        // the middle and opens to the right.
        cairo_curve_to(cr, -40, -26, -40, 26, 10, 28);
        cairo_curve_to(cr, -14, 16, -14, -16, 10, -28);
        cairo_close_path(cr);
        fillOutline(cr, {255, 236, 160}, 4);
        sparkle(cr, 36, 16, 8, Paper);
        break;
    case Prop::WatchEye:
        cairo_new_path(cr);
        cairo_move_to(cr, -50, 0);
        cairo_curve_to(cr, -20, -36, 20, -36, 50, 0);
        cairo_curve_to(cr, 20, 36, -20, 36, -50, 0);
        cairo_close_path(cr);
        fillOutline(cr, Paper, 4);
        circlePath(cr, 4, 6, 18);
        fillOutline(cr, {110, 90, 150}, 3);
        circlePath(cr, 4, 8, 8);
        fill(cr, Ink);
        circlePath(cr, 9, 2, 4);
        fill(cr, White);
        for (int i = -2; i <= 2; ++i)
            line(cr, i * 18, -30 + std::abs(i) * 5, i * 22, -44 + std::abs(i) * 6, Ink, 3.5);
        break;
    case Prop::EmptyBowl:
        bowl(cr, false, {140, 170, 220});
        break;
    case Prop::FullBowl:
        bowl(cr, true, {140, 170, 220});
        break;
    case Prop::Horns:
        for (double side : {-1.0, 1.0}) {
            cairo_new_path(cr);
            cairo_move_to(cr, side * 20, 10);
            cairo_curve_to(cr, side * 20, -10, side * 30, -24, side * 40, -30);
            cairo_curve_to(cr, side * 40, -14, side * 44, 0, side * 42, 10);
            cairo_close_path(cr);
            fillOutline(cr, {150, 60, 100}, 4);
        }
        break;
    case Prop::Block:
        roundedRectPath(cr, -70, -40, 140, 60, 8);
        fillOutline(cr, {130, 128, 138}, 5);
        line(cr, -50, -20, -20, -20, White, 4, 0.3);
        circlePath(cr, 40, -6, 5);
        fill(cr, Ink, 0.3);
        circlePath(cr, -30, 6, 3);
        fill(cr, Ink, 0.3);
        for (double side : {-1.0, 1.0})
            line(cr, side * 80, 0, side * 94, 10, Ink, 4, 0.7);
        break;
    case Prop::BrokenHeart:
        for (double side : {-1.0, 1.0}) {
            // The save and restore belong to each half. cairo_clip can only narrow the current
            // clip, so without them the second half would be cut by the first one's region, and
            // the shift and turn would add up.
            cairo_save(cr);
            cairo_translate(cr, side * 5, side * 3);
            cairo_rotate(cr, side * 0.12);
            cairo_new_path(cr);
            // The clip region is a box with a jagged inner edge on the heart's middle line. It
            // reaches 60 outwards and from y = -60 to 32, so a larger heart would be cut off at
            // those limits.
            cairo_move_to(cr, 0, -18);
            cairo_line_to(cr, side * -6, -6);
            cairo_line_to(cr, side * 6, 6);
            cairo_line_to(cr, side * -4, 16);
            cairo_line_to(cr, 0, 32);
            cairo_line_to(cr, side * 60, 32);
            cairo_line_to(cr, side * 60, -60);
            cairo_line_to(cr, 0, -60);
            cairo_close_path(cr);
            cairo_clip(cr);
            // The whole heart is drawn in both passes and the clip keeps one half of it. The
            // halves are moved apart by 5 and turned about 7 degrees in opposite directions.
            heart(cr, 0, 0, 32);
            cairo_restore(cr);
        }
        break;
    case Prop::DroppedIceCream:
        // The ordinary ice cream turned by 100 degrees, so it lies with its scoops to the right.
        // The puddle has the lower scoop's colour and is painted over it as if it were melting; a
        // new scoop colour has to be changed here too.
        at(cr, 0, 0, 1, 100, [&] { iceCream(cr); });
        ellipsePath(cr, 30, 26, 26, 8);
        fill(cr, {250, 190, 200}, 0.9);
        break;
    case Prop::WhiteFlag:
        flag(cr, Paper);
        break;
    case Prop::Yarn:
        circlePath(cr, 0, 0, 30);
        fillOutline(cr, {226, 110, 140}, 4);
        for (int i = 0; i < 4; ++i) {
            cairo_new_path(cr);
            cairo_arc(cr, -30 + i * 18, -10 + i * 6, 30, -0.6, 0.9);
            stroke(cr, {180, 70, 100}, 3);
        }
        cairo_new_path(cr);
        // The loose thread starts at (24, 18), exactly 30 from the centre and so on the edge of
        // the ball.
        cairo_move_to(cr, 24, 18);
        cairo_curve_to(cr, 60, 40, 10, 60, 50, 80);
        cairo_curve_to(cr, 80, 90, 30, 110, 70, 120);
        stroke(cr, {226, 110, 140}, 4);
        break;
    case Prop::Balloon:
        balloon(cr, Red, false);
        break;
    case Prop::PoppedBalloon:
        balloon(cr, Red, true);
        break;
    case Prop::Blanket:
        // A blanket the cat hides behind, pulled up to its eyes.
        cairo_new_path(cr);
        cairo_move_to(cr, -150, 90);
        cairo_curve_to(cr, -150, 20, -130, -10, -100, -20);
        cairo_curve_to(cr, -40, -10, 40, -30, 110, -14);
        cairo_curve_to(cr, 140, -4, 150, 40, 150, 90);
        cairo_close_path(cr);
        fillOutline(cr, {150, 176, 210}, 5);
        for (int i = -2; i <= 2; ++i) {
            circlePath(cr, i * 50, 30 + std::abs(i) * 4, 7);
            fill(cr, White, 0.6);
        }
        break;
    case Prop::Books:
        // Stacked from the bottom up, each book 24 above the last, which equals their height. The
        // tilts alternate in sign and grow from 3 to 6 degrees, which makes the pile look
        // unsteady. Later books overlap the ones below them.
        at(cr, 0, 28, 1, 3, [&] { book(cr, 120, 24, Sea); });
        at(cr, 4, 4, 1, -4, [&] { book(cr, 110, 24, Red); });
        at(cr, -4, -20, 1, 5, [&] { book(cr, 116, 24, Leaf); });
        at(cr, 6, -44, 1, -6, [&] { book(cr, 100, 24, Gold); });
        break;
    case Prop::Cup:
        roundedRectPath(cr, -22, -20, 44, 44, 10);
        fillOutline(cr, Paper, 4);
        cairo_new_path(cr);
        // Half a circle open to the left: its ends at (24, -9) and (24, 13) meet the cup's right
        // side at x = 22.
        cairo_arc(cr, 24, 2, 11, -M_PI / 2, M_PI / 2);
        stroke(cr, Ink, 4);
        heart(cr, 0, 2, 9, Pink, 2.5);
        for (int i = -1; i <= 1; i += 2) {
            cairo_new_path(cr);
            cairo_move_to(cr, i * 8, -28);
            cairo_curve_to(cr, i * 8 - 8, -36, i * 8 + 8, -42, i * 8, -52);
            stroke(cr, White, 4, 0.9);
        }
        break;
    case Prop::Puddle:
        ellipsePath(cr, 0, 0, 70, 12);
        fill(cr, Sky, 0.6);
        break;

    case Prop::SmallHeart:
        heart(cr, 0, 0, 15, Pink);
        break;
    case Prop::Bandage:
        at(cr, 0, 0, 1, -30, [&] {
            roundedRectPath(cr, -28, -10, 56, 20, 10);
            fillOutline(cr, {250, 214, 170}, 3.5);
            roundedRectPath(cr, -10, -8, 20, 16, 3);
            fill(cr, {236, 190, 150});
            for (int i = 0; i < 4; ++i) {
                // The remainder picks the column and the integer division the row, so the four
                // holes form a square: i = 0 is at (-5, -4) and i = 3 at (5, 4).
                circlePath(cr, -5 + (i % 2) * 10, -4 + (i / 2) * 8, 1.5);
                fill(cr, Umber, 0.6);
            }
        });
        break;
    case Prop::Quilt: {
        // A soft plaid blanket over the lap, wavy at the top; the paws rest on it.
        auto shape = [&] {
            cairo_new_path(cr);
            cairo_move_to(cr, -116, 94);
            cairo_curve_to(cr, -124, 70, -118, 46, -104, 38);
            cairo_curve_to(cr, -80, 26, -62, 50, -36, 40);
            cairo_curve_to(cr, -12, 30, 10, 52, 36, 40);
            cairo_curve_to(cr, 62, 28, 82, 50, 104, 38);
            cairo_curve_to(cr, 118, 46, 124, 70, 116, 94);
            cairo_close_path(cr);
        };
        shape();
        setColour(cr, {246, 184, 178});
        cairo_fill(cr);
        cairo_save(cr);
        shape();
        // Cuts the plaid off at the blanket's edge, as the stripes are longer than the shape is
        // wide. The clip is lifted again before the last stroke, since otherwise just the inner
        // half of the outline would show.
        cairo_clip(cr);
        for (int i = -6; i <= 6; ++i)
            line(cr, i * 22, 20, i * 22, 100, Paper, 5, 0.55);
        for (int i = 0; i < 4; ++i)
            line(cr, -130, 46 + i * 16, 130, 46 + i * 16, Paper, 4, 0.45);
        cairo_restore(cr);
        shape();
        stroke(cr, Ink, 4.5);
        break;
    }
    case Prop::Scarf:
        cairo_new_path(cr);
        cairo_move_to(cr, -90, -6);
        cairo_curve_to(cr, -40, 20, 40, 20, 90, -6);
        cairo_line_to(cr, 92, 16);
        cairo_curve_to(cr, 40, 42, -40, 42, -92, 16);
        cairo_close_path(cr);
        fillOutline(cr, {232, 104, 96}, 4.5);
        roundedRectPath(cr, 36, 20, 26, 58, 8);
        fillOutline(cr, {232, 104, 96}, 4.5);
        for (int i = 0; i < 3; ++i)
            line(cr, 40 + i * 9, 78, 40 + i * 9, 88, {232, 104, 96}, 4);
        line(cr, -60, 14, 60, 14, Paper, 4, 0.7);
        break;
    }
    // Undoes the move, the scale and settings such as the fill rule in puff, so the caller gets
    // its graphics state back. The current path is not part of what cairo saves, so callers should
    // start their own with cairo_new_path.
    cairo_restore(cr);
}

} // namespace purrnal::art
