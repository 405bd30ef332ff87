/*
 * Checks the physics world's stepping, gravity, contact events and spatial queries. The stepping
 * test drives a bare world with chosen frame times; the others go through the test scene, whose
 * frames start components, step the world and then flush destroyed nodes. Queries and event reads
 * follow at least one frame, so that the colliders exist by then. Expected values come from simple
 * geometry, such as a box face or a ball's resting height.
 */
#include "PhysicsTestScene.h"

#include "platform/physics/BoxCollider3D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace purrnal;
using purrnal::test::PhysicsTestScene;

TEST(PhysicsWorld, RunsFixedStepsAndDropsAStall) {
    PhysicsWorld world;
    struct Case {
        float delta;
        int steps;
    };
    // The accumulator carries remainders; a stall runs at most kMaxStepsPerFrame and forgets the rest.
    const Case cases[] = {{0.01f, 0}, {0.01f, 1}, {1.f / 60, 0}, {1.f / 60, 1}, {1.f, 5},
                          {0.f, 0},   {-1.f, 0},  {NAN, 0},      {0.05f, 2}};
    // The cases share one world, so their order matters. The counts fit a 0.02 s step: 0.01 + 0.01
    // gives one, then 1/60 gives none and a second 1/60 completes one. The final 0.05 gives two
    // only if the stall's surplus was dropped and NAN left the accumulator intact.
    for (const Case& c : cases) {
        world.step(c.delta);
        EXPECT_EQ(world.stepsLastFrame(), c.steps) << "after a frame of " << c.delta << " s";
    }
}

TEST(PhysicsWorld, GravityChangeWakesRestingBodies) {
    PhysicsTestScene t;
    t.floorAt(0);
    Node& ball = t.root.addChild("ball");
    ball.setLocalPosition({0, 0.5f, 0});
    auto& body = ball.add<Rigidbody2D>();
    ball.add<CircleCollider2D>();
    t.seconds(3);
    ASSERT_FALSE(body.box2dBody()->IsAwake()) << "a ball resting on the floor falls asleep";

    // A sensor's jitter does not wake it; drifting further from the gravity it last woke for does.
    for (float x : {0.2f, -0.2f, 0.3f, -0.4f}) {
        t.world.setGravity({x, -10});
        EXPECT_FALSE(body.box2dBody()->IsAwake()) << x;
    }
    t.world.setGravity({-0.6f, -10});
    EXPECT_TRUE(body.box2dBody()->IsAwake());
    t.seconds(3);
    t.world.setGravity({10, -10});
    EXPECT_TRUE(body.box2dBody()->IsAwake());
    t.seconds(0.5f);
    // The earlier pull of -0.6 could only roll the ball left, so this speed to the right comes
    // from the new gravity.
    EXPECT_GT(body.velocity().x, 1) << "the ball rolls with the new gravity";
}

TEST(PhysicsWorld, OverlapCircleListsCollidersInCreationOrder) {
    PhysicsTestScene t({0, 0});
    auto circleAt = [&](const char* name, Vec3 at) -> Node& {
        Node& node = t.root.addChild(name);
        node.setLocalPosition(at);
        node.add<CircleCollider2D>();
        return node;
    };
    // Created right to left, so the broad phase's own order differs from creation order.
    circleAt("c", {0.8f, 0, 0});
    circleAt("b", {0.2f, 0, 0});
    Node& trigger = circleAt("trigger", {0, 0.5f, 0});
    trigger.get<CircleCollider2D>()->setTrigger(true);
    Node& hidden = circleAt("hidden", {0, 0, 0});
    circleAt("far", {5, 0, 0});
    // Lets the hidden circle be built first, so that deactivating it has to remove a live collider
    // from the query.
    t.frames(1);
    hidden.setActive(false);
    t.frames(1);

    std::vector<std::string> names;
    for (Collider2D* collider : t.world.overlapCircle({0, 0}, 0.5f))
        names.push_back(collider->node().name());
    // With radius 0.5 on both sides, centres closer than 1 overlap: c at 0.8, b at 0.2 and the
    // trigger at 0.5 qualify, far at 5 does not.
    EXPECT_EQ(names, (std::vector<std::string>{"c", "b", "trigger"}));
    EXPECT_TRUE(t.world.overlapCircle({20, 20}, 1).empty());
}

TEST(PhysicsWorld, ContactsAreRecordedAsEventsOfTheStep) {
    PhysicsTestScene t;
    Node& floor = t.floorAt(0);
    Node& sensor = t.slab("sensor", {0, 2, 0}, {4, 0.5f}, {0, 0});
    sensor.get<BoxCollider2D>()->setTrigger(true);
    Node& ball = t.root.addChild("ball");
    ball.setLocalPosition({0, 4, 0});
    ball.add<Rigidbody2D>();
    ball.add<CircleCollider2D>().setRadius(0.25f);

    bool touchedSensor = false, landed = false;
    for (int frame = 0; frame < 120; ++frame) {
        t.frames(1);
        // Events are read after each single frame, before later steps can move on from them. The
        // flags accumulate with |=, so it does not matter in which frame a contact begins.
        for (const ContactEvent& event : t.world.contactEvents()) {
            if (event.kind != ContactEvent::Kind::Begin)
                continue;
            // The ball may be on either side of the pair, so the other node is picked by
            // comparison.
            Node* other = event.a.get() == &ball ? event.b.get() : event.a.get();
            touchedSensor |= other == &sensor && event.trigger;
            landed |= other == &floor && !event.trigger;
        }
    }
    EXPECT_TRUE(touchedSensor);
    EXPECT_TRUE(landed) << "the trigger let the ball through to the floor";
    EXPECT_NEAR(ball.worldPosition().y, 0.25f, 0.05f);
}

TEST(PhysicsWorld, Raycast3DFindsTheNearestActiveBox) {
    PhysicsTestScene t;
    auto boxAt = [&](const char* name, Vec3 at) -> Node& {
        Node& node = t.root.addChild(name);
        node.setLocalPosition(at);
        node.add<BoxCollider3D>();
        return node;
    };
    // Created before the nearer box, so returning the first box found would fail the test.
    boxAt("far", {0, 0, 10});
    Node& near = boxAt("near", {0, 0, 5});
    near.setScale(2);
    Node& hidden = boxAt("hidden", {0, 0, 2});
    hidden.setActive(false);
    Node& turned = boxAt("turned", {3, 0, 0});
    turned.setRotation(45);
    t.frames(1);

    // The direction has length 2, but the distance is still expected in world units: from z = -10
    // to the face at 4 is 14, not 7.
    auto hit = t.world.raycast3D({0, 0, -10}, {0, 0, 2});
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->node(), &near);
    EXPECT_NEAR(hit->distance, 14, 1e-4f) << "the scaled box's near face is at z = 4";
    EXPECT_NEAR(hit->point.z, 4, 1e-4f);
    EXPECT_FALSE(t.world.raycast3D({0, 0, -10}, {0, 0, 1}, 13.5f)) << "beyond maxDistance";
    // A zero direction has to report no hit.
    EXPECT_FALSE(t.world.raycast3D({0, 0, -10}, {0, 0, 0}));

    // A box turned by 45° about z reaches out to √0.5 along x.
    auto side = t.world.raycast3D({10, 0, 0}, {-1, 0, 0});
    ASSERT_TRUE(side);
    EXPECT_EQ(&side->collider->node(), &turned);
    EXPECT_NEAR(side->point.x, 3 + std::sqrt(0.5f), 1e-4f);
}
