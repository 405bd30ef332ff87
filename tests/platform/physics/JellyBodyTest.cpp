/*
 * Drops soft cats into Box2D scenes and checks their shape, motion and placing. A jelly has a
 * centre, a ring of bodies around it and a mesh that is a fan around vertex 0; its node follows
 * the centre. The helpers read a jelly either through the mesh, as it is drawn, or through the
 * ring positions, as physics sees it. Bodies are built when the scene starts or at the first
 * frame, so tests usually set picture, scale and bounciness before that, and some change the scale
 * later to exercise the live body.
 */
#include "PhysicsTestScene.h"

#include "platform/physics/JellyBody.h"
#include "platform/scene/MeshRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

using namespace purrnal;
using purrnal::test::PhysicsTestScene;

namespace {

// Picture sizes of the three kinds of screen cats, and the sizes of the five levels.
constexpr Vec2 kRoundCat{4.48f, 4.3f};
constexpr Vec2 kFestivalCat{4.4f, 5.1f};
constexpr Vec2 kActivityCat{4.0f, 4.4f};
constexpr float kLevelScale[5] = {0.236244f, 0.2603287f, 0.3200103f, 0.3612426f, 0.3944299f};
// Height of the floor's upper face, on which resting rims are expected.
constexpr float kFloor = -26;

// Sets the cat up before a frame has run on it, so its bodies are first built with these values.
// The caller still has to start or step the scene to get bodies.
JellyBody& jellyAt(PhysicsTestScene& t, Vec3 at, Vec2 picture, float scale, bool bouncy = true) {
    Node& node = t.root.addChild("cat");
    node.setLocalPosition(at);
    auto& jelly = node.add<JellyBody>();
    jelly.setPicture("cat", picture);
    jelly.setScale(scale);
    jelly.setBouncy(bouncy);
    return jelly;
}

std::vector<Vec2> worldRim(const JellyBody& jelly) {
    std::vector<Vec2> rim;
    const MeshRenderer& mesh = *jelly.node().get<MeshRenderer>();
    // Vertex 0 is the fan's centre, so the outline starts at 1.
    for (size_t i = 1; i < mesh.vertices.size(); ++i)
        rim.push_back(jelly.node().localToWorld(mesh.vertices[i]).xy());
    return rim;
}

float lowestRim(const JellyBody& jelly) {
    float lowest = INFINITY;
    for (Vec2 p : worldRim(jelly))
        lowest = std::min(lowest, p.y);
    return lowest;
}

// Height over width of the ring: 1 for a round body at rest, lower when squashed.
float aspect(const JellyBody& jelly) {
    float left = INFINITY, right = -INFINITY, bottom = INFINITY, top = -INFINITY;
    for (int k = 0; k < jelly.ringCount(); ++k) {
        Vec2 p = jelly.ringPosition(k);
        left = std::min(left, p.x), right = std::max(right, p.x);
        bottom = std::min(bottom, p.y), top = std::max(top, p.y);
    }
    return (top - bottom) / (right - left);
}

// How far the ring is from its rest distances, as the largest fraction of a rest distance.
float deformation(const JellyBody& jelly) {
    // A distance at 0.8 or 1.2 of its rest length counts as 0.2; the largest wins, so one dented
    // spot is enough to show.
    float most = 0;
    for (int k = 0; k < jelly.ringCount(); ++k) {
        float now = (jelly.ringPosition(k) - jelly.centerPosition()).length();
        most = std::max(most, std::abs(now / jelly.restDistance(k) - 1));
    }
    return most;
}

// Where the picture's up points: ring body count − 1 sits straight above the centre at rest, body
// count / 2 − 1 straight below it.
Vec2 pictureUp(const JellyBody& jelly) {
    int count = jelly.ringCount();
    // Taken between two opposite ring bodies, so it shows how far the body itself has turned; with
    // 12 bodies it would run from body 5 to body 11.
    Vec2 axis = jelly.ringPosition(count - 1) - jelly.ringPosition(count / 2 - 1);
    return axis * (1 / axis.length());
}

// The cross and dot products give the angle without unit vectors, and the absolute value folds it
// into 0..180: (0, 1) and (−1, 0) have cross 1 and dot 0, hence 90.
float degreesBetween(Vec2 a, Vec2 b) {
    return std::abs(std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y)) * 180 /
           std::numbers::pi_v<float>;
}

// The mesh in world space: its area (of the clockwise triangles) and how many of them turned over.
struct MeshShape {
    float area = 0;
    int turnedOver = 0;
};
MeshShape meshShape(const JellyBody& jelly) {
    const MeshRenderer& mesh = *jelly.node().get<MeshRenderer>();
    MeshShape shape;
    for (size_t i = 0; i < mesh.triangles.size(); i += 3) {
        Vec2 a = jelly.node().localToWorld(mesh.vertices[mesh.triangles[i]]).xy();
        Vec2 b = jelly.node().localToWorld(mesh.vertices[mesh.triangles[i + 1]]).xy();
        Vec2 c = jelly.node().localToWorld(mesh.vertices[mesh.triangles[i + 2]]).xy();
        // Twice the signed area, negative for a clockwise triangle: (0, 0), (0, 1), (1, 0) gives
        // −1, which adds 0.5 to the area. A triangle that turned over takes area away, and one
        // squeezed flat to zero counts as turned over too.
        float twice = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        shape.area -= twice / 2;
        shape.turnedOver += twice >= 0;
    }
    return shape;
}

// Even-odd test on the polygon through the ring bodies' centres: a ray to the right of p flips the
// answer at each edge it crosses. b starts at the last body, so the closing edge is included, and
// the height test passes over horizontal edges before the division by their height.
bool inside(const JellyBody& jelly, Vec2 p) {
    bool in = false;
    int n = jelly.ringCount();
    for (int a = 0, b = n - 1; a < n; b = a++) {
        Vec2 pa = jelly.ringPosition(a), pb = jelly.ringPosition(b);
        if ((pa.y > p.y) != (pb.y > p.y) && p.x < (pb.x - pa.x) * (p.y - pa.y) / (pb.y - pa.y) + pa.x)
            in = !in;
    }
    return in;
}

} // namespace

TEST(JellyBody, MeshIsAClockwiseFanWithThePicturesUVs) {
    PhysicsTestScene t;
    JellyBody& jelly = jellyAt(t, {0, 0, 0}, kFestivalCat, 0.3f);
    // Builds the bodies and the mesh without a step, so gravity has not yet pulled the shape out
    // of rest.
    t.scene.awakeAndStart();
    const MeshRenderer& mesh = *jelly.node().get<MeshRenderer>();
    // Two rim vertices per ring body, plus the centre vertex; the fan closes, so it has as many
    // triangles as rim vertices.
    int rim = 2 * jelly.ringCount();
    ASSERT_EQ(mesh.vertices.size(), size_t(rim + 1));
    ASSERT_EQ(mesh.uvs.size(), mesh.vertices.size());
    ASSERT_EQ(mesh.triangles.size(), size_t(3 * rim));
    EXPECT_EQ(mesh.picture, "cat");
    EXPECT_EQ(mesh.uvs[0], (Vec2{0.5f, 0.5f}));
    for (size_t i = 0; i < mesh.triangles.size(); i += 3) {
        Vec3 a = mesh.vertices[mesh.triangles[i]], b = mesh.vertices[mesh.triangles[i + 1]];
        Vec3 c = mesh.vertices[mesh.triangles[i + 2]];
        EXPECT_LT((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x), 0) << "triangle " << i / 3;
    }
    // Built and not yet stepped, the body is at rest: each vertex sits where its UV is in the picture,
    // in the node's space (the picture's own size; the node's scale does the rest).
    float lowU = 1, highU = 0, lowV = 1, highV = 0;
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        Vec2 uv = mesh.uvs[i];
        // A UV of (1, 0.5) belongs at x = 0.5 × 4.4 = 2.2 and y = 0, before the node's scale.
        EXPECT_NEAR(mesh.vertices[i].x, (uv.x - 0.5f) * kFestivalCat.x, 1e-4f);
        EXPECT_NEAR(mesh.vertices[i].y, (uv.y - 0.5f) * kFestivalCat.y, 1e-4f);
        lowU = std::min(lowU, uv.x), highU = std::max(highU, uv.x);
        lowV = std::min(lowV, uv.y), highV = std::max(highV, uv.y);
    }
    // The UVs must reach 0 and 1 on both axes: the outline touches the picture's edges instead of
    // stopping short.
    EXPECT_NEAR(lowU, 0, 1e-5f);
    EXPECT_NEAR(highU, 1, 1e-5f);
    EXPECT_NEAR(lowV, 0, 1e-5f);
    EXPECT_NEAR(highV, 1, 1e-5f);
}

