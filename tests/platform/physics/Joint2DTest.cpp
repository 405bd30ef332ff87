/*
 * Runs the 2D joints in small simulated scenes and judges them mostly by where the bodies end up.
 * A test places bodies, configures a joint, then calls frames or seconds, which start new
 * components before they step the world. For that reason a built joint or an automatic distance is
 * read only after at least one frame. The tests of spring motion pass zero gravity, while those
 * with a weight to carry keep the default pull of 10 downwards.
 */
#include "PhysicsTestScene.h"

#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/DistanceJoint2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SpringJoint2D.h"

#include <gtest/gtest.h>

using namespace purrnal;
using purrnal::test::PhysicsTestScene;

namespace {

// Adds no collider, so joined bodies can pass through each other and contacts never disturb the
// measured distances.
Node& bodyAt(Node& parent, const char* name, Vec3 at) {
    Node& node = parent.addChild(name);
    node.setLocalPosition(at);
    node.add<Rigidbody2D>();
    return node;
}

float distance(const Node& a, const Node& b) {
    return (a.worldPosition() - b.worldPosition()).length();
}

} // namespace

TEST(SpringJoint2D, RestsAtItsDistanceTakenAtCreationOrSetByHand) {
    PhysicsTestScene t({0, 0});
    Node& a = bodyAt(t.root, "a", {0, 0, 0});
    Node& b = bodyAt(t.root, "b", {2, 0, 0});
    auto& automatic = a.add<SpringJoint2D>();
    automatic.setConnectedBody(b.ref());
    automatic.setFrequency(2);
    automatic.setDampingRatio(0.5f);
    t.frames(1);
    EXPECT_FLOAT_EQ(automatic.distance(), 2);

    // Only b is pushed and a is free to follow, so the checks use the gap between them, not b's
    // position. A 2 Hz spring swings out and back in about 0.25 s, so the stretch has to be read
    // early, at 0.1 s.
    b.get<Rigidbody2D>()->setVelocity({5, 0});
    t.seconds(0.1f);
    EXPECT_GT(distance(a, b), 2.2f) << "stretched by the push";
    t.seconds(4);
    EXPECT_NEAR(distance(a, b), 2, 0.02f) << "and pulled back";

    automatic.setDistance(1);
    EXPECT_FALSE(automatic.autoConfigureDistance());
    t.seconds(4);
    EXPECT_NEAR(distance(a, b), 1, 0.02f);
}

TEST(SpringJoint2D, KeepsItsFrequencyWhenAMassChanges) {
    // Box2D's spring stiffness comes from the masses; a later mass change must not detune the spring.
    auto periodWith = [](float laterMass) {
        PhysicsTestScene t({0, 0});
        Node& weight = bodyAt(t.root, "weight", {1, 0, 0});
        auto& spring = weight.add<SpringJoint2D>(); // to the world's origin
        spring.setFrequency(2);
        // Builds the joint under the initial mass, so that setMass below acts on a spring already
        // in use.
        t.frames(1);
        weight.get<Rigidbody2D>()->setMass(laterMass);
        weight.get<Rigidbody2D>()->setVelocity({3, 0});
        // Starting previous at the rest position, not above it, keeps the outward push from
        // counting as a return. At 2 Hz the weight is back in the 15th frame: time is then 14/60
        // and the result 2 * 15/60 = 0.5.
        float time = 0, previous = 1;
        for (int frame = 0; frame < 120; ++frame) {
            t.frames(1);
            float x = weight.worldPosition().x;
            if (previous > 1 && x <= 1)
                return 2 * (time + 1.f / 60); // the first return to rest is half a period
            previous = x;
            time += 1.f / 60;
        }
        // No return within two seconds gives 0, which fails both expectations.
        return 0.f;
    };
    EXPECT_NEAR(periodWith(1), 0.5f, 0.05f);
    // With the stiffness left as it was, eight times the mass would stretch the period by √8, to
    // about 1.4 s.
    EXPECT_NEAR(periodWith(8), 0.5f, 0.05f);
}

TEST(DistanceJoint2D, HoldsAPendulumAtItsLength) {
    PhysicsTestScene t;
    Node& bob = bodyAt(t.root, "bob", {3, 4, 0});
    auto& rod = bob.add<DistanceJoint2D>(); // to the world point (0, 0)
    t.frames(1);
    EXPECT_FLOAT_EQ(rod.distance(), 5);
    // The bob starts above its pivot, where gravity pulls it inward. The rod must push as well as
    // pull, so both extremes of the radius are tracked.
    float farthest = 0, nearest = 10, lowest = 10;
    for (int frame = 0; frame < 180; ++frame) {
        t.frames(1);
        float r = bob.worldPosition().length();
        farthest = std::max(farthest, r);
        nearest = std::min(nearest, r);
        lowest = std::min(lowest, bob.worldPosition().y);
    }
    EXPECT_NEAR(nearest, 5, 0.02f);
    EXPECT_NEAR(farthest, 5, 0.02f);
    EXPECT_LT(lowest, -4.9f) << "it swung through the bottom";
}

