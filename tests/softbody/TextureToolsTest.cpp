/*
 * Checks several separate tools: a particle layout that is released after a delay, a cloth built
 * from a picture, fans that appear one after another, and two small scene aids. Those that depend
 * on time or taps run in the harness, whose wait and frames calls advance the scene. The cloth
 * test starts its component by hand on a bare scene. Expected counts follow from picture sizes and
 * grid steps, so changing a size in a scene means working out the numbers in its test again.
 */
#include "platform/physics/BoxCollider3D.h"
#include "platform/physics/DistanceJoint2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SpringJoint2D.h"
#include "platform/render/Camera.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiRect.h"
#include "softbody/Liquid.h"
#include "softbody/MeshPlace.h"
#include "softbody/TextureToMesh.h"
#include "support/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace purrnal;
using namespace Quillfen;

namespace {

/// A Liquid on a texture of the given size, its centre at (1, 2), with its three buttons.
SceneRegistry liquidScene(int width, int height) {
    SceneRegistry registry;
    // The size is captured by value because the builder runs after this function has returned.
    registry.add("Liquid", [width, height](Scene& scene, Runtime&) {
        Node& world = scene.createRoot("World", Space::World);
        world.addChild("Main Camera").add<Camera>();
        Node& pattern = world.addChild("liquidPattern");
        pattern.setActive(false);
        pattern.add<MeshRenderer>();
        pattern.add<Rigidbody2D>().setGravityScale(0);
        Node& center = world.addChild("center");
        center.setLocalPosition({1, 2, 0});
        Node& parent = world.addChild("liquidParent");
        auto& liquid = world.addChild("Liquid").add<Liquid>();
        liquid.texture2D = PictureInfo::make("po-2", width, height);
        liquid.liquidPattern = pattern.ref();
        liquid.liquidParent = parent.ref();
        liquid.center = center.ref();
        Node& canvas = scene.createRoot("Canvas");
        // The three arrays run in parallel: entry i gives a button's node name, the action it
        // carries and the Liquid field that receives it. Tests tap a button by its action with "@"
        // in front, so these strings and the taps must agree.
        const char* names[] = {"method0", "method1", "clear"};
        const char* actions[] = {"_Initialize", "_Initialize1", "clear"};
        NodeRef* fields[] = {&liquid.method0, &liquid.method1, &liquid.clear};
        for (int i = 0; i < 3; ++i) {
            Node& button = canvas.addChild(names[i]);
            // Centres at -300, 0 and 300 with a width of 200 leave gaps of 100, so no two buttons
            // overlap.
            button.setLocalPosition({-300.f + 300.f * static_cast<float>(i), 0, 0});
            button.add<UiRect>(Vec2{200, 100});
            button.add<Button>().action = actions[i];
            *fields[i] = button.ref();
        }
    });
    return registry;
}

HarnessOptions liquid() {
    HarnessOptions options;
    options.scene = "Liquid";
    return options;
}

// The limits start inside out, so the first particle replaces all four. With no particles the
// count stays 0 and each minimum stays above its maximum.
struct Spread {
    size_t count = 0;
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
};

// Measures the children relative to the given centre, so the expected limits do not depend on
// where the scene puts the layout.
Spread spreadOf(const Node& parent, Vec3 centre) {
    Spread s;
    for (size_t i = 0; i < parent.childCount(); ++i) {
        Vec3 p = parent.childAt(i).worldPosition() - centre;
        ++s.count;
        s.minX = std::min(s.minX, p.x);
        s.maxX = std::max(s.maxX, p.x);
        s.minY = std::min(s.minY, p.y);
        s.maxY = std::max(s.maxY, p.y);
    }
    return s;
}

} // namespace