TEST(JellyBody, PreviewShowsTheRestMeshWithoutBodies) {
    PhysicsTestScene t;
    JellyBody& jelly = jellyAt(t, {0, 0, 0}, kRoundCat, 0.3f);
    jelly.setPreview(true);
    t.seconds(1);
    EXPECT_FALSE(jelly.hasBodies());
    EXPECT_EQ(t.dynamicBodyCount(), 0);
    EXPECT_EQ(jelly.node().worldPosition(), (Vec3{0, 0, 0})) << "nothing moves a preview";
    std::vector<Vec3> rest = jelly.node().get<MeshRenderer>()->vertices;
    jelly.setScale(0.39f);
    EXPECT_EQ(jelly.node().scale().x, 0.39f);
    EXPECT_EQ(jelly.node().get<MeshRenderer>()->vertices, rest) << "the node's scale sizes the preview";

    // Leaving the preview builds the bodies at once, with no frame in between, and they then fall.
    jelly.setPreview(false);
    EXPECT_TRUE(jelly.hasBodies());
    t.seconds(0.5f);
    EXPECT_LT(jelly.centerPosition().y, -0.5f);
}

TEST(JellyBody, OutlineFollowsThePicturesAspect) {
    // The last picture is much wider than tall, 1.8 by 0.6 in the world, to show that the outline
    // is not tied to near-round cats.
    for (Vec2 picture : {kRoundCat, kFestivalCat, kActivityCat, Vec2{6, 2}}) {
        PhysicsTestScene t;
        JellyBody& jelly = jellyAt(t, {0, 0, 0}, picture, 0.3f);
        t.scene.awakeAndStart();
        float left = INFINITY, right = -INFINITY, bottom = INFINITY, top = -INFINITY;
        for (Vec2 p : worldRim(jelly)) {
            left = std::min(left, p.x), right = std::max(right, p.x);
            bottom = std::min(bottom, p.y), top = std::max(top, p.y);
        }
        EXPECT_NEAR(right - left, picture.x * 0.3f, 1e-3f);
        EXPECT_NEAR(top - bottom, picture.y * 0.3f, 1e-3f);
    }
}

TEST(JellyBody, ScaleChangesResizeALiveBodyAroundItsCentre) {
    PhysicsTestScene t({0, -50});
    t.floorAt(kFloor);
    JellyBody& jelly = jellyAt(t, {0, kFloor + 1, 0}, kRoundCat, kLevelScale[0]);
    t.seconds(2);
    float smallRest = jelly.restDistance(0);
    float x = jelly.centerPosition().x;

    jelly.setScale(kLevelScale[4]);
    // Checked before a step: setScale itself resizes the live body, here by about 1.67.
    EXPECT_NEAR(jelly.restDistance(0) / smallRest, kLevelScale[4] / kLevelScale[0], 1e-3f);
    t.seconds(2);
    EXPECT_NEAR(jelly.centerPosition().x, x, 0.1f);
    std::vector<Vec2> rim = worldRim(jelly);
    auto [left, right] =
        std::minmax_element(rim.begin(), rim.end(), [](Vec2 a, Vec2 b) { return a.x < b.x; });
    // The slack of 15 %, about 0.27 of 1.77, leaves room for the sag that widens a resting body.
    EXPECT_NEAR(right->x - left->x, kRoundCat.x * kLevelScale[4], 0.15f * kRoundCat.x * kLevelScale[4]);
    EXPECT_NEAR(lowestRim(jelly), kFloor, 0.05f) << "grown, it still rests on the floor";

    jelly.node().setScale(kLevelScale[2]); // directly on the node: taken before the next step
    t.frames(1);
    EXPECT_NEAR(jelly.restDistance(0) / smallRest, kLevelScale[2] / kLevelScale[0], 1e-3f);
}