TEST(HingeJoint2D, PinsTheBodyUntilSwitchedOff) {
    PhysicsTestScene t;
    Node& wheel = bodyAt(t.root, "wheel", {0, 0, 0});
    wheel.add<CircleCollider2D>();
    auto& hinge = wheel.add<HingeJoint2D>();
    hinge.setAnchor({0.5f, 0}); // pinned to the world at its right edge
    float lowest = 0;
    for (int frame = 0; frame < 60; ++frame) {
        t.frames(1);
        lowest = std::min(lowest, wheel.worldPosition().y);
    }
    EXPECT_NEAR((wheel.localToWorld({0.5f, 0, 0}) - Vec3{0.5f, 0, 0}).length(), 0, 0.02f) << "the pin holds";
    EXPECT_NEAR(lowest, -0.5f, 0.02f) << "the wheel swings about the pin";

    hinge.setEnabled(false);
    t.seconds(0.5f);
    // A pinned centre stays within 0.5 of the pin's height, so -1.2 is reachable only once the
    // hinge has let go.
    EXPECT_LT(wheel.worldPosition().y, -1.2f) << "free, it falls";
    EXPECT_EQ(hinge.box2dJoint(), nullptr);

    hinge.setEnabled(true);
    t.frames(1);
    // Read after one frame, when the hinge is built again at the fallen wheel's present place
    // rather than at the old pin.
    Vec3 pin = wheel.localToWorld({0.5f, 0, 0});
    t.seconds(1);
    EXPECT_NEAR((wheel.localToWorld({0.5f, 0, 0}) - pin).length(), 0, 0.05f) << "pinned again where it was";
}

TEST(Joint2D, GoesWithItsConnectedNode) {
    PhysicsTestScene t;
    Node& anchor = bodyAt(t.root, "anchor", {0, 0, 0});
    anchor.get<Rigidbody2D>()->setBodyType(BodyType::Static);
    Node& hanging = bodyAt(t.root, "hanging", {0, -1, 0});
    auto& rope = hanging.add<DistanceJoint2D>();
    rope.setConnectedBody(anchor.ref());
    t.seconds(1);
    EXPECT_NEAR(hanging.worldPosition().y, -1, 0.02f);

    // Box2D destroys a body's joints along with the body, so the component must drop its pointer
    // too.
    t.scene.destroy(anchor);
    t.seconds(0.5f);
    EXPECT_EQ(rope.box2dJoint(), nullptr);
    // Half a second of free fall covers about 1.25, from -1 to roughly -2.25; a rod tied to the
    // world would hold it near -1.
    EXPECT_LT(hanging.worldPosition().y, -1.5f) << "it falls free and is not tied to the world instead";
}

TEST(Joint2D, TemplateCopiesConnectInsideTheCopy) {
    PhysicsTestScene t({0, 0});
    Node& pattern = t.root.addChild("pattern");
    pattern.setActive(false);
    Node& a = bodyAt(pattern, "a", {0, 0, 0});
    Node& b = bodyAt(pattern, "b", {1, 0, 0});
    // The link points at a sibling inside the pattern, so instantiate has to redirect it to the
    // copied b.
    a.add<SpringJoint2D>().setConnectedBody(b.ref());

    Node& copy = t.scene.instantiate(pattern, t.root, {5, 0, 0});
    copy.setActive(true);
    t.frames(1);
    b2Joint* joint = copy.child("a")->get<SpringJoint2D>()->box2dJoint();
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(joint->GetBodyB(), copy.child("b")->get<Rigidbody2D>()->box2dBody());
    EXPECT_EQ(b.get<Rigidbody2D>()->box2dBody(), nullptr) << "the template stays unbuilt";
}

TEST(Joint2D, WithoutRigidbodiesItSaysSoAndBuildsNothing) {
    PhysicsTestScene t;
    Node& lonely = t.root.addChild("lonely");
    auto& spring = lonely.add<SpringJoint2D>();
    testing::internal::CaptureStderr();
    t.frames(3);
    std::string message = testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("World/lonely"), std::string::npos);
    // First and last match coincide only if the prefix is not repeated over the three frames.
    EXPECT_EQ(message.find("physics:"), message.rfind("physics:")) << "said once, not every frame";
    EXPECT_EQ(spring.box2dJoint(), nullptr);
}
