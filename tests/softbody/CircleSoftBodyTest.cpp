/*
 * Checks how ring-shaped soft bodies are assembled from a node template and how their joints,
 * centre and mesh relate. Most tests fill in a component on a bare scene and call
 * CreateSoftBodyStructure directly, so the layout can be compared before any simulated time has
 * passed. The press test loads the demo scene through the harness instead, because it needs input
 * and running frames. In the joint checks a node's index decides its neighbours, so the expected
 * connections are found by counting modulo ten.
 */
#include "softbody/CircleSoftBody.h"
#include "platform/physics/DistanceJoint2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SpringJoint2D.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "support/Harness.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace purrnal;
using namespace Quillfen;

namespace {

/// A bare world with a node template (a body and a hinge that starts switched on) and a component T.
template <class T> struct RingFixture {
    // Members are initialised in declaration order, so the scene has to come first: the references
    // below point into it.
    Scene scene{"rings"};
    Node& world = scene.createRoot("World", Space::World);
    Node& pattern = world.addChild("pattern");
    T& body = world.addChild("CircleSoftBody").add<T>();

    // The template is made inactive before its body and hinge are added, so neither ever sits on
    // an active node.
    RingFixture() {
        pattern.setActive(false);
        pattern.add<Rigidbody2D>();
        pattern.add<HingeJoint2D>();
        body.pattern = pattern.ref();
    }
};

// Tries a cast on every component and keeps the matches in component order. Tests rely on that
// order when they index springs 0, 1 and 2. The pointers are borrowed from the node, so they must
// not outlive it.
template <class J> std::vector<J*> joints(const Node& node) {
    std::vector<J*> out;
    for (const auto& c : node.components()) {
        if (auto* j = dynamic_cast<J*>(c.get()))
            out.push_back(j);
    }
    return out;
}

} // namespace

TEST(CircleSoftBody, TheRingStartsOneStepPastTheTopAndEndsOnItWithItsJoints) {
    RingFixture<CircleSoftBody> f;
    f.body.gravity = 0.5f;
    f.body.mass = 2;
    f.body.CreateSoftBodyStructure();
    const auto& ring = f.body.sprites;
    ASSERT_EQ(ring.size(), 10u);
    struct Place {
        size_t node;
        Vec2 at;
    };
    // Ten nodes stand 36 degrees apart on a radius of 4. Node 0 is at 90 + 36 = 126 degrees, which
    // gives (4 cos 126, 4 sin 126) = (-2.351, 3.236), and node 9 comes back round to the top at
    // (0, 4).
    for (Place p : {Place{0, {-2.351f, 3.236f}}, Place{1, {-3.804f, 1.236f}}, Place{2, {-3.804f, -1.236f}},
                    Place{9, {0, 4}}}) {
        EXPECT_NEAR(ring[p.node]->worldPosition().x, p.at.x, 1e-3f) << "node " << p.node;
        EXPECT_NEAR(ring[p.node]->worldPosition().y, p.at.y, 1e-3f) << "node " << p.node;
    }
    const Node& centre = *f.body.circleSofts[0].sprites[0].get();
    for (size_t k = 0; k < ring.size(); ++k) {
        const Node& node = *ring[k].get();
        auto springs = joints<SpringJoint2D>(node);
        ASSERT_EQ(springs.size(), 3u);
        EXPECT_EQ(springs[0]->connectedBody(), centre.ref());
        // Adding 9 modulo 10 steps back by one without going negative: node 0 gives 9, which
        // closes the ring.
        EXPECT_EQ(springs[1]->connectedBody(), ring[(k + 9) % 10]) << "node " << k << " to prev";
        EXPECT_EQ(springs[2]->connectedBody(), ring[(k + 1) % 10]) << "node " << k << " to next";
        EXPECT_EQ(joints<DistanceJoint2D>(node).at(0)->connectedBody(), ring[(k + 1) % 10]);
        auto* hinge = node.get<HingeJoint2D>();
        EXPECT_EQ(hinge->enabled(), k != 0) << "node 0's hinge is off, the others keep the template's";
        // Node 0 has no earlier node to hang on. The hinges therefore run as an open chain from 1
        // to 9, while the springs go all the way round.
        if (k > 0) {
            EXPECT_EQ(hinge->connectedBody(), ring[k - 1]);
        }
        EXPECT_EQ(node.get<Rigidbody2D>()->gravityScale(), 0.5f) << "copied from the centre";
        EXPECT_EQ(node.get<Rigidbody2D>()->mass(), 2);
    }
    EXPECT_TRUE(joints<SpringJoint2D>(centre).empty());
}