TEST(JellyBody, CatsSettleOnTheFloor) {
    PhysicsTestScene t({0, -50});
    t.floorAt(kFloor);
    JellyBody* jellies[] = {
        &jellyAt(t, {-6, kFloor + 3, 0}, kRoundCat, kLevelScale[0]),
        &jellyAt(t, {-2, kFloor + 3, 0}, kFestivalCat, kLevelScale[4]),
        &jellyAt(t, {2, kFloor + 3, 0}, kActivityCat, kLevelScale[2]),
        &jellyAt(t, {6, kFloor + 3, 0}, kRoundCat, kLevelScale[3], false),
    };
    t.seconds(3);
    for (JellyBody* jelly : jellies) {
        EXPECT_LT(jelly->centerVelocity().length(), 0.05f);
        EXPECT_NEAR(lowestRim(*jelly), kFloor, 0.05f);
        // The festival cat's height is 5.1 / 4.4 ≈ 1.16 of its width, so its ring may sag to about
        // 0.87 but no further.
        EXPECT_GT(aspect(*jelly), 0.75f * jelly->pictureSize().y / jelly->pictureSize().x)
            << "sagging, not flattened";
        EXPECT_NEAR(jelly->centerPosition().x, jelly->node().worldPosition().x, 1e-5f);
    }
}

TEST(JellyBody, LandingSquashesAndBouncingJelliesWobbleBack) {
    // One drop in a scene of its own, so the two runs differ in bounciness alone. It returns how
    // far the aspect fell below rest and how far it then rose above it.
    auto landing = [](bool bouncy) {
        PhysicsTestScene t({0, -50});
        t.floorAt(kFloor);
        JellyBody& jelly = jellyAt(t, {0, kFloor + 4, 0}, kRoundCat, kLevelScale[2], bouncy);
        std::vector<float> aspects;
        for (int frame = 0; frame < 120; ++frame) {
            t.frames(1);
            aspects.push_back(aspect(jelly));
        }
        // After two seconds the last sample stands for the rest shape, gravity's sag included.
        float rest = aspects.back();
        auto squash = std::min_element(aspects.begin(), aspects.end());
        // Searched from the squash onwards, so the shape during the fall does not count as
        // rebound.
        float rebound = *std::max_element(squash, aspects.end());
        return std::pair{rest - *squash, rebound - rest};
    };
    auto [bouncySquash, bouncyRebound] = landing(true);
    auto [calmSquash, calmRebound] = landing(false);
    EXPECT_GT(bouncySquash, 0.15f);
    EXPECT_GT(calmSquash, 0.1f);
    EXPECT_GT(bouncyRebound, 0.05f) << "a bouncing jelly overshoots its rest shape";
    EXPECT_LT(calmRebound, 0.04f) << "a calm one settles into it";
}

TEST(JellyBody, APushMakesItWobbleAndItSettlesAgain) {
    PhysicsTestScene t({0, -50});
    t.floorAt(kFloor);
    JellyBody& jelly = jellyAt(t, {0, kFloor + 1, 0}, kRoundCat, kLevelScale[1]);
    t.seconds(2);
    // The sag under gravity already deforms the body, so the wobble is measured against this value
    // and not against zero.
    float resting = deformation(jelly);
    Vec2 push{2, -2};
    jelly.applyImpulse(push * 0.5f); // about a third of the body's mass, so a velocity change of ~4
    float most = 0;
    for (int frame = 0; frame < 30; ++frame) {
        t.frames(1);
        most = std::max(most, deformation(jelly));
    }
    EXPECT_GT(most, resting + 0.05f);
    t.seconds(3);
    EXPECT_LT(jelly.centerVelocity().length(), 0.05f);
    EXPECT_NEAR(deformation(jelly), resting, 0.03f);
}

