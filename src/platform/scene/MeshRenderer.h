#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Vector.h"

#include <string>
#include <vector>

namespace purrnal {

/// A textured triangle mesh drawn at its node: plain data that its producer (a jelly body, a mesh
/// builder) rewrites and the renderer reads each frame. Triangles are clockwise as seen with x right and
/// y up; UVs run from (0, 0) at the picture's lower left to (1, 1) at its upper right.
class MeshRenderer : public Cloneable<MeshRenderer> {
public:
    std::vector<Vec3> vertices; ///< in the node's local space
    std::vector<Vec2> uvs;      ///< one per vertex
    std::vector<int> triangles; ///< three vertex indices a triangle
    std::string picture;        ///< a picture name of the catalogue; empty draws untextured
    Color color;                ///< the material colour, multiplied with the picture
    int sortingOrder = 0;       ///< higher draws later (on top)
    bool visible = true;
};

} // namespace purrnal
