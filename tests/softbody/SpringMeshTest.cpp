/*
 * Drives the spring meshes with simulated touches and checks which nodes move, which springs they
 * own and what remains after a release. One scene builder makes the same small grid for whichever
 * mesh type a test names, and the press and move helpers turn world points into harness script
 * lines, so the tests can be written in world units. Grid indices run along the bottom row first:
 * 0 to 2 below, 3 to 5 above. The brush test does without the harness and calls its component
 * directly on nodes placed by hand.
 */
#include "softbody/SpringMesh.h"
#include "input/EasyInput.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SpringJoint2D.h"
#include "platform/render/Camera.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "softbody/SpringMeshB.h"
#include "softbody/SpringMeshC.h"
#include "support/Harness.h"

#include <gtest/gtest.h>

#include <sstream>
#include <type_traits>

using namespace purrnal;
using namespace Quillfen;

namespace {

// The camera of the grid scenes: half-height 5 at the origin, so a world unit is 192 pixels on the
// 1080 × 1920 test screen and the origin is the screen's centre.
constexpr float kPixelsPerUnit = 192;

// World y grows upwards and screen y downwards, hence the minus. The point (0.8, -1.2) becomes
// pixel (693.6, 1190.4).
Vec2 screenOf(Vec2 world) {
    return {540 + world.x * kPixelsPerUnit, 960 - world.y * kPixelsPerUnit};
}

/// A scene with one grid of type T on a 90 × 60 texture at 30 pixels a cell (3 × 2 nodes around the
/// origin), and loose colliders at `extras`.
template <class T> SceneRegistry gridScene(std::vector<Vec2> extras = {}) {
    SceneRegistry registry;
    // Only the spring meshes' nodes carry bodies: the others are moved by the finger alone.
    constexpr bool bodies = std::is_base_of_v<SpringMesh, T> || std::is_base_of_v<SpringMeshA, T>;
    // The builder is stored in the registry and runs after this function has returned, so it holds
    // its own copy of the extras.
    registry.add("Grid", [extras](Scene& scene, Runtime&) {
        Node& world = scene.createRoot("World", Space::World);
        Node& eye = world.addChild("Main Camera");
        eye.setLocalPosition({0, 0, -10});
        eye.add<Camera>().orthographicSize = 5;
        Node& patterns = world.addChild("Patterns");
        // The template stays active itself and is switched off through its parent.
        patterns.setActive(false);
        Node& pattern = patterns.addChild("pattern");
        pattern.add<CircleCollider2D>();
        if (bodies)
            pattern.add<Rigidbody2D>().setGravityScale(0);
        Node& center = world.addChild("center");
        for (size_t i = 0; i < extras.size(); ++i) {
            Node& extra = world.addChild("extra" + std::to_string(i));
            extra.setLocalPosition({extras[i].x, extras[i].y, 0});
            // The small radius keeps a collider's edge close to its centre, so the distances in
            // the pick test are nearly the same to either.
            extra.add<CircleCollider2D>().setRadius(0.05f);
        }
        T& mesh = world.addChild("SpringMesh").add<T>();
        mesh.texture2D = PictureInfo::make("po-3", 90, 60);
        mesh.pixelPerUnit = 30;
        mesh.pattern = pattern.ref();
        mesh.center = center.ref();
        mesh.myCamera = eye.ref();
        scene.createRoot("EasyInput").add<Event::EasyInput>();
    });
    return registry;
}

HarnessOptions grid() {
    HarnessOptions options;
    options.scene = "Grid";
    return options;
}

template <class T> T& meshOf(Harness& h) {
    return *h.node("SpringMesh").get<T>();
}

void press(Harness& h, Vec2 world) {
    Vec2 at = screenOf(world);
    std::ostringstream s;
    s << "press " << at.x << " " << at.y << "\n";
    h.runScript(s.str());
}

void moveTo(Harness& h, Vec2 world) {
    Vec2 at = screenOf(world);
    std::ostringstream s;
    s << "move " << at.x << " " << at.y << "\n";
    h.runScript(s.str());
}

Vec2 at(const NodeRef& node) {
    return node->worldPosition().xy();
}

/// The nodes a node's springs connect to, by grid index, in order.
std::vector<int> springTargets(const std::vector<NodeRef>& nodes, size_t k) {
    // Components are visited in the order the node holds them, so the result shows the order of
    // the springs as well as their targets. A spring tied to a body outside the grid adds no
    // index.
    std::vector<int> targets;
    for (const auto& component : nodes[k]->components()) {
        if (auto* spring = dynamic_cast<SpringJoint2D*>(component.get())) {
            for (size_t j = 0; j < nodes.size(); ++j) {
                if (nodes[j] == spring->connectedBody())
                    targets.push_back(static_cast<int>(j));
            }
        }
    }
    return targets;
}

} // namespace

TEST(SpringMeshes, AThreeByTwoGridHasElevenSpringsAndSpringMeshAFreezesItsTopRow) {
    // Each link belongs to just one of its two nodes. Node 1, for example, has springs up to 4,
    // right to 2, and diagonally to 5 and 3. Node 2 has no right neighbour and keeps only 5 and 4.
    // The top row links to the right, and node 5 owns nothing. That makes 3 + 4 + 2 + 1 + 1 + 0 =
    // 11.
    const std::vector<std::vector<int>> expected = {{3, 1, 4}, {4, 2, 5, 3}, {5, 4}, {4}, {5}, {}};
    Harness plain(grid(), gridScene<SpringMesh>());
    Harness pinned(grid(), gridScene<SpringMeshA>());
    for (Harness* h : {&plain, &pinned}) {
        // Both mesh types are read through their shared base, so one loop body serves the two
        // harnesses.
        SpringMeshCore& mesh = *h->node("SpringMesh").get<SpringMeshCore>();
        ASSERT_EQ(mesh.xCount, 3);
        ASSERT_EQ(mesh.yCount, 2);
        ASSERT_EQ(mesh.jointTrans.size(), 6u);
        bool isA = h == &pinned;
        for (size_t k = 0; k < 6; ++k) {
            EXPECT_EQ(springTargets(mesh.jointTrans, k), expected[k]) << "node " << k;
            EXPECT_EQ(mesh.jointTrans[k]->scale(), (Vec3{0.3f, 0.3f, 0.3f}));
            Freeze frozen = mesh.jointTrans[k]->get<Rigidbody2D>()->constraints();
            // Indices from 3 up are the top row. The condition groups as (isA && k >= 3), so the
            // plain mesh expects no freeze anywhere.
            EXPECT_EQ(frozen, isA && k >= 3 ? Freeze::PositionX | Freeze::PositionY : Freeze::None)
                << "node " << k;
            for (const auto& c : mesh.jointTrans[k]->components()) {
                if (auto* spring = dynamic_cast<SpringJoint2D*>(c.get())) {
                    EXPECT_EQ(spring->frequency(), 3);
                    if (isA) {
                        EXPECT_EQ(spring->dampingRatio(), 0);
                    }
                }
            }
        }
    }
}

TEST(SpringMeshes, TheFingerDragsTheNearestNodeAndTheMeshFollows) {
    Harness h(grid(), gridScene<SpringMeshA>());
    auto& mesh = meshOf<SpringMeshA>(h);
    NodeRef node1 = mesh.jointTrans[1];
    // Node 1 rests at (-0.15, -0.3), about 0.054 from this press. Nodes 2, 4 and 0 are roughly
    // 0.25, 0.28 and 0.35 away, also within picking range, so the choice depends on comparing
    // distances.
    press(h, {-0.1f, -0.28f});
    EXPECT_EQ(mesh.select, node1) << "the node 0.05 away, not its neighbours";
    moveTo(h, {0.8f, -1.2f});
    h.frames(1);
    // Placed under the finger each frame, then pulled back a little by the frame's physics.
    EXPECT_LT((at(node1) - Vec2{0.8f, -1.2f}).length(), 0.3f) << "stretched 1.3 from its rest";
    // The centre node stands at the origin, so the relative vertex can be compared with the world
    // position as it is.
    const auto& vertices = h.node("SpringMesh/meshGo").get<MeshRenderer>()->vertices;
    EXPECT_NEAR(vertices[1].x, at(node1).x, 1e-4f) << "the vertex is the node relative to the centre";
    h.runScript("release\n");
    EXPECT_TRUE(mesh.select.empty());
    // Node 1 is in the bottom row and was free at the start, so this freeze comes from the drag or
    // its release, not from the initial pinning.
    EXPECT_EQ(node1->get<Rigidbody2D>()->constraints(), Freeze::PositionX | Freeze::PositionY)
        << "a node let go of stays pinned";
    Vec2 pinnedAt = at(node1);
    h.wait(1);
    EXPECT_NEAR(at(node1).x, pinnedAt.x, 1e-3f);
    EXPECT_NEAR(at(node1).y, pinnedAt.y, 1e-3f);
}

TEST(SpringMeshes, ATouchPicksTheNearestColliderStrictlyWithinHalfAUnit) {
    // The farther collider is added first, so taking the first one in range would give the wrong
    // node.
    Harness h(grid(), gridScene<SpringMesh>({{2.3f, 2}, {2, 2.2f}, {-2, 2}}));
    auto& mesh = meshOf<SpringMesh>(h);
    press(h, {2, 2});
    EXPECT_EQ(mesh.select, h.node("extra1").ref()) << "0.2 away beats 0.3 away";
    h.runScript("release\n");
    // The press is 0.52 above the third extra's centre but only 0.47 from its edge, as the radius
    // is 0.05. Picking nothing shows that the distance is measured to the centre.
    press(h, {-2, 2.52f});
    EXPECT_TRUE(mesh.select.empty()) << "nothing nearer than 0.5";
    h.runScript("release\n");
}