// Like a weighted toy: whatever way it lands, under steady gravity it turns until its picture's up points
// against gravity (the phone on its side included), soon after landing; without gravity it keeps its angle.
TEST(JellyBody, RightsItselfAgainstGravity) {
    struct Case {
        const char* name;
        float rotation; // degrees, counter-clockwise, at the start
        Vec2 gravity;
        float scale;
        bool bouncy;
        float seconds;
        Vec2 up; // where the picture's up must end
    };
    // With gravity, the expected up is opposite to it: pulled to the right by (50, 0), the
    // picture's up ends at (−1, 0). Without gravity the start angle must last: 90 degrees
    // counter-clockwise turns (0, 1) into (−1, 0).
    const Case cases[] = {
        {"upside down", 150, {0, -50}, kLevelScale[0], true, 3, {0, 1}},
        {"on its side, back up within a second of landing",
         90,
         {0, -50},
         kLevelScale[4],
         false,
         1.5f,
         {0, 1}},
        {"on its other side", -100, {0, -50}, kLevelScale[2], true, 1.5f, {0, 1}},
        {"the phone on its side", 0, {50, 0}, kLevelScale[2], true, 3, {-1, 0}},
        {"no gravity", 90, {0, 0}, kLevelScale[2], true, 1, {-1, 0}},
    };
    for (const Case& c : cases) {
        PhysicsTestScene t(c.gravity);
        t.floorAt(kFloor);
        // The box is 20 wide and shifted by 10, so its left face is at x = 20. It serves as the
        // ground when gravity points right; the start at x = 18 is then two units from it, as the
        // other cases start two above the floor.
        t.slab("wallright", {20, 0, 0}, {20, 200}, {10, 0});
        Node& node = t.root.addChild("cat");
        node.setLocalPosition(c.gravity.x > 0 ? Vec3{18, -20, 0} : Vec3{0, kFloor + 2, 0});
        // Turned before the jelly is added, so the body is built at this angle.
        node.setRotation(c.rotation);
        auto& jelly = node.add<JellyBody>();
        jelly.setPicture("cat", kFestivalCat);
        jelly.setScale(c.scale);
        jelly.setBouncy(c.bouncy);
        t.seconds(c.seconds);
        EXPECT_LT(degreesBetween(pictureUp(jelly), c.up), 10) << c.name;
    }
}

TEST(JellyBody, NodeAndItsChildrenFollowTheCentre) {
    PhysicsTestScene t({0, -50});
    t.floorAt(kFloor);
    JellyBody& jelly = jellyAt(t, {3, 0, 2}, kActivityCat, 0.3f);
    Node& label = jelly.node().addChild("label");
    label.setLocalPosition({0, 1, 0});
    t.seconds(2);
    EXPECT_LT(jelly.centerPosition().y, kFloor + 1);
    EXPECT_EQ(jelly.node().worldPosition().xy(), jelly.centerPosition());
    EXPECT_EQ(jelly.node().worldPosition().z, 2);
    // Local height 1 times the node's scale 0.3. A node that turned noticeably with the rolling
    // body would give less.
    EXPECT_NEAR((label.worldPosition() - jelly.node().worldPosition()).y, 0.3f, 1e-5f);

    jelly.node().setWorldPosition({-5, 0, 2}); // moved by code: the whole body goes along
    t.frames(1);
    EXPECT_NEAR(jelly.centerPosition().x, -5, 0.01f);
    // Ring body 0 belongs about half its rest distance to the left of the centre, so this shows
    // that the ring moved along and did not trail behind.
    EXPECT_NEAR(jelly.ringPosition(0).x - jelly.centerPosition().x, -jelly.restDistance(0) * 0.5f, 0.3f);
}

TEST(JellyBody, HiddenJellyStandsStillAndComesBack) {
    PhysicsTestScene t({0, -50});
    JellyBody& jelly = jellyAt(t, {0, 0, 0}, kRoundCat, 0.3f);
    // One frame builds the body, so that hiding it has something to hold still.
    t.frames(1);
    Vec2 before = jelly.centerPosition();
    jelly.node().setActive(false);
    t.seconds(1);
    EXPECT_EQ(jelly.centerPosition(), before);
    jelly.node().setActive(true);
    t.seconds(0.5f);
    EXPECT_LT(jelly.centerPosition().y, before.y - 1);
}

TEST(JellyBody, CopiesOfATemplateBuildTheirOwnBodies) {
    PhysicsTestScene t({0, -50});
    t.floorAt(kFloor);
    // The pattern lies under an inactive parent, so it builds no bodies itself and serves as the
    // source of copies.
    Node& patterns = t.root.addChild("catPatterns");
    patterns.setActive(false);
    auto& pattern = patterns.addChild("pattern").add<JellyBody>();
    // A setting on the pattern's renderer that has to survive both the copying and the jelly's own
    // use of the renderer; it is looked for on a copy below.
    pattern.node().add<MeshRenderer>().sortingOrder = 3;
    Node& canvas = t.root.addChild("catCanvas");
    t.frames(1);

    // As the screen places a cat: copy, then the picture and the scale of its level.
    JellyBody* copies[2];
    for (int i = 0; i < 2; ++i) {
        Node& copy = t.scene.instantiate(pattern.node(), canvas, {float(i * 4), 0, 0});
        copy.setActive(true);
        copies[i] = copy.get<JellyBody>();
        copies[i]->setPicture("cat" + std::to_string(i), kRoundCat);
        copies[i]->setScale(kLevelScale[i]);
    }
    t.frames(1);
    EXPECT_FALSE(pattern.hasBodies());
    // A cat is its ring plus two more dynamic bodies; the pattern adds none to the count.
    EXPECT_EQ(t.dynamicBodyCount(), 2 * (JellyBody::kDefaultRingCount + 2));
    EXPECT_EQ(copies[1]->node().get<MeshRenderer>()->picture, "cat1");
    EXPECT_EQ(copies[1]->node().get<MeshRenderer>()->sortingOrder, 3);
    EXPECT_NEAR(copies[1]->centerPosition().x, 4, 1e-4f);

    // The second cat must lose nothing with the first, which shows that the copies share no
    // bodies.
    t.scene.destroy(copies[0]->node());
    t.seconds(2.5f);
    EXPECT_EQ(t.dynamicBodyCount(), JellyBody::kDefaultRingCount + 2);
    EXPECT_NEAR(lowestRim(*copies[1]), kFloor, 0.05f);
}

