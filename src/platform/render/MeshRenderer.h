#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Vector.h"

#include <string>
#include <vector>

namespace purrnal {

/// A textured triangle mesh in its node's local space. Triangles are clockwise seen with x right and y
/// up; UV (0, 0) is the lower left of the picture.
class MeshRenderer : public Cloneable<MeshRenderer> {
public:
    std::vector<Vec3> vertices;
    std::vector<Vec2> uvs;
    std::vector<int> triangles;
    std::string picture;
    Color color;
    int sortingOrder = 0;
    bool visible = true;
};

} // namespace purrnal
