#pragma once

#include "platform/scene/NodeRef.h"
#include "platform/scene/Vector.h"

#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace Quillfen {

/// One mesh triangle as its three vertex indices, in mesh order.
using TriangleCorners = std::array<int, 3>;

/// The z of normalise(p2 − p0) × normalise(p1 − p0): above 0 while a triangle of the plane (clockwise)
/// stands upright; 0 or below (or not a number) once it has folded over or collapsed.
float foldZ(purrnal::Vec3 p0, purrnal::Vec3 p1, purrnal::Vec3 p2);

/// For every vertex, the triangles that have it as a corner, in the triangle list's order.
std::vector<std::vector<TriangleCorners>> trianglesByVertex(const std::vector<int>& triangles,
                                                            size_t vertexCount);

/// A key of a node for the node-to-record maps: its handle's slot and generation.
using NodeKey = std::pair<uint32_t, uint32_t>;
inline NodeKey keyOf(const purrnal::NodeRef& ref) {
    return {ref.index(), ref.generation()};
}

} // namespace Quillfen