TEST(JellyBody, JelliesMadeOnTopOfEachOtherTakeFreePlaces) {
    PhysicsTestScene t({0, -50});
    t.floorAt(kFloor);
    std::vector<JellyBody*> jellies;
    for (int i = 0; i < 9; ++i)
        jellies.push_back(&jellyAt(t, {9, kFloor + 5, 0}, kRoundCat, kLevelScale[i % 5]));
    // One frame is enough: the places are chosen when the bodies are built, not reached by pushing
    // overlapping cats apart.
    t.frames(1);
    for (size_t a = 0; a < jellies.size(); ++a) {
        for (size_t b = 0; b < a; ++b) {
            float apart = (jellies[a]->centerPosition() - jellies[b]->centerPosition()).length();
            float reach = (jellies[a]->restDistance(2) + jellies[b]->restDistance(2));
            EXPECT_GT(apart, reach) << a << " and " << b;
        }
    }
}

// A closed room that holds a few cats: the ones made where there is no room wait, undrawn and without
// bodies, and come in once there is; none is ever made inside another, nor behind a wall.
TEST(JellyBody, JelliesThatFindNoRoomWaitAndComeInWhenThereIsRoom) {
    // A room 6 wide and 5 high, for cats of about 1.77 by 1.70: at least four must fit, and twelve
    // must not.
    constexpr float kHalfWidth = 3, kCeiling = kFloor + 5;
    PhysicsTestScene t({0, -50});
    t.floorAt(kFloor);
    // The offsets of these three slabs are half their thickness, which puts the inner face on the
    // given coordinate.
    t.slab("ceiling", {0, kCeiling, 0}, {40, 20}, {0, 10});
    t.slab("wallleft", {-kHalfWidth, 0, 0}, {20, 200}, {-10, 0});
    t.slab("wallright", {kHalfWidth, 0, 0}, {20, 200}, {10, 0});
    std::vector<JellyBody*> jellies;
    for (int i = 0; i < 12; ++i)
        jellies.push_back(&jellyAt(t, {0, kFloor + 3, 0}, kRoundCat, kLevelScale[4]));
    // Counts the cats with bodies, checking on the way that their centres are inside the room and
    // that no ring body lies inside another cat's ring. Pairs are tested in both directions, since
    // a small overlap can show in one ring alone.
    auto check = [&](const char* when) {
        int built = 0;
        for (size_t a = 0; a < jellies.size(); ++a) {
            if (!jellies[a]->hasBodies())
                continue;
            ++built;
            Vec2 c = jellies[a]->centerPosition();
            EXPECT_TRUE(std::abs(c.x) < kHalfWidth && c.y > kFloor && c.y < kCeiling) << when << ": " << a;
            for (size_t b = 0; b < jellies.size(); ++b) {
                for (int k = 0; b != a && jellies[b]->hasBodies() && k < jellies[b]->ringCount(); ++k)
                    EXPECT_FALSE(inside(*jellies[a], jellies[b]->ringPosition(k)))
                        << when << ": " << a << ", " << b;
            }
        }
        return built;
    };
    t.frames(1);
    int first = check("made");
    EXPECT_GE(first, 4);
    EXPECT_LT(first, 12);
    for (JellyBody* jelly : jellies) {
        EXPECT_EQ(jelly->waitingForRoom(), !jelly->hasBodies());
        EXPECT_EQ(jelly->node().get<MeshRenderer>()->visible, jelly->hasBodies());
    }

    t.seconds(3); // the first ones settle; any room they leave is taken
    int settled = check("settled");
    EXPECT_GE(settled, first);
    for (JellyBody* jelly : jellies) {
        if (jelly->hasBodies())
            t.scene.destroy(jelly->node());
    }
    // Drops the destroyed cats from the list, so the later checks look at those that had been
    // waiting.
    std::erase_if(jellies, [](JellyBody* jelly) { return jelly->hasBodies(); });
    t.seconds(5);
    // The emptied room should take as many as it did at first, or all that are left: with 5 built
    // of 12, 7 wait and at least 5 must come in.
    EXPECT_GE(check("room made"), std::min<int>(int(jellies.size()), first));
    // Between booleans, != means that exactly one of the two holds.
    EXPECT_TRUE(
        std::ranges::all_of(jellies, [](JellyBody* j) { return j->waitingForRoom() != j->hasBodies(); }));
}

