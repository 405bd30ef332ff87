#pragma once

#include "platform/scene/Vector.h"

#include <optional>
#include <string>

namespace purrnal {

class Node;
class PictureCatalogue;

/// Draws the year view's small rounded shapes (the day squares and the festival marks) as
/// pictures made at exactly their size on the screen: a software renderer then copies each in one blit
/// instead of rasterising a rounded box through textured triangles, which made the grid of 366 squares and
/// its marks cost more than a whole frame of the home screen. The pictures are the catalogue's, one per
/// size and look, added on first use.
class YearTile {
public:
    /// Reads how many canvas units a screen pixel spans from `canvasNode`'s root and the screen; empty when
    /// the scene has no picture catalogue, no screen or no canvas scaler (a bare test scene), and the shapes
    /// are then drawn as rounded boxes.
    static std::optional<YearTile> forCanvas(const Node& canvasNode);

    /// Gives `node` (with a UiRect and an Image) the picture of a rounded square of about `side` canvas units
    /// with corners of `cornerShare` × its side, in `colour`, and a box that the renderer copies pixel for
    /// pixel. The picture is added to the catalogue on first use and kept: one per size the screen needs.
    void shape(Node& node, float side, float cornerShare, Color colour) const;

    /// The same shape drawn as a plain rounded box, where no picture can be made.
    static void roundedBox(Node& node, float side, float cornerShare, Color colour);

private:
    YearTile(PictureCatalogue& catalogue, float unitsPerPixel)
        : m_catalogue(&catalogue), m_unitsPerPixel(unitsPerPixel) {}

    PictureCatalogue* m_catalogue;
    float m_unitsPerPixel;
};

} // namespace purrnal
