#pragma once

#include "platform/art/TextPainter.h"

#include <cairo.h>

#include <functional>
#include <string_view>

// The small drawing vocabulary every picture of the catalogue is made of: the palette, outlines, rounded
// shapes and text. Everything takes the cairo context it draws on; nothing here keeps state.
namespace purrnal::art {

/// An RGB colour, channels 0..255 as the palettes are written.
struct Rgb {
    double r = 0, g = 0, b = 0;
    /// This colour mixed with `other`; t = 0 keeps it, 1 gives `other`.
    Rgb mix(Rgb other, double t) const {
        return {r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t};
    }
    Rgb lighter(double t) const { return mix({255, 255, 255}, t); }
    Rgb darker(double t) const { return mix({47, 28, 32}, t); }
};

// The interface's own colours, darkest to lightest, and the accents drawn with them.
inline constexpr Rgb Ink{47, 28, 32};
inline constexpr Rgb Umber{104, 68, 41};
inline constexpr Rgb Bark{142, 104, 67};
inline constexpr Rgb Tan{185, 144, 96};
inline constexpr Rgb Sand{215, 172, 117};
inline constexpr Rgb Butter{252, 207, 142};
inline constexpr Rgb Cream{255, 243, 222};
inline constexpr Rgb Paper{255, 251, 244};
inline constexpr Rgb Blush{246, 150, 140};
inline constexpr Rgb Pink{240, 120, 136};
inline constexpr Rgb Red{219, 72, 58};
inline constexpr Rgb Vermilion{238, 98, 58};
inline constexpr Rgb Orange{243, 150, 64};
inline constexpr Rgb Gold{247, 196, 72};
inline constexpr Rgb Leaf{126, 178, 92};
inline constexpr Rgb Pine{66, 130, 84};
inline constexpr Rgb Sky{128, 186, 226};
inline constexpr Rgb Sea{70, 140, 196};
inline constexpr Rgb Night{62, 70, 120};
inline constexpr Rgb Lilac{184, 160, 214};
inline constexpr Rgb Stone{150, 146, 150};
inline constexpr Rgb Snow{236, 244, 252};
inline constexpr Rgb HeartRed{236, 84, 104};

/// The user-space line width of the outlines at the current scale; pictures set it once.
inline constexpr double Outline = 5;

/// Makes `c` the source colour of `cr`.
void setColour(cairo_t* cr, Rgb c, double alpha = 1);
/// Fills the current path with `fill` and outlines it with Ink at `width`; the path is consumed.
void fillOutline(cairo_t* cr, Rgb fill, double width = Outline);
/// Fills the current path; the path is consumed.
void fill(cairo_t* cr, Rgb c, double alpha = 1);
/// Strokes the current path with round caps and joins; the path is consumed.
void stroke(cairo_t* cr, Rgb c, double width, double alpha = 1);

/// Adds an ellipse to the current path (nothing when a radius is not positive).
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
/// Adds a circle to the current path.
void circlePath(cairo_t* cr, double cx, double cy, double r);
/// Adds a rectangle with corners of radius r (at most half a side) to the current path.
void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
/// A heart whose centre is (cx, cy) and whose width is 2 × r.
void heartPath(cairo_t* cr, double cx, double cy, double r);
/// A five-pointed star; `inner` is the inner radius as a fraction of r.
void starPath(cairo_t* cr, double cx, double cy, double r, double inner = 0.45, double rotation = 0);
/// A four-pointed sparkle.
void sparklePath(cairo_t* cr, double cx, double cy, double r);
/// A soft cloud made of bumps, `w` wide and `h` high, centred on (cx, cy).
void cloudPath(cairo_t* cr, double cx, double cy, double w, double h);
/// A tear or water drop pointing up, `r` wide at its round end.
void dropPath(cairo_t* cr, double cx, double cy, double r);

/// A straight stroke from (x0, y0) to (x1, y1) with round caps.
void line(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb c, double w, double alpha = 1);
/// A filled, outlined heart with a shine.
void heart(cairo_t* cr, double x, double y, double r, Rgb c = HeartRed, double outline = 3.5);
/// A filled, outlined four-pointed sparkle.
void sparkle(cairo_t* cr, double x, double y, double r, Rgb c = Gold);
/// A filled, outlined drop with a shine.
void drop(cairo_t* cr, double x, double y, double r, Rgb c = Sky);
/// A five-petalled flower head.
void flower(cairo_t* cr, double x, double y, double r, Rgb petal, Rgb middle = Gold);

/// Runs `draw` translated to (x, y), rotated by `degrees` and scaled by `s`, restoring the state after.
void at(cairo_t* cr, double x, double y, double s, double degrees, const std::function<void()>& draw);

/// Where pictures get their text from; the catalogue makes its painter on the first call.
using TextSource = std::function<TextPainter&()>;

/// Everything one picture's drawing needs: the context (already scaled so the picture spans width ×
/// height user units) and the text painter. Lives for the one drawing.
struct ArtContext {
    cairo_t* cr;
    double width;
    double height;
    TextSource text;
};

/// One line of text centred on (cx, cy) in Ink with a white-cream outline, shrunk to `maxWidth`.
void label(ArtContext& art, std::string_view text, double cx, double cy, double size, Rgb colour = Ink,
           double maxWidth = 0, double outline = 0, Rgb outlineColour = Paper);

} // namespace purrnal::art
