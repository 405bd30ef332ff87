// Forty jelly cats in the home screen's box under a tilt storm: one fixed physics step through
// PhysicsWorld (substeps, node syncing, write-back to the nodes, mesh update, contact events) against
// the bare Box2D steps of an identical raw world. Both start from the same state and run the same steps;
// the jellies' righting forces are the only difference in motion, so the contact counts at the end are
// close, not equal.

#include "mainscreen/ScreenMetrics.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/JellyBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Scene.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <vector>

using namespace purrnal;

namespace {

constexpr float kLevelScale[5] = {0.236244f, 0.2603287f, 0.3200103f, 0.3612426f, 0.3944299f};
// The home screen's cats at scale 1: their pictures' sizes, drawn 2.4 times larger.
constexpr Vec2 kPictures[3] = {{10.752f, 10.08f}, {11.04f, 10.56f}, {10.752f, 10.08f}};

// The gravity of step i: a new tilt every 50 steps (a second), the same sequence for both worlds.
Vec2 gravityAt(int64_t step) {
    std::mt19937 random(static_cast<uint32_t>(step / 50));
    std::uniform_real_distribution<float> tilt(-1, 1);
    return {tilt(random) * 50, tilt(random) * 50};
}

// The home screen's room on a 1080 × 1920 phone with N cats of every level, placed as the diary places
// them: one on each place of its table from the floor up (under the ceiling), the rest where new cats
// drop in; each takes the nearest free place, or waits for room.
struct CatBox {
    PhysicsWorld world;
    Scene scene{"bench"};
    std::vector<JellyBody*> jellies;

    explicit CatBox(int cats = 40) {
        scene.services().provide(&world);
        world.setGravity({0, -50});
        Node& root = scene.createRoot("World", Space::World);
        ScreenMetrics m = ScreenMetrics::forScreen(1080, 1920);
        const float left = m.wallLeftX - 0.23f, right = m.wallRightX - 6.57f;
        const float floor = -kWorldHalfHeight + 0.2f, ceiling = catRoomTop(canvasUnitsHigh(m));
        auto slab = [&](Vec3 at, Vec2 size, Vec2 offset) {
            Node& node = root.addChild("wall");
            node.setLocalPosition(at);
            auto& box = node.add<BoxCollider2D>();
            box.setSize(size);
            box.setOffset(offset);
        };
        slab({left, 0, 0}, {20, 120}, {-10, 0});
        slab({right, 0, 0}, {20, 120}, {10, 0});
        slab({0, floor, 0}, {80, 20}, {0, -10});
        slab({0, ceiling, 0}, {80, 20}, {0, 10});
        const float columns[4] = {-9, -3, 3, 9};
        const float rows[8] = {-21, -14.5f, -8.6f, -2.2f, 4.1f, 9.9f, 15.9f, 21.7f};
        Node& canvas = root.addChild("catCanvas");
        for (int i = 0; i < cats; ++i) {
            int place = std::min(i, 31);
            Vec2 picture = kPictures[i % 3];
            float scale = kLevelScale[i % 5];
            float radius = std::max(picture.x, picture.y) * scale / 2;
            Node& node = canvas.addChild("cat");
            node.setLocalPosition(
                {columns[place % 4], std::min(rows[place / 4], ceiling - radius - 0.1f), 0});
            auto& jelly = node.add<JellyBody>();
            jelly.setPicture("cat", picture);
            jelly.setScale(scale);
            jellies.push_back(&jelly);
        }
        scene.awakeAndStart();
    }

    int awakeBodies() {
        int awake = 0;
        for (b2Body* body = world.box2d().GetBodyList(); body; body = body->GetNext())
            awake += body->GetType() == b2_dynamicBody && body->IsAwake();
        return awake;
    }
    int touchingContacts() {
        int touching = 0;
        for (b2Contact* contact = world.box2d().GetContactList(); contact; contact = contact->GetNext())
            touching += contact->IsTouching();
        return touching;
    }
    int waitingCats() {
        return int(std::ranges::count_if(jellies, [](const JellyBody* j) { return j->waitingForRoom(); }));
    }
};

// A raw Box2D world with the same bodies, fixtures and joints as `from`. The parts of one jelly share a
// negative collision group, Box2D's own way to keep them from colliding with each other.
// Bodies and joints are made in the original's creation order (Box2D lists the newest first), so the
// broad phase numbers them alike and both worlds solve in the same order.
std::unique_ptr<b2World> bareCopy(b2World& from) {
    auto world = std::make_unique<b2World>(from.GetGravity());
    world->SetContinuousPhysics(false);
    std::map<b2Body*, b2Body*> copies;
    std::map<uintptr_t, int16> groups;
    std::vector<b2Body*> bodies;
    for (b2Body* body = from.GetBodyList(); body; body = body->GetNext())
        bodies.insert(bodies.begin(), body);
    std::vector<b2Joint*> joints;
    for (b2Joint* joint = from.GetJointList(); joint; joint = joint->GetNext())
        joints.insert(joints.begin(), joint);
    for (b2Body* body : bodies) {
        b2BodyDef def;
        def.type = body->GetType();
        def.position = body->GetPosition();
        def.angle = body->GetAngle();
        def.linearVelocity = body->GetLinearVelocity();
        def.linearDamping = body->GetLinearDamping();
        def.fixedRotation = body->IsFixedRotation();
        def.awake = body->IsAwake();
        b2Body* copy = world->CreateBody(&def);
        for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
            b2FixtureDef fixtureDef;
            fixtureDef.shape = fixture->GetShape();
            fixtureDef.friction = fixture->GetFriction();
            fixtureDef.restitution = fixture->GetRestitution();
            if (uintptr_t owner = fixture->GetUserData().pointer; owner && body->GetType() == b2_dynamicBody)
                fixtureDef.filter.groupIndex =
                    groups.try_emplace(owner, int16(-1 - int(groups.size()))).first->second;
            copy->CreateFixture(&fixtureDef);
        }
        b2MassData mass;
        body->GetMassData(&mass);
        copy->SetMassData(&mass);
        copies[body] = copy;
    }
    for (b2Joint* joint : joints) {
        if (joint->GetType() == e_wheelJoint) {
            auto* track = static_cast<b2WheelJoint*>(joint);
            b2WheelJointDef def;
            def.bodyA = copies[joint->GetBodyA()];
            def.bodyB = copies[joint->GetBodyB()];
            def.localAnchorA = track->GetLocalAnchorA();
            def.localAnchorB = track->GetLocalAnchorB();
            def.localAxisA = track->GetLocalAxisA();
            def.enableLimit = track->IsLimitEnabled();
            def.lowerTranslation = track->GetLowerLimit();
            def.upperTranslation = track->GetUpperLimit();
            world->CreateJoint(&def);
            continue;
        }
        auto* spring = static_cast<b2DistanceJoint*>(joint);
        b2DistanceJointDef def;
        def.bodyA = copies[joint->GetBodyA()];
        def.bodyB = copies[joint->GetBodyB()];
        def.localAnchorA = spring->GetLocalAnchorA();
        def.localAnchorB = spring->GetLocalAnchorB();
        def.length = spring->GetLength();
        def.minLength = spring->GetMinLength();
        def.maxLength = spring->GetMaxLength();
        def.stiffness = spring->GetStiffness();
        def.damping = spring->GetDamping();
        world->CreateJoint(&def);
    }
    return world;
}