// Jellies grown where they lie in a settled crowd (a cat's level raised) take places of their own instead
// of swallowing their neighbours' edges.
TEST(JellyBody, JelliesGrownInACrowdDoNotSwallowTheirNeighbours) {
    PhysicsTestScene t({0, -50});
    t.floorAt(kFloor);
    t.slab("wallleft", {-6, 0, 0}, {20, 200}, {-10, 0});
    t.slab("wallright", {6, 0, 0}, {20, 200}, {10, 0});
    std::vector<JellyBody*> jellies;
    // Six columns 1.8 apart from −4.5 to 4.5, four rows high; cats about 1.06 wide start clear of
    // one another.
    for (int i = 0; i < 24; ++i)
        jellies.push_back(&jellyAt(t, {-4.5f + 1.8f * float(i % 6), kFloor + 1 + 1.8f * float(i / 6), 0},
                                   kRoundCat, kLevelScale[0]));
    t.seconds(4);
    // These six started in the second row from the bottom, so they grow with neighbours below and
    // above.
    for (int i = 6; i < 12; ++i)
        jellies[size_t(i)]->setScale(kLevelScale[4]);
    t.seconds(3);
    for (JellyBody* jelly : jellies) {
        ASSERT_TRUE(jelly->hasBodies());
        for (JellyBody* other : jellies) {
            for (int k = 0; other != jelly && k < other->ringCount(); ++k)
                EXPECT_FALSE(inside(*jelly, other->ringPosition(k))) << "entangled jellies";
        }
    }
}

