/*
 * Checks that a rigid body and its node stay in step: the body's motion is written to the node,
 * and a node moved by code takes its body along. Each test builds its own scene, adds components
 * to nodes, runs frames and compares poses, speeds or body counts with expected values. Settings
 * made before the first frame must reach the Box2D body just as later ones do. Expected distances
 * rest on fixed steps and their substeps, not on the number of frames.
 */
#include "PhysicsTestScene.h"

#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

#include <gtest/gtest.h>

using namespace purrnal;
using purrnal::test::PhysicsTestScene;

namespace {

// Box2D integrates velocity first, then position: after n steps of dt, a fall of g dt² n (n + 1) / 2.
float fallAfter(int steps, float dt, float gravity) {
    // With two steps of 1 s at 10 units/s² the speeds are 10 and 20, so the fall is 10 + 20 = 30,
    // which is 10 · 1 · 2 · 3 / 2.
    return gravity * dt * dt * float(steps) * float(steps + 1) / 2;
}

} // namespace

TEST(Rigidbody2D, WritesItsWorldPoseBackToTheNode) {
    PhysicsTestScene t;
    Node& parent = t.root.addChild("parent");
    parent.setLocalPosition({10, 5, 0});
    parent.setRotation(90);
    Node& ball = parent.addChild("ball");
    ball.setLocalPosition({0, 0, 3});
    auto& body = ball.add<Rigidbody2D>();
    body.setAngularVelocity(90);
    body.setAngularDrag(0);
    t.frames(60);

    // The 60 frames are taken to hold 50 fixed steps, each split into substeps. Count and length
    // must both be per substep, or fallAfter gives another distance.
    int steps = 50 * PhysicsWorld::kSubsteps;
    float dt = PhysicsWorld::kFixedStep / PhysicsWorld::kSubsteps;
    Vec3 world = ball.worldPosition();
    EXPECT_NEAR(world.x, 10, 1e-3f);
    EXPECT_NEAR(world.y, 5 - fallAfter(steps, dt, 10), 1e-3f);
    EXPECT_NEAR(world.z, 3, 1e-6f) << "z is the node's own";
    EXPECT_NEAR(ball.worldRotation(), 90 + 90, 0.5f);
    EXPECT_NEAR(ball.rotation(), 90, 0.5f) << "the node's rotation is local to its parent";
}

TEST(Rigidbody2D, FollowsItsNodeWhenCodeMovesIt) {
    PhysicsTestScene t({0, 0});
    Node& ball = t.root.addChild("ball");
    auto& body = ball.add<Rigidbody2D>();
    body.setVelocity({1, 0});
    t.frames(30);
    ball.setWorldPosition({-4, 2, 0});
    // This frame is as long as one fixed step, so the body goes on from its new place by 1 ·
    // kFixedStep and no further.
    t.frames(1, PhysicsWorld::kFixedStep);
    EXPECT_NEAR(body.position().x, -4 + 1.f * PhysicsWorld::kFixedStep, 1e-3f);
    EXPECT_NEAR(body.position().y, 2, 1e-4f);
    EXPECT_NEAR(body.velocity().x, 1, 1e-4f) << "a jump keeps the motion";
}

TEST(Rigidbody2D, InactiveNodeOrDisabledBodyStandsStill) {
    PhysicsTestScene t;
    Node& ball = t.root.addChild("ball");
    auto& body = ball.add<Rigidbody2D>();
    t.frames(1);
    float y = ball.worldPosition().y;

    ball.setActive(false);
    t.frames(30);
    // Compared exactly, since a body that stands still must not shift its node even by a rounding
    // error.
    EXPECT_EQ(ball.worldPosition().y, y);
    ball.setActive(true);
    body.setEnabled(false);
    t.frames(30);
    EXPECT_EQ(ball.worldPosition().y, y);
    body.setEnabled(true);
    t.frames(30);
    EXPECT_LT(ball.worldPosition().y, y - 1);
}

TEST(Rigidbody2D, FrozenAxesHoldWhereTheyWereFrozen) {
    struct Case {
        Freeze constraints;
        bool movesX, movesY, turns;
    };
    const Case cases[] = {
        {Freeze::None, true, true, true},       {Freeze::PositionX, false, true, true},
        {Freeze::PositionY, true, false, true}, {Freeze::PositionX | Freeze::PositionY, false, false, true},
        {Freeze::Rotation, true, true, false},
    };
    for (const Case& c : cases) {
        // Gravity pulls along both axes, so an axis that stays put does so because it is frozen.
        PhysicsTestScene t({10, -10});
        Node& box = t.root.addChild("box");
        auto& body = box.add<Rigidbody2D>();
        box.add<CircleCollider2D>();
        t.frames(10);
        Vec3 before = box.worldPosition();
        body.setConstraints(c.constraints);
        // Set after the constraints, so frozen rotation has to hold against a fresh spin, while a
        // free box must turn past the 10 degree limit below.
        body.setAngularVelocity(90);
        t.frames(30);
        Vec3 after = box.worldPosition();
        SCOPED_TRACE(int(c.constraints));
        EXPECT_EQ(std::abs(after.x - before.x) > 0.5f, c.movesX);
        EXPECT_EQ(std::abs(after.y - before.y) > 0.5f, c.movesY);
        EXPECT_EQ(std::abs(box.rotation()) > 10, c.turns);
        if (!c.movesX) {
            EXPECT_EQ(body.velocity().x, 0);
        }
    }
}

TEST(Rigidbody2D, SettingsReachTheBodyBeforeAndAfterItIsBuilt) {
    PhysicsTestScene t;
    Node& ball = t.root.addChild("ball");
    auto& body = ball.add<Rigidbody2D>();
    ball.add<CircleCollider2D>();
    body.setVelocity({0, 20});
    body.setMass(3);
    body.setGravityScale(0);
    t.frames(1);
    EXPECT_NEAR(body.velocity().y, 20, 1e-4f) << "a velocity set before start is the starting one";
    EXPECT_NEAR(body.box2dBody()->GetMass(), 3, 1e-4f) << "the mass, whatever the collider's area";

    body.setMass(0); // refused
    body.setLinearDrag(1);
    t.seconds(1);
    EXPECT_NEAR(body.box2dBody()->GetMass(), 3, 1e-4f);
    // Box2D's damping at drag 1 leaves about 1/e of the speed after one second, some 7.4 of 20,
    // which is just under the limit of 8.
    EXPECT_LT(body.velocity().y, 20 * 0.4f) << "drag slows it";
    EXPECT_GT(body.velocity().y, 0) << "no gravity pulls it down";

    body.setGravityScale(1);
    body.setLinearDrag(0);
    body.setBodyType(BodyType::Kinematic);
    float v = body.velocity().y;
    t.seconds(0.5f);
    EXPECT_NEAR(body.velocity().y, v, 1e-4f) << "kinematic bodies ignore gravity";
}

TEST(Rigidbody2D, CopiesOfAnInactiveTemplateBuildTheirOwnBodies) {
    PhysicsTestScene t;
    Node& pattern = t.root.addChild("pattern");
    pattern.setActive(false);
    pattern.add<Rigidbody2D>().setMass(2);
    pattern.add<CircleCollider2D>();
    t.frames(1);
    EXPECT_EQ(t.dynamicBodyCount(), 0);

    Node& a = t.scene.instantiate(pattern, t.root, {-3, 0, 0});
    Node& b = t.scene.instantiate(pattern, t.root, {3, 0, 0});
    // Only the copies are activated; the pattern stays inactive, so two bodies are expected and
    // not three.
    a.setActive(true);
    b.setActive(true);
    t.frames(1);
    ASSERT_EQ(t.dynamicBodyCount(), 2);
    EXPECT_NE(a.get<Rigidbody2D>()->box2dBody(), b.get<Rigidbody2D>()->box2dBody());
    EXPECT_NEAR(a.get<Rigidbody2D>()->box2dBody()->GetMass(), 2, 1e-4f);
    EXPECT_NEAR(a.get<Rigidbody2D>()->position().x, -3, 1e-4f) << "built where the copy was placed";

    t.scene.destroy(a);
    t.frames(30);
    EXPECT_EQ(t.dynamicBodyCount(), 1);
    EXPECT_LT(b.worldPosition().y, -1);
}