TEST(SpringMeshB, OnlyTheDraggedNodeMovesUntilATriangleFoldsThenItsCornersArePushed) {
    Harness h(grid(), gridScene<SpringMeshB>());
    auto& mesh = meshOf<SpringMeshB>(h);
    // Positions are copied, because the nodes themselves move during the drag.
    std::vector<Vec2> rest;
    for (const NodeRef& n : mesh.jointTrans)
        rest.push_back(at(n));
    press(h, rest[0]);
    ASSERT_EQ(mesh.select, mesh.jointTrans[0]);
    moveTo(h, rest[0] + Vec2{0.05f, 0});
    EXPECT_NEAR(at(mesh.jointTrans[0]).x, rest[0].x + 0.05f, 1e-3f);
    for (size_t k = 1; k < rest.size(); ++k)
        EXPECT_EQ(at(mesh.jointTrans[k]), rest[k]) << "node " << k << " stays while nothing folds";

    // Far past node 1: the triangle (0, 3, 1) turns over, so nodes 3 and 1 are pushed by the step.
    Vec2 before3 = at(mesh.jointTrans[3]);
    moveTo(h, rest[0] + Vec2{0.95f, 0});
    EXPECT_NEAR(at(mesh.jointTrans[0]).x, rest[0].x + 0.95f, 1e-3f);
    // The push equals the step since the last move, 0.95 - 0.05 = 0.9, and not the whole drag.
    // Node 3 goes from x = -0.45 to 0.45.
    EXPECT_NEAR(at(mesh.jointTrans[3]).x, before3.x + 0.9f, 1e-3f);
    EXPECT_GT(at(mesh.jointTrans[1]).x, rest[1].x + 0.8f);
    h.runScript("release\n");
    // 2147483646 is one below the largest 32-bit int. Going back to 0 there keeps the increment
    // from overflowing.
    EXPECT_EQ(SpringMeshB::nextStamp(2147483646), 0);
    EXPECT_EQ(SpringMeshB::nextStamp(0), 1);
}

TEST(SpringMeshC, TheBrushMovesNodesFromTheirRestAndRefusesAFold) {
    Scene scene("brush");
    Node& world = scene.createRoot("World", Space::World);
    auto& brush = world.addChild("SpringMesh").add<SpringMeshC>();
    auto node = [&](Vec2 p) {
        Node& n = world.addChild("pattern");
        n.setLocalPosition({p.x, p.y, 0});
        // The index is the list's size before the push, so it equals the entry's position. The
        // triangle added below refers to nodes by these positions. The last value is the rest
        // position from which a stroke is measured.
        brush.jointEntities.push_back(
            {n.ref(), {}, static_cast<int>(brush.jointEntities.size()), 0, {p.x, p.y, 0}});
        return n.ref();
    };
    NodeRef near = node({0.5f, 0});
    NodeRef far = node({1.2f, 0});
    NodeRef folding = node({0, 0.3f});
    node({-1.5f, 1.2f});
    node({1.5f, 1.2f});
    // The folding node's triangle reaches to two corners outside the brush: it turns over once the node
    // rises above them.
    brush.jointEntities[2].connects.push_back({2, 3, 4});
    // Setting the selection and the origin by hand stands in for the touch that would begin a
    // stroke.
    brush.select = near;
    brush.originPos = {0, 0};

    brush.brush({0.3f, 0, 0});
    // The node is 0.5 from the brush's origin and takes half of the 0.3 step: 0.5 + 0.15 = 0.65.
    EXPECT_NEAR(at(near).x, 0.65f, 1e-5f);
    EXPECT_EQ(at(far), (Vec2{1.2f, 0})) << "outside the brush";
    brush.brush({-0.3f, 0, 0});
    // Measured from the rest at 0.5 this gives 0.5 - 0.15 = 0.35. Adding to the last result would
    // have left it at 0.5.
    EXPECT_NEAR(at(near).x, 0.35f, 1e-5f) << "a step replaces the last one's displacement";
    brush.brush({0.3f, 0, 0});
    Event::EventData lift;
    brush.OnTouchEnd(lift);
    EXPECT_NEAR(brush.jointEntities[0].originPos.x, 0.65f, 1e-5f) << "the shape at the lift is the new rest";
    EXPECT_TRUE(brush.select.empty());

    // The lift cleared the selection, so a new stroke has to set it again.
    brush.select = near;
    Vec2 beforeFold = at(folding);
    brush.brush({3, 0, 0});
    EXPECT_EQ(at(folding), beforeFold) << "its triangle would turn over";
    EXPECT_GT(at(near).x, 1.5f) << "the others of the step still move";

    brush.maxDistace = 0;
    brush.brush({-0.5f, 0, 0});
    EXPECT_EQ(at(folding), beforeFold) << "a brush of radius 0 moves nothing";
}