TEST(CircleSoftBody, TheRimStandsHalfANodeOutsideTheRing) {
    RingFixture<CircleSoftBody> f;
    f.body.offset = {3, -2, 0};
    f.body.CreateSoftBodyStructure();
    CircleSoft& soft = f.body.circleSofts.at(0);
    soft.refresh();
    const auto& vertices = f.body.meshGo->get<MeshRenderer>()->vertices;
    // One vertex for the centre and one for each ring node, so vertex k belongs to node k - 1.
    ASSERT_EQ(vertices.size(), 11u);
    EXPECT_EQ(vertices[0], (Vec3{0, 0, 0}));
    for (size_t k = 1; k < vertices.size(); ++k) {
        // Vertices are relative to the body's offset, so it is taken off the node's world position
        // first. A node 4 from the centre then has its vertex at 4.5.
        Vec3 node = f.body.sprites[k - 1]->worldPosition() - f.body.offset;
        EXPECT_NEAR(vertices[k].length(), node.length() + 0.5f, 1e-4f) << "vertex " << k;
        // This is the z of the cross product, which is zero when vertex, node and centre lie on
        // one line.
        EXPECT_NEAR(vertices[k].x * node.y - vertices[k].y * node.x, 0, 1e-4f) << "on the centre's line";
    }
}

TEST(CircleSoftBody, TheHingedRingIsAClosedChainAroundALooseCentreAndAnEmptyListMakesNothing) {
    RingFixture<CircleSoftBody2> f;
    f.body.CreateSoftBodyStructure();
    EXPECT_TRUE(f.body.circleSofts.empty()) << "no textures, no body";

    f.body.texture2D = {PictureInfo::make("po-1", 448, 420)};
    f.body.CreateSoftBodyStructure();
    ASSERT_EQ(f.body.circleSofts.size(), 1u);
    const Node& centre = *f.body.circleSofts[0].sprites[0].get();
    EXPECT_FALSE(centre.get<HingeJoint2D>()->enabled());
    EXPECT_TRUE(joints<SpringJoint2D>(centre).empty());
    EXPECT_TRUE(joints<DistanceJoint2D>(centre).empty());
    EXPECT_EQ(centre.scale(), f.body.sprites[0]->scale()) << "centerSize 1";
    for (size_t k = 0; k < 10; ++k) {
        const Node& node = *f.body.sprites[k].get();
        EXPECT_TRUE(node.get<HingeJoint2D>()->enabled());
        // Node 0 is included here and hinges on node 9, which is what closes the chain.
        EXPECT_EQ(node.get<HingeJoint2D>()->connectedBody(), f.body.sprites[(k + 9) % 10]);
        EXPECT_TRUE(joints<SpringJoint2D>(node).empty());
    }
}

TEST(CircleSoftBody, APressDropsAnotherBodyAtThePressedPointAndTheFirstKeepsMoving) {
    HarnessOptions options;
    options.scene = "CircleSoftBody";
    Harness h(options);
    auto& body = *h.node("CircleSoftBody").get<CircleSoftBody>();
    ASSERT_EQ(body.circleSofts.size(), 1u);
    Vec3 firstStart = body.circleSofts[0].sprites[0]->worldPosition();
    // The demo's camera is at the origin with half-height 16: 60 pixels a unit on this screen.
    h.runScript("press 720 720\nrelease\n");
    ASSERT_EQ(body.circleSofts.size(), 2u);
    // The screen's centre is pixel (540, 960) and y runs downwards, so the press lands at (720 -
    // 540) / 60 = 3 and (960 - 720) / 60 = 4.
    EXPECT_NEAR(body.circleSofts[1].offset.x, 3, 1e-4f);
    EXPECT_NEAR(body.circleSofts[1].offset.y, 4, 1e-4f);
    EXPECT_EQ(body.circleSofts[1].offset.z, 0);
    h.wait(0.5);
    EXPECT_LT(body.circleSofts[0].sprites[0]->worldPosition().y, firstStart.y) << "the first one falls on";
    const auto& rim = body.circleSofts[0].mesh->get<MeshRenderer>()->vertices;
    EXPECT_EQ(rim, body.circleSofts[0].vertics) << "its disc is refreshed";
}

TEST(SoftBodyTest, MakesOneBareRingAroundTheOrigin) {
    Scene scene("ring");
    Node& world = scene.createRoot("World", Space::World);
    Node& pattern = world.addChild("pattern");
    pattern.setActive(false);
    pattern.add<Rigidbody2D>();
    auto& test = world.addChild("SoftBodyTest").add<SoftBodyTest>();
    test.pattern = pattern.ref();
    test.CreateSoftBodyStructure();
    ASSERT_EQ(test.sprites.size(), 10u);
    // The radius is 10 here, and the last node again ends at the top.
    EXPECT_NEAR(test.sprites[9]->worldPosition().y, 10, 1e-4f);
    for (const NodeRef& node : test.sprites) {
        EXPECT_NEAR(node->worldPosition().length(), 10, 1e-4f);
        EXPECT_EQ(joints<SpringJoint2D>(*node.get()).size(), 3u);
        EXPECT_EQ(joints<SpringJoint2D>(*node.get())[0]->dampingRatio(), 0) << "the engine's default";
    }
    EXPECT_EQ(world.get<MeshRenderer>(), nullptr);
}
