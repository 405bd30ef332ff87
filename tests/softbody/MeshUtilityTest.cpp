/*
 * Pins down the geometry helpers behind the soft bodies' meshes, using small inputs whose results
 * can be worked out by hand. The fixture supplies a world node to build under and one comparison
 * routine that reads the finished mesh back from the node's renderer. Vertices, uvs and triangle
 * indices are compared together, since the indices only mean something against that vertex order.
 * The last two tests pass plain values to functions and need no scene.
 */
#include "softbody/MeshUtility.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

using namespace purrnal;
using Quillfen::MeshUtility;

namespace {

constexpr float kTolerance = 1e-5f;

void expectNear(Vec3 actual, Vec3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}

void expectNear(Vec2 actual, Vec2 expected, const std::string& what, float tolerance = kTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

// The expected contents of one mesh. Vertices and uvs run in parallel, and the triangles index
// into both, three entries to a triangle.
struct MeshCase {
    const char* name;
    std::vector<Vec3> vertices;
    std::vector<Vec2> uvs;
    std::vector<int> triangles;
};

class MeshBuilders : public ::testing::Test {
protected:
    Scene scene{"meshes"};
    Node& world = scene.createRoot("World", Space::World);

    // The ASSERT lines return from this helper only, which keeps the loop inside both arrays. The
    // calling test carries on with its next mesh.
    void expectMesh(const Node& node, const MeshCase& expected) {
        const MeshRenderer* mesh = node.get<MeshRenderer>();
        ASSERT_NE(mesh, nullptr) << expected.name;
        EXPECT_EQ(node.worldPosition(), (Vec3{0, 0, 0})) << expected.name;
        ASSERT_EQ(mesh->vertices.size(), expected.vertices.size()) << expected.name;
        ASSERT_EQ(mesh->uvs.size(), expected.uvs.size()) << expected.name;
        for (size_t i = 0; i < expected.vertices.size(); ++i) {
            expectNear(mesh->vertices[i], expected.vertices[i],
                       std::string(expected.name) + " vertex " + std::to_string(i));
            // The looser tolerance suits uvs written to four digits: 0.1464 stands for 0.146447,
            // which is already further off than 1e-5.
            expectNear(mesh->uvs[i], expected.uvs[i], std::string(expected.name) + " uv " + std::to_string(i),
                       1e-4f);
        }
        EXPECT_EQ(mesh->triangles, expected.triangles) << expected.name;
    }
};

} // namespace

TEST_F(MeshBuilders, TheWorkedExamplesGiveTheirVerticesUvsAndClockwiseTriangles) {
    PictureInfo cat = PictureInfo::make("po-1", 90, 60);
    // Starting from -1 shows that the call writes both counts. The plane is built ahead of the
    // table for that reason.
    int xCount = -1;
    int yCount = -1;
    Node& plane = MeshUtility::CreateTilePlane(world, cat, 30, xCount, yCount);
    EXPECT_EQ(xCount, 3);
    EXPECT_EQ(yCount, 2);

    std::vector<Node*> points;
    for (Vec3 p : {Vec3{0, 0, 0}, Vec3{2, 0, 0}, Vec3{1, 3, 0}}) {
        Node& n = world.addChild("point");
        n.setLocalPosition(p);
        points.push_back(&n);
    }

    struct Built {
        Node& node;
        MeshCase expected;
    };
    // The plane's columns are 0.3 apart from -0.45, and u is column / 3, so the last column has u
    // = 2/3 rather than 1. Its 2 x 1 squares between nodes give four triangles. The fan's centre
    // is the average of its points, (0 + 2 + 1) / 3 = 1 in x and likewise in y. Each outer uv lies
    // 0.5 from the middle in the point's direction, whatever its distance: (0, 0) is down and to
    // the left, so it gets 0.5 - 0.5 / √2 = 0.1464 twice.
    const Built cases[] = {
        {MeshUtility::CreateCircle(world, cat, 4, 1),
         {"disc of four",
          {{0, 0, 0}, {-1, 0, 0}, {0, -1, 0}, {1, 0, 0}, {0, 1, 0}},
          {{0.5f, 0.5f}, {0, 0.5f}, {0.5f, 0}, {1, 0.5f}, {0.5f, 1}},
          {1, 0, 2, 2, 0, 3, 3, 0, 4, 4, 0, 1}}},
        {MeshUtility::CreateCircle(world, cat, 0, 1), {"disc of none", {{0, 0, 0}}, {{0.5f, 0.5f}}, {}}},
        {plane,
         {"tile plane 90 x 60 at 30",
          {{-0.45f, -0.3f, 0},
           {-0.15f, -0.3f, 0},
           {0.15f, -0.3f, 0},
           {-0.45f, 0, 0},
           {-0.15f, 0, 0},
           {0.15f, 0, 0}},
          {{0, 0}, {1.f / 3, 0}, {2.f / 3, 0}, {0, 0.5f}, {1.f / 3, 0.5f}, {2.f / 3, 0.5f}},
          {0, 3, 1, 3, 4, 1, 1, 4, 2, 4, 5, 2}}},
        {MeshUtility::CreateMeshByTransforms(world, cat, points),
         {"fan through three points",
          {{1, 1, 0}, {0, 0, 0}, {2, 0, 0}, {1, 3, 0}},
          {{0.5f, 0.5f}, {0.1464f, 0.1464f}, {0.8536f, 0.1464f}, {0.5f, 1}},
          {1, 0, 2, 2, 0, 3, 3, 0, 1}}},
    };
    for (const Built& c : cases)
        expectMesh(c.node, c.expected);
}

TEST_F(MeshBuilders, APictureSmallerThanACellOrOneCellWideGivesNoTriangles) {
    struct Case {
        int width, height;
        int xCount, yCount;
        size_t vertices;
    };
    // Counts are whole cells, 90 / 30 = 3 and 29 / 30 = 0, and a zero on one side makes both
    // counts zero. A single row or column keeps its vertices but has no square to fill.
    for (Case c :
         {Case{20, 60, 0, 0, 0}, Case{90, 29, 0, 0, 0}, Case{90, 30, 3, 1, 3}, Case{30, 90, 1, 3, 3}}) {
        int x = -1;
        int y = -1;
        Node& plane =
            MeshUtility::CreateTilePlane(world, PictureInfo::make("t", c.width, c.height), 30, x, y);
        EXPECT_EQ(x, c.xCount) << c.width << "x" << c.height;
        EXPECT_EQ(y, c.yCount) << c.width << "x" << c.height;
        EXPECT_EQ(plane.get<MeshRenderer>()->vertices.size(), c.vertices) << c.width << "x" << c.height;
        EXPECT_TRUE(plane.get<MeshRenderer>()->triangles.empty()) << c.width << "x" << c.height;
    }
}

TEST(MeshGeometry, RotateDropsZAndSquareUvsPushPointsOntoTheBorder) {
    expectNear(MeshUtility::Rotate({1, 0, 5}, 90), {0, 1, 0}, "rotate");
    struct Case {
        Vec2 in, out;
    };
    // (-0.2, -0.2) is scaled by 2.5 to (-0.5, -0.5), and the shift of 0.5 then lands it on (0, 0).
    // With x at 0 the point is only shifted, from (0, 0.3) to (0.5, 0.8).
    for (Case c : {Case{{0.5f, 0.25f}, {1, 0.75f}}, Case{{0.25f, 0.5f}, {0.75f, 1}},
                   Case{{0, 0.3f}, {0.5f, 0.8f}}, Case{{-0.2f, -0.2f}, {0, 0}}}) {
        expectNear(MeshUtility::CalculateUVFormSquareToCircle(c.in), c.out,
                   "uv of (" + std::to_string(c.in.x) + ", " + std::to_string(c.in.y) + ")");
    }
}

TEST(MeshGeometry, ScreenPointsMapIntoTheOrthographicWorldAroundTheIntegerHalves) {
    struct Case {
        Vec2 screen;
        Vec2 size;
        Vec3 world;
    };
    const Vec3 camera{0, 0, -10};
    // With half-height 5 on 1920 pixels a unit is 192 pixels, so the corner is at 540 / 192 =
    // 2.8125 and 960 / 192 = 5, with y growing upwards. The result takes the camera's z. On a
    // width of 1081 the half is 540, not 540.5, so pixel 540 still maps to exactly 0.
    for (Case c :
         {Case{{540, 960}, {1080, 1920}, {0, 0, -10}}, Case{{1080, 1920}, {1080, 1920}, {2.8125f, 5, -10}},
          Case{{0, 0}, {1080, 1920}, {-2.8125f, -5, -10}}, Case{{540, 960}, {1081, 1920}, {0, 0, -10}}}) {
        expectNear(Quillfen::orthographicScreenToWorld(c.screen, c.size, 5, camera), c.world,
                   "screen (" + std::to_string(c.screen.x) + ", " + std::to_string(c.screen.y) + ") on " +
                       std::to_string(c.size.x));
    }
}
