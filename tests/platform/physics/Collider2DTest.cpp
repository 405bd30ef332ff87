/*
 * Runs colliders in a small Box2D scene and checks the fixtures they build: their place, their
 * scaled size, and how bodies meet them. Fixtures first appear when a frame runs; after that,
 * changed points or a changed radius take effect without another frame. A collider without a
 * rigidbody sits on a static body that follows its node, and moves to the rigidbody's body if one
 * is added later. Several tests judge the outcome by where a ball ends up.
 */
#include "PhysicsTestScene.h"

#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

#include <gtest/gtest.h>

using namespace purrnal;
using purrnal::test::PhysicsTestScene;

namespace {

// The union of a collider's fixture boxes, in world space.
b2AABB boundsOf(const Collider2D& collider) {
    // Starts inverted, so the first Combine yields exactly the first box; a collider without
    // fixtures keeps the inverted box.
    b2AABB bounds;
    bounds.lowerBound = {INFINITY, INFINITY};
    bounds.upperBound = {-INFINITY, -INFINITY};
    for (b2Fixture* fixture : collider.fixtures()) {
        // A Box2D chain has one child per segment, while a circle or polygon has a single one.
        for (int child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
            b2AABB box;
            fixture->GetShape()->ComputeAABB(&box, fixture->GetBody()->GetTransform(), child);
            bounds.Combine(box);
        }
    }
    return bounds;
}

Node& ballAt(PhysicsTestScene& t, Vec3 at, float radius = 0.25f) {
    Node& ball = t.root.addChild("ball");
    ball.setLocalPosition(at);
    ball.add<Rigidbody2D>();
    ball.add<CircleCollider2D>().setRadius(radius);
    return ball;
}

} // namespace

TEST(Collider2D, WithoutARigidbodyItIsStaticAtItsNode) {
    PhysicsTestScene t;
    Node& shelf = t.slab("shelf", {3, 1, 0}, {2, 0.5f}, {0, 0});
    Node& ball = ballAt(t, {3, 4, 0});
    t.seconds(2);
    // Shelf centre at 1, plus half its height of 0.5, plus the ball's radius: 1.5.
    EXPECT_NEAR(ball.worldPosition().y, 1 + 0.25f + 0.25f, 0.02f) << "resting on the shelf";

    shelf.setLocalPosition({3, -2, 0}); // moved by code: the static body follows
    t.seconds(2);
    EXPECT_NEAR(ball.worldPosition().y, -2 + 0.25f + 0.25f, 0.02f);
}

TEST(Collider2D, ShapesTakeTheWorldScaleAtCreation) {
    PhysicsTestScene t({0, 0});
    Node& parent = t.root.addChild("parent");
    parent.setScale(2);
    parent.setLocalPosition({10, 0, 0});
    auto place = [&](const char* name) -> Node& {
        Node& node = parent.addChild(name);
        node.setScale(Vec3{1, 3, 1});
        return node;
    };
    auto& circle = place("circle").add<CircleCollider2D>();
    auto& box = place("box").add<BoxCollider2D>();
    // The offset is scaled like the shape: 1 × 2 puts the box's centre at x = 12.
    box.setOffset({1, 0});
    auto& polygon = place("polygon").add<PolygonCollider2D>();
    polygon.setPoints({{0, 0}, {1, 0}, {0, 1}});
    auto& edge = place("edge").add<EdgeCollider2D>();
    edge.setPoints({{-1, 0}, {0, 1}, {1, 0}});
    t.frames(1);

    struct Case {
        const Collider2D& collider;
        float left, bottom, right, top;
    };
    // World scale (2, 6): a circle takes the larger factor; the others stretch per axis.
    const Case cases[] = {
        {circle, 10 - 3, -3, 10 + 3, 3},
        {box, 10 + 2 - 1, -3, 10 + 2 + 1, 3},
        {polygon, 10, 0, 10 + 2, 6},
        {edge, 10 - 2, 0, 10 + 2, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.collider.node().name());
        b2AABB bounds = boundsOf(c.collider);
        // Box2D pads the boxes of polygons and edges by b2_polygonRadius, so exact bounds would
        // not match.
        float skin = 2 * b2_polygonRadius + 1e-4f;
        EXPECT_NEAR(bounds.lowerBound.x, c.left, skin);
        EXPECT_NEAR(bounds.lowerBound.y, c.bottom, skin);
        EXPECT_NEAR(bounds.upperBound.x, c.right, skin);
        EXPECT_NEAR(bounds.upperBound.y, c.top, skin);
    }
}