TEST(Liquid, TheTwoLayoutsLayOutTheirGridsAndReleaseThemHalfASecondLater) {
    struct Case {
        const char* action;
        int width, height;
        size_t count;
        float minX, maxX, minY, maxY;
        float scale, gravity, lastMass;
    };
    // The first layout has a step of 0.3: from -3.45 to 2.85 is 21 steps, so 22 x 22 = 484
    // particles. The second has a step of 0.05, with 19 columns from -0.5 to 0.4 and 9 rows from
    // -0.25 to 0.15, so 171. Mass starts at 1 and grows by 0.01 a particle: the last ones weigh 1
    // + 483 x 0.01 = 5.83 and 1 + 170 x 0.01 = 2.70.
    const Case cases[] = {
        {"@_Initialize", 230, 230, 484, -3.45f, 2.85f, -3.45f, 2.85f, 1, 1, 5.83f},
        {"@_Initialize1", 200, 100, 171, -0.5f, 0.4f, -0.25f, 0.15f, 0.5f, 0.5f, 2.70f},
    };
    for (const Case& c : cases) {
        // Each case gets a harness of its own, so no particles or pending release carry over from
        // the one before.
        Harness h(liquid(), liquidScene(c.width, c.height));
        h.tap(c.action);
        Node& parent = h.node("liquidParent");
        Spread s = spreadOf(parent, {1, 2, 0});
        EXPECT_EQ(s.count, c.count) << c.action;
        EXPECT_NEAR(s.minX, c.minX, 1e-4f) << c.action;
        EXPECT_NEAR(s.maxX, c.maxX, 1e-4f) << c.action;
        EXPECT_NEAR(s.minY, c.minY, 1e-4f) << c.action;
        EXPECT_NEAR(s.maxY, c.maxY, 1e-4f) << c.action;
        const Node& first = parent.childAt(0);
        EXPECT_EQ(first.scale().x, c.scale) << c.action;
        EXPECT_EQ(first.layer(), 0) << c.action;
        EXPECT_EQ(first.get<Rigidbody2D>()->gravityScale(), 0) << "still laid out";
        // Just past the half second. The layer and the gravity scale checked above as 0 must both
        // have changed by now.
        h.wait(0.55);
        const Node& last = parent.childAt(parent.childCount() - 1);
        EXPECT_EQ(first.layer(), 6) << c.action;
        EXPECT_EQ(first.get<Rigidbody2D>()->gravityScale(), c.gravity) << c.action;
        EXPECT_EQ(first.get<Rigidbody2D>()->mass(), 1) << c.action;
        EXPECT_NEAR(last.get<Rigidbody2D>()->mass(), c.lastMass, 0.01f) << c.action;
    }
}

TEST(Liquid, ClearDuringTheWaitRemovesTheParticlesBeforeAnyRelease) {
    Harness h(liquid(), liquidScene(230, 230));
    // Both layouts are started, so two releases are pending when the clear arrives at 0.2 seconds.
    h.tap("@_Initialize");
    h.tap("@_Initialize1");
    h.wait(0.2);
    h.tap("@clear");
    // The removal is looked at after one more frame, not straight after the tap.
    h.frames(1);
    EXPECT_EQ(h.node("liquidParent").childCount(), 0u);
    EXPECT_TRUE(h.node("Liquid").get<Liquid>()->spritesAll.empty());
    // This runs past the moment when both releases were due, so one that had survived the clear
    // would act here on removed particles.
    h.wait(1);
    h.tap("@_Initialize");
    EXPECT_EQ(h.node("liquidParent").childCount(), 484u) << "a new run after a clear";
}

TEST(Liquid, ALayoutWhoseBlockComesOutZeroMakesNothing) {
    // The height of 230 is the one that gives 484 particles above, so the width of 10 alone is
    // enough to stop both layouts.
    Harness h(liquid(), liquidScene(10, 230));
    h.tap("@_Initialize");
    h.tap("@_Initialize1");
    h.wait(1);
    EXPECT_EQ(h.node("liquidParent").childCount(), 0u);
}

TEST(TextureToMesh, ANinetyBySixtyPictureIsAThreeByTwoClothWithEveryJointAtTheCellLength) {
    Scene scene("cloth");
    Node& world = scene.createRoot("World", Space::World);
    Node& pattern = world.addChild("pattern");
    pattern.setActive(false);
    pattern.add<Rigidbody2D>();
    auto& cloth = world.addChild("TextureToMesh").add<TextureToMesh>();
    cloth.texture2D = PictureInfo::make("po-4", 90, 60);
    cloth.pattern = pattern.ref();
    // No harness runs this scene, so start is called by hand, after the picture and the template
    // are set.
    cloth.start();
    EXPECT_EQ(cloth.xCount, 3);
    EXPECT_EQ(cloth.yCount, 2);
    ASSERT_EQ(cloth.transforms.size(), 6u);
    size_t springs = 0;
    size_t rods = 0;
    for (const NodeRef& node : cloth.transforms) {
        EXPECT_EQ(node->scale(), (Vec3{0.3f, 0.3f, 0.3f}));
        for (const auto& c : node->components()) {
            if (auto* spring = dynamic_cast<SpringJoint2D*>(c.get())) {
                ++springs;
                // A diagonal of a 0.3 cell is about 0.42 long as laid out, yet its spring has the
                // same 0.3 as the straight ones.
                EXPECT_FLOAT_EQ(spring->distance(), 0.3f) << "the diagonals too";
                EXPECT_EQ(spring->dampingRatio(), 1);
                EXPECT_EQ(spring->frequency(), 3);
            } else if (auto* rod = dynamic_cast<DistanceJoint2D*>(c.get())) {
                ++rods;
                EXPECT_FLOAT_EQ(rod->distance(), 0.3f);
            }
        }
    }
    // The grid has 4 horizontal and 3 vertical edges, and its two squares have two diagonals each:
    // 7 + 4 = 11 springs. Rods follow the 7 edges only.
    EXPECT_EQ(springs, 11u);
    EXPECT_EQ(rods, 7u) << "one along every edge of the grid";
}