void BM_PhysicsWorldStep(benchmark::State& state) {
    CatBox box;
    int64_t step = 0;
    for (auto _ : state) {
        box.world.setGravity(gravityAt(step++));
        box.world.step(PhysicsWorld::kFixedStep);
    }
    state.counters["contacts"] = box.world.box2d().GetContactCount();
}
// Both run the same 1500 steps (30 s of tilt storm) from the same state.
BENCHMARK(BM_PhysicsWorldStep)->Unit(benchmark::kMicrosecond)->Iterations(1500);

void BM_BareBox2DStep(benchmark::State& state) {
    CatBox box;
    std::unique_ptr<b2World> world = bareCopy(box.world.box2d());
    int64_t step = 0;
    Vec2 wokenFor = box.world.gravity();
    for (auto _ : state) {
        // As PhysicsWorld does: a new tilt wakes the sleeping bodies.
        Vec2 gravity = gravityAt(step++);
        world->SetGravity({gravity.x, gravity.y});
        if ((gravity - wokenFor).length() > PhysicsWorld::kGravityWakeTolerance) {
            wokenFor = gravity;
            for (b2Body* body = world->GetBodyList(); body; body = body->GetNext())
                if (body->GetType() == b2_dynamicBody)
                    body->SetAwake(true);
        }
        for (int i = 0; i < PhysicsWorld::kSubsteps; ++i)
            world->Step(PhysicsWorld::kFixedStep / PhysicsWorld::kSubsteps, PhysicsWorld::kVelocityIterations,
                        PhysicsWorld::kPositionIterations);
    }
    state.counters["contacts"] = world->GetContactCount();
}
BENCHMARK(BM_BareBox2DStep)->Unit(benchmark::kMicrosecond)->Iterations(1500);

} // namespace

namespace {

// Twenty seconds of tilt storm (a new tilt every second) for a pile of N cats in the home screen's room,
// headless: the cost must grow with the cats, not with their pairs. Counters at the end: Box2D's contacts
// (pairs of overlapping boxes), those touching, awake bodies, and cats still waiting for room.
void BM_JellyPileTwentySeconds(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto box = std::make_unique<CatBox>(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        for (int64_t step = 0; step < 1000; ++step) {
            box->world.setGravity(gravityAt(step));
            box->world.step(PhysicsWorld::kFixedStep);
        }
        state.PauseTiming();
        state.counters["contacts"] = box->world.box2d().GetContactCount();
        state.counters["touching"] = box->touchingContacts();
        state.counters["awake"] = box->awakeBodies();
        state.counters["waiting"] = box->waitingCats();
        box.reset();
        state.ResumeTiming();
    }
}
// At their levels' sizes about ninety cats fill the room to its ceiling; of a hundred the rest wait.
BENCHMARK(BM_JellyPileTwentySeconds)
    ->Arg(40)
    ->Arg(80)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// A pile of N cats dropped in and left alone for twenty seconds: then the step of a pile at rest, which
// should be asleep and cost next to nothing.
void BM_JellyPileAtRest(benchmark::State& state) {
    CatBox box(static_cast<int>(state.range(0)));
    for (int64_t step = 0; step < 1000; ++step)
        box.world.step(PhysicsWorld::kFixedStep);
    for (auto _ : state)
        box.world.step(PhysicsWorld::kFixedStep);
    state.counters["awake"] = box.awakeBodies();
    state.counters["waiting"] = box.waitingCats();
}
BENCHMARK(BM_JellyPileAtRest)->Arg(40)->Arg(80)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace
