/*
 * Supplies the fold test and the vertex-to-triangle table that let a drag check just the triangles
 * around a moved node.
 */
#include "softbody/SpringMeshFolds.h"

#include "softbody/MeshUtility.h"

namespace Quillfen {

using purrnal::Vec3;

float foldZ(Vec3 p0, Vec3 p1, Vec3 p2) {
    // Unit edges make the result independent of triangle size. For p0 (0,0), p1 (0,1), p2 (1,0) it
    // is 1 × 1 − 0 × 0 = 1; swapping p1 and p2 gives −1.
    Vec3 a = normalised(p2 - p0);
    Vec3 b = normalised(p1 - p0);
    return a.x * b.y - a.y * b.x;
}

std::vector<std::vector<TriangleCorners>> trianglesByVertex(const std::vector<int>& triangles,
                                                            size_t vertexCount) {
    std::vector<std::vector<TriangleCorners>> connects(vertexCount);
    // One or two indices left over at the end form no triangle and are ignored.
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        TriangleCorners corners{triangles[t], triangles[t + 1], triangles[t + 2]};
        for (int c : corners) {
            if (c >= 0 && static_cast<size_t>(c) < vertexCount)
                connects[static_cast<size_t>(c)].push_back(corners);
        }
    }
    return connects;
}

} // namespace Quillfen