TEST(Collider2D, UnbuildableShapesSaySoAndBuildOnceFixed) {
    PhysicsTestScene t({0, 0});
    Node& node = t.root.addChild("bad");
    auto& polygon = node.add<PolygonCollider2D>();
    // Too few points; points on one line, which enclose no area; nine points, one above Box2D's
    // usual limit of eight vertices.
    const std::vector<std::vector<Vec2>> badPoints = {
        {{0, 0}, {1, 0}},
        {{0, 0}, {1, 1}, {2, 2}, {3, 3}},
        {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 1}},
    };
    polygon.setPoints(badPoints[0]);
    // Capture starts before the frame because that is when the shape is first tried and the
    // message written.
    testing::internal::CaptureStderr();
    t.frames(1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("World/bad"), std::string::npos)
        << "the message names the node";
    for (const auto& points : badPoints) {
        polygon.setPoints(points);
        t.frames(1);
        EXPECT_TRUE(polygon.fixtures().empty());
    }
    // No frame follows: a good outline is built inside setPoints.
    polygon.setPoints({{0, 0}, {1, 0}, {1, 1}});
    EXPECT_EQ(polygon.fixtures().size(), 1u);

    auto& edge = t.root.addChild("edge").add<EdgeCollider2D>();
    edge.setPoints({{1, 1}, {1, 1.001f}});
    auto& circle = t.root.addChild("circle").add<CircleCollider2D>();
    circle.setRadius(0);
    t.frames(1);
    EXPECT_TRUE(edge.fixtures().empty()) << "points closer than Box2D's tolerance merge into one";
    EXPECT_TRUE(circle.fixtures().empty());
    circle.setRadius(1);
    EXPECT_EQ(circle.fixtures().size(), 1u);
}

TEST(Collider2D, EdgesStopBodiesFromBothSides) {
    PhysicsTestScene t({0, 0});
    auto& edge = t.root.addChild("edge").add<EdgeCollider2D>();
    edge.setPoints({{-5, 0}, {0, 0.2f}, {5, 0}});
    Node& above = ballAt(t, {-2, 1, 0});
    Node& below = ballAt(t, {2, -1, 0});
    // At speed 5 for one second the balls would end near y = −4 and y = 4 if the edge let them
    // pass; it lies at about 0.12 where they meet it.
    above.get<Rigidbody2D>()->setVelocity({0, -5});
    below.get<Rigidbody2D>()->setVelocity({0, 5});
    t.seconds(1);
    EXPECT_GT(above.worldPosition().y, 0);
    EXPECT_LT(below.worldPosition().y, 0);
}

TEST(Collider2D, BouncinessAndFrictionApplyToLiveShapes) {
    PhysicsTestScene t;
    t.floorAt(0);
    Node& ball = ballAt(t, {0, 2, 0});
    auto& collider = *ball.get<CircleCollider2D>();
    t.frames(1);
    // Set after a frame has built the fixture, so the value has to reach the live shape. The ball
    // drops 1.75 to its resting height of 0.25; keeping 0.9 of its speed it rises 0.81 × 1.75, to
    // about 1.67.
    collider.setBounciness(0.9f);
    float highest = 0;
    bool landed = false;
    for (int frame = 0; frame < 120; ++frame) {
        t.frames(1);
        // Heights count from the first landing on, or the starting height of 2 would win.
        landed |= ball.worldPosition().y < 0.3f;
        if (landed)
            highest = std::max(highest, ball.worldPosition().y);
    }
    EXPECT_GT(highest, 1.2f) << "a bouncy ball comes back up most of the way";

    collider.setBounciness(0);
    collider.setFriction(0);
    t.seconds(2);
    ball.get<Rigidbody2D>()->setVelocity({3, 0});
    t.seconds(1);
    EXPECT_NEAR(ball.get<Rigidbody2D>()->velocity().x, 3, 0.05f) << "without friction it slides on";
    collider.setFriction(1);
    t.seconds(1);
    float speed = ball.get<Rigidbody2D>()->velocity().x;
    // Converted from degrees to radians. Rolling without slipping means speed = −spin × radius, as
    // rightward motion turns clockwise; a solid disc sliding at 3 ends up rolling at two thirds of
    // that, 2.
    float spin = ball.get<Rigidbody2D>()->angularVelocity() * 3.1416f / 180;
    EXPECT_LT(speed, 2.5f) << "with friction it slows down";
    EXPECT_NEAR(spin * 0.25f, -speed, 0.05f) << "and rolls";
}

TEST(Collider2D, DisabledColliderLetsBodiesThrough) {
    PhysicsTestScene t;
    Node& floor = t.floorAt(0);
    Node& ball = ballAt(t, {0, 1, 0});
    // Time to land and come to rest, so that disabling the floor has to wake the ball.
    t.seconds(1);
    EXPECT_GT(ball.worldPosition().y, 0);
    floor.get<BoxCollider2D>()->setEnabled(false);
    t.seconds(0.5f);
    EXPECT_LT(ball.worldPosition().y, -0.5f) << "the resting ball woke and fell";
}

TEST(Collider2D, MovesOntoARigidbodyAddedAfterIt) {
    PhysicsTestScene t;
    Node& node = t.root.addChild("late");
    auto& collider = node.add<CircleCollider2D>();
    t.frames(1);
    ASSERT_EQ(collider.attachedRigidbody(), nullptr);
    // The collider already sits on a static body here; its fixture must move to the new dynamic
    // one for the node to fall.
    auto& body = node.add<Rigidbody2D>();
    t.frames(30);
    EXPECT_EQ(collider.attachedRigidbody(), &body);
    EXPECT_EQ(collider.fixtures().front()->GetBody(), body.box2dBody());
    EXPECT_LT(node.worldPosition().y, -0.5f);
}