TEST(MeshPlace, FillsOneFanEveryHalfSecond) {
    SceneRegistry registry;
    registry.add("Fans", [](Scene& scene, Runtime&) {
        Node& world = scene.createRoot("World", Space::World);
        auto& place = world.addChild("MeshPlace").add<MeshPlace>();
        place.texture = PictureInfo::make("po-21", 448, 420);
        // Each of the four lists gets three points, enough for one closed fan.
        std::vector<NodeRef>* lists[] = {&place.cupList, &place.cupList1, &place.cupList2, &place.cupList3};
        for (auto* list : lists) {
            for (Vec3 p : {Vec3{0, 0, 0}, Vec3{0, 1, 0}, Vec3{1, 0, 0}}) {
                Node& point = world.addChild("point");
                point.setLocalPosition(p);
                list->push_back(point.ref());
            }
        }
    });
    HarnessOptions options;
    options.scene = "Fans";
    Harness h(options, registry);
    Node& place = h.node("MeshPlace");
    EXPECT_EQ(place.childCount(), 0u);
    for (size_t fans = 1; fans <= 4; ++fans) {
        h.wait(0.5);
        // Stopping here on a wrong count keeps the childAt call below within range.
        ASSERT_EQ(place.childCount(), fans) << "after " << 0.5 * static_cast<double>(fans) << " s";
        // A fan of three points closes on itself, so it has three triangles of three indices each.
        EXPECT_EQ(place.childAt(fans - 1).get<MeshRenderer>()->triangles.size(), 9u) << "three triangles";
    }
    // Two more intervals pass with no list left, and the count has to stay at four.
    h.wait(1);
    EXPECT_EQ(place.childCount(), 4u);
}

TEST(SceneAids, TheEdgeTakesThePointsOnRequestAndAPressNamesTheBoxUnderIt) {
    HarnessOptions options;
    options.scene = "EdgeColliderUtility";
    Harness h(options);
    h.frames(1);
    auto& aid = *h.node("EdgeColliderUtility").get<EdgeColliderUtility>();
    // This is a reference to the collider's own points, so it shows the new values after the tap.
    // The old first point is copied below for the same reason.
    const auto& edge = h.node("edgeCollider2D").get<EdgeCollider2D>()->points();
    ASSERT_EQ(edge.size(), aid.points.size());
    EXPECT_FALSE(aid.load);
    Vec2 before = edge[0];
    h.tap("@load");
    // The request is carried out by a frame and not by the tap itself.
    h.frames(1);
    EXPECT_EQ(edge[0], aid.points[0]->worldPosition().xy());
    EXPECT_EQ(edge[0].x, -before.x) << "the slope turned over";

    h.wait(2);
    Node& cat = h.node("Veskarune");
    auto& ray = *h.node("RayCastHitControl").get<RayCastHitControl>();
    // Half-height 5 at the origin on a 1080 × 1920 screen: 192 pixels a unit.
    Vec3 p = cat.worldPosition();
    ::testing::internal::CaptureStderr();
    // World y grows upwards and screen y downwards, so y is taken from 960 while x is added to
    // 540.
    h.runScript("press " + std::to_string(540 + p.x * 192) + " " + std::to_string(960 - p.y * 192) +
                "\nrelease\n");
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(ray.obj, cat.ref());
    // The whole captured stream is compared, so the order and the repeated line count, and further
    // output to stderr during the press would fail the test.
    EXPECT_EQ(log, "RayCastHitControl\nVeskarune\n点中Veskarune\n点中Veskarune\n");
}
