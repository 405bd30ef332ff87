/*
 * Builds meshes as child nodes: discs, fans through given nodes, and vertex grids cut from a
 * picture's size. The disc, fan and grid builders get their node and renderer through
 * texturedMesh, which relies on CreateMeshObject, and then fill the vertex, UV and triangle lists.
 * Both fan shapes keep the centre at vertex 0 and take rim UVs from uvOnDisc. The remaining
 * functions are pure vector and coordinate arithmetic.
 */
#include "softbody/MeshUtility.h"

#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Node.h"

#include <cmath>

namespace Quillfen {

using purrnal::Color;
using purrnal::MeshRenderer;
using purrnal::Node;
using purrnal::PictureInfo;
using purrnal::Vec2;
using purrnal::Vec3;

namespace {

// Only the direction of the offset counts, not its length: (0, 2, 0) gives (0.5, 1), the top of
// the picture. A zero offset gives the middle, (0.5, 0.5).
Vec2 uvOnDisc(Vec3 offset) {
    Vec3 n = normalised(offset);
    return {n.x * 0.5f + 0.5f, n.y * 0.5f + 0.5f};
}

MeshRenderer& texturedMesh(Node& parent, const PictureInfo& texture2D, const char* name) {
    Node& node = MeshUtility::CreateMeshObject(parent, texture2D.name, Color{1, 1, 1, 1});
    node.setName(name);
    // The pointer can be dereferenced unchecked because CreateMeshObject has just added the
    // renderer.
    return *node.get<MeshRenderer>();
}

} // namespace

Vec2 normalised(Vec2 v) {
    float length = v.length();
    // The test keeps a zero vector from being divided by its own length.
    return length > 0 ? Vec2{v.x / length, v.y / length} : Vec2{};
}

Vec3 normalised(Vec3 v) {
    float length = v.length();
    return length > 0 ? Vec3{v.x / length, v.y / length, v.z / length} : Vec3{};
}

Node& MeshUtility::CreateMeshObject(Node& parent, const std::string& picture, Color color) {
    Node& node = parent.addChild("Mesh");
    // CreateMeshByTransforms stores world positions directly as vertices, so the object has to sit
    // at the world origin for them to match.
    node.setWorldPosition({0, 0, 0});
    MeshRenderer& mesh = node.add<MeshRenderer>();
    mesh.picture = picture;
    mesh.color = color;
    return node;
}

// Turns one point step by step from the top, each rim vertex being derived from the one before.
// With `count` 4 and radius 1 the rim is about (-1, 0), (0, -1), (1, 0), (0, 1). A `count` of 0
// skips the loop, and with it the division by `count`.
void MeshUtility::circleLists(int count, float radius, MeshRenderer& mesh) {
    mesh.vertices.assign(1, Vec3{});
    mesh.uvs.assign(1, Vec2{0.5f, 0.5f});
    mesh.triangles.clear();
    Vec3 p{0, radius, 0};
    for (int i = 1; i <= count; ++i) {
        p = Rotate(p, 360.f / static_cast<float>(count));
        mesh.vertices.push_back(p);
        mesh.uvs.push_back(uvOnDisc(p));
        // Rim vertex, centre, next rim vertex; the last triangle wraps to vertex 1. For `count` 4:
        // (1, 0, 2), (2, 0, 3), (3, 0, 4), (4, 0, 1).
        mesh.triangles.insert(mesh.triangles.end(), {i, 0, i == count ? 1 : i + 1});
    }
}

Node& MeshUtility::CreateCircle(Node& parent, const PictureInfo& texture2D, int count, float radius) {
    MeshRenderer& mesh = texturedMesh(parent, texture2D, "Circle");
    circleLists(count, radius, mesh);
    return mesh.node();
}

Node& MeshUtility::CreateMeshByTransforms(Node& parent, const PictureInfo& texture2D,
                                          const std::vector<Node*>& cupList) {
    MeshRenderer& mesh = texturedMesh(parent, texture2D, "Fan");
    // Leaves before the division by the list's size below.
    if (cupList.empty())
        return mesh.node();
    Vec3 sum;
    for (const Node* node : cupList)
        sum = sum + node->worldPosition();
    Vec3 centre = sum * (1.f / static_cast<float>(cupList.size()));
    mesh.vertices.push_back(centre);
    mesh.uvs.push_back({0.5f, 0.5f});
    int n = static_cast<int>(cupList.size());
    for (int k = 0; k < n; ++k) {
        Vec3 p = cupList[static_cast<size_t>(k)]->worldPosition();
        mesh.vertices.push_back(p);
        mesh.uvs.push_back(uvOnDisc(p - centre));
        // Node k is vertex k + 1, since the centre holds vertex 0. The triangles are clockwise
        // when the nodes run counter-clockwise around the centre.
        mesh.triangles.insert(mesh.triangles.end(), {k + 1, 0, k == n - 1 ? 1 : k + 2});
    }
    return mesh.node();
}

Node& MeshUtility::CreateTilePlane(Node& parent, const PictureInfo& texture2D, int pixelPerUnit, int& xCount,
                                   int& yCount) {
    MeshRenderer& mesh = texturedMesh(parent, texture2D, "TilePlane");
    // Integer division drops a partial cell: 250 pixels at 100 per cell count as 2.
    xCount = pixelPerUnit > 0 ? texture2D.width / pixelPerUnit : 0;
    yCount = pixelPerUnit > 0 ? texture2D.height / pixelPerUnit : 0;
    // If either side is too short, both counts become 0, so the caller never sees a half-empty
    // grid.
    if (xCount <= 0 || yCount <= 0) {
        xCount = yCount = 0;
        return mesh.node();
    }
    float g = static_cast<float>(pixelPerUnit) / 100.f;
    float du = static_cast<float>(pixelPerUnit) / static_cast<float>(texture2D.width);
    float dv = static_cast<float>(pixelPerUnit) / static_cast<float>(texture2D.height);
    size_t total = static_cast<size_t>(xCount) * static_cast<size_t>(yCount);
    mesh.vertices.reserve(total);
    mesh.uvs.reserve(total);
    for (int i = 0; i < yCount; ++i) {
        for (int j = 0; j < xCount; ++j) {
            float fj = static_cast<float>(j);
            float fi = static_cast<float>(i);
            // With 50 pixels per cell and a picture 200 wide, g is 0.5 and xCount 4: x runs -1,
            // -0.5, 0, 0.5 while u runs 0, 0.25, 0.5, 0.75.
            mesh.vertices.push_back({g * fj - g * (static_cast<float>(xCount) * 0.5f),
                                     g * fi - g * (static_cast<float>(yCount) * 0.5f), 0});
            mesh.uvs.push_back({du * fj, dv * fi});
        }
    }
    mesh.triangles.reserve(static_cast<size_t>((xCount - 1) * (yCount - 1) * 6));
    for (int i = 0; i < yCount - 1; ++i) {
        for (int j = 0; j < xCount - 1; ++j) {
            // Vertex a is the cell's lower left and b the one above it. With xCount 4 the first
            // cell gives (0, 4, 1) and (4, 5, 1). Both loops stop one short because each cell
            // needs a neighbour to the right and above.
            int a = j + i * xCount;
            int b = j + (i + 1) * xCount;
            mesh.triangles.insert(mesh.triangles.end(), {a, b, a + 1, b, b + 1, a + 1});
        }
    }
    return mesh.node();
}

Vec3 MeshUtility::Rotate(Vec3 relativePosition, float degree) {
    float r = (degree / 180.f) * 3.1415927f;
    float c = std::cos(r);
    float s = std::sin(r);
    return {relativePosition.x * c - relativePosition.y * s, relativePosition.x * s + relativePosition.y * c,
            0};
}

Vec2 MeshUtility::CalculateUVFormSquareToCircle(Vec2 circlePoint) {
    float x = circlePoint.x;
    float y = circlePoint.y;
    // The larger coordinate is stretched to 0.5 and the other keeps its ratio: (0.3, 0.4) becomes
    // (0.375, 0.5), then UV (0.875, 1). A point on an axis skips the division; on the circle it
    // already touches the border.
    if (x != 0 && y != 0) {
        if (std::abs(x / y) > 1) {
            float a = x > 0 ? 0.5f : -0.5f;
            y = (y / x) * a;
            x = a;
        } else {
            float a = y > 0 ? 0.5f : -0.5f;
            x = (x / y) * a;
            y = a;
        }
    }
    return {x + 0.5f, y + 0.5f};
}

Vec3 orthographicScreenToWorld(Vec2 screenPoint, Vec2 screenSize, float halfHeight, Vec3 cameraPosition) {
    int width = static_cast<int>(screenSize.x);
    int height = static_cast<int>(screenSize.y);
    if (height <= 0)
        return cameraPosition;
    // World units per pixel, used for both axes. With halfHeight 5 and a 1000 × 1000 screen it is
    // 0.01, so point (700, 600) lies 2 right of and 1 above the camera.
    float k = (halfHeight + halfHeight) / static_cast<float>(height);
    float v = (screenPoint.y - static_cast<float>(height / 2)) * k;
    float h = (screenPoint.x - static_cast<float>(width / 2)) * k;
    return {cameraPosition.x + h, cameraPosition.y + v, cameraPosition.z};
}

} // namespace Quillfen