// Forty cats, the most the screen shows, in the screen's box under a tilt storm: the gravity turns to
// a random tilt every second and flips over every fifth. Nothing may explode, tunnel, tangle, fold, be
// crushed or get lost; afterwards the pile settles and soon falls asleep.
TEST(JellyBody, FortyCatsSurviveATiltStorm) {
    constexpr float kLeft = -12.3747f, kRight = 19.1747f, kCeiling = 27;
    constexpr float kStormSeconds = 20, kCalmSeconds = 7; // a fall from the ceiling and a settle
    PhysicsTestScene t({0, -50});
    t.slab("wallleft", {kLeft, 0, 0}, {20, 200}, {-10, 0});
    t.slab("wallright", {kRight, 0, 0}, {20, 200}, {10, 0});
    t.floorAt(kFloor);
    t.slab("ceiling", {0, kCeiling, 0}, {200, 20}, {0, 10});
    Node& canvas = t.root.addChild("catCanvas");
    const float columns[4] = {-9, -3, 3, 9};
    const float rows[8] = {-21, -14.5f, -8.6f, -2.2f, 4.1f, 9.9f, 15.9f, 21.7f};
    const Vec2 pictures[3] = {kRoundCat, kFestivalCat, kActivityCat};
    // Fixed seed, so a run can be repeated with the same scales and tilts.
    std::mt19937 random(20240917);
    std::vector<JellyBody*> jellies;
    for (int i = 0; i < 40; ++i) {
        int place = std::min(i, 31); // the last nine start on the same place, as on the screen
        Node& node = canvas.addChild("cat");
        // Places fill row by row, four to a row: cat 13 goes to column 1 of row 3, at (−3, −2.2).
        node.setLocalPosition({columns[place % 4], rows[place / 4], 0});
        auto& jelly = node.add<JellyBody>();
        jelly.setPicture("cat", pictures[i % 3]);
        jelly.setScale(kLevelScale[random() % 5]);
        jelly.setBouncy(i % 4 != 0);
        jellies.push_back(&jelly);
    }
    t.scene.awakeAndStart(); // built, not yet stepped: every mesh at rest
    std::vector<float> restArea;
    for (JellyBody* jelly : jellies)
        restArea.push_back(meshShape(*jelly).area);
    t.frames(1);
    const int bodies = t.dynamicBodyCount();
    // The cats that share the last place must have found room by now, or the count would fall
    // short.
    ASSERT_EQ(bodies, 40 * (JellyBody::kDefaultRingCount + 2));

    std::uniform_real_distribution<float> tilt(-1, 1);
    // Running extremes over the whole run. Stretch and area are fractions of the rest value, so
    // they start at 1; depth starts at 0 and stays there while the centres are inside the walls.
    float fastest = 0, leastStretch = 1, mostStretch = 1, deepest = 0, leastArea = 1;
    int foldedFrames = 0;
    int frames = int((kStormSeconds + kCalmSeconds) * 60);
    for (int frame = 0; frame < frames && !HasFailure(); ++frame) {
        // A new tilt is drawn each second, and every fifth is replaced by the reverse of the
        // gravity in force; at frame 0 that turns (0, −50) into (0, 50), so the storm opens with a
        // fall upwards. From frame 1200 on, gravity stays straight down.
        if (frame % 60 == 0) {
            Vec2 gravity{tilt(random) * 50, tilt(random) * 50};
            if (frame % 300 == 0)
                gravity = t.world.gravity() * -1;
            t.world.setGravity(frame >= kStormSeconds * 60 ? Vec2{0, -50} : gravity);
        }
        t.frames(1);
        for (b2Body* body = t.world.box2d().GetBodyList(); body; body = body->GetNext()) {
            b2Vec2 p = body->GetPosition();
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << "frame " << frame;
            fastest = std::max(fastest, body->GetLinearVelocity().Length());
            // Static bodies carry the walls themselves, so they are left out. A centre at y =
            // −26.1 is 0.1 past the floor's face.
            if (body->GetType() == b2_dynamicBody)
                deepest = std::max({deepest, kLeft - p.x, p.x - kRight, kFloor - p.y, p.y - kCeiling});
        }
        for (size_t i = 0; i < jellies.size(); ++i) {
            MeshShape shape = meshShape(*jellies[i]);
            leastArea = std::min(leastArea, shape.area / restArea[i]);
            // Adds one per cat and frame, however many triangles turned over.
            foldedFrames += shape.turnedOver > 0;
        }
        for (JellyBody* jelly : jellies) {
            for (int k = 0; k < jelly->ringCount(); ++k) {
                float stretch =
                    (jelly->ringPosition(k) - jelly->centerPosition()).length() / jelly->restDistance(k);
                leastStretch = std::min(leastStretch, stretch);
                mostStretch = std::max(mostStretch, stretch);
            }
        }
    }
    EXPECT_EQ(t.dynamicBodyCount(), bodies);
    // Terminal speed under the strongest tilt is √2 × 50 / the bouncing damping, about 59.
    EXPECT_LT(fastest, 60);
    EXPECT_LT(deepest, 0.25f) << "a body's centre went that far past a wall's face";
    EXPECT_GT(leastStretch, 0.3f);
    EXPECT_LT(mostStretch, 1.6f);
    EXPECT_EQ(foldedFrames, 0) << "cat-frames with a mesh triangle turned over";
    EXPECT_GT(leastArea, 0.6f) << "share of its rest area a body kept";
    for (JellyBody* jelly : jellies) {
        EXPECT_LT(jelly->centerVelocity().length(), 0.15f) << "settled after the storm";
        for (JellyBody* other : jellies) {
            for (int k = 0; other != jelly && k < other->ringCount(); ++k)
                EXPECT_FALSE(inside(*jelly, other->ringPosition(k))) << "entangled jellies";
        }
    }
    // Up to 15 more seconds to fall asleep, ending as soon as the world is at rest.
    for (int frame = 0; frame < 15 * 60 && !t.world.atRest(); ++frame)
        t.frames(1);
    EXPECT_TRUE(t.world.atRest()) << "the pile falls asleep";
}
