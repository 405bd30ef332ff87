#pragma once

#include "platform/art/Picture.h"
#include "platform/scene/Vector.h"

#include <string>
#include <vector>

namespace purrnal {
class Node;
class MeshRenderer;
} // namespace purrnal

namespace Quillfen {

/// The mesh builders of the soft-body toolkit. Each builder adds a new child under `parent` (a node of
/// the World) at world position (0, 0, 0), carrying a MeshRenderer textured with the picture; the tree
/// owns the node. Every triangle is clockwise seen with x right and y up; UVs run from (0, 0) at the
/// picture's lower left to (1, 1) at its upper right.
class MeshUtility {
public:
    /// An empty mesh object: a MeshRenderer of `color`, textured with `picture` (empty: untextured).
    static purrnal::Node& CreateMeshObject(purrnal::Node& parent, const std::string& picture,
                                           purrnal::Color color);
    /// A disc fan: vertex 0 the centre, then `count` rim vertices counter-clockwise from one step past
    /// the top, the last one on the top. `count` 0 gives the centre alone.
    static purrnal::Node& CreateCircle(purrnal::Node& parent, const purrnal::PictureInfo& texture2D,
                                       int count, float radius);
    /// A fan around the mean of the nodes' current world positions, through those positions in order.
    /// A snapshot: it does not follow the nodes. An empty list gives an empty mesh.
    static purrnal::Node& CreateMeshByTransforms(purrnal::Node& parent, const purrnal::PictureInfo& texture2D,
                                                 const std::vector<purrnal::Node*>& cupList);
    /// A grid of xCount × yCount vertices, `pixelPerUnit` texture pixels (pixelPerUnit / 100 world units)
    /// apart, bottom row first; writes the counts (0 when the picture is smaller than one cell).
    static purrnal::Node& CreateTilePlane(purrnal::Node& parent, const purrnal::PictureInfo& texture2D,
                                          int pixelPerUnit, int& xCount, int& yCount);
    /// `relativePosition` turned counter-clockwise about the origin by `degree`; z becomes 0.
    static purrnal::Vec3 Rotate(purrnal::Vec3 relativePosition, float degree);
    /// A point of the circle of diameter 1 around the origin pushed out along its ray onto the unit
    /// square's border, then shifted into UV space.
    static purrnal::Vec2 CalculateUVFormSquareToCircle(purrnal::Vec2 circlePoint);

    /// The three lists of a disc fan, as CreateCircle makes them (for callers that keep their own mesh).
    static void circleLists(int count, float radius, purrnal::MeshRenderer& mesh);
};

/// The world point under a screen point (pixels, origin at the lower left) for an orthographic camera
/// of half-height `halfHeight` at `cameraPosition` looking along +z: the screen's integer halves are its
/// centre, and the result keeps the camera's z.
purrnal::Vec3 orthographicScreenToWorld(purrnal::Vec2 screenPoint, purrnal::Vec2 screenSize, float halfHeight,
                                        purrnal::Vec3 cameraPosition);

/// (x, y) normalised to length 1, or zero for a zero vector.
purrnal::Vec2 normalised(purrnal::Vec2 v);
/// (x, y, z) normalised to length 1, or zero for a zero vector.
purrnal::Vec3 normalised(purrnal::Vec3 v);

} // namespace Quillfen
