// Forty jelly cats in the home screen's box under a tilt storm: one fixed physics step through
// PhysicsWorld (substeps, node syncing, write-back to the nodes, mesh update, contact events) against
// the bare Box2D steps of an identical raw world. Both start from the same state and run the same steps;
// the jellies' righting forces are the only difference in motion, so the contact counts at the end are
// close, not equal.

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/JellyBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Scene.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <map>
#include <memory>
#include <random>
#include <vector>

using namespace purrnal;

namespace {

constexpr float kLevelScale[5] = {0.236244f, 0.2603287f, 0.3200103f, 0.3612426f, 0.3944299f};

// The gravity of step i: a new tilt every 50 steps (a second), the same sequence for both worlds.
Vec2 gravityAt(int64_t step) {
    std::mt19937 random(static_cast<uint32_t>(step / 50));
    std::uniform_real_distribution<float> tilt(-1, 1);
    return {tilt(random) * 50, tilt(random) * 50};
}

struct CatBox {
    PhysicsWorld world;
    Scene scene{"bench"};

    explicit CatBox(int cats = 40) {
        scene.services().provide(&world);
        world.setGravity({0, -50});
        Node& root = scene.createRoot("World", Space::World);
        auto slab = [&](Vec3 at, Vec2 size, Vec2 offset) {
            Node& node = root.addChild("wall");
            node.setLocalPosition(at);
            auto& box = node.add<BoxCollider2D>();
            box.setSize(size);
            box.setOffset(offset);
        };
        slab({-12.3747f, 0, 0}, {20, 200}, {-10, 0});
        slab({19.1747f, 0, 0}, {20, 200}, {10, 0});
        slab({0, -26, 0}, {200, 20}, {0, -10});
        slab({0, 27, 0}, {200, 20}, {0, 10});
        const Vec2 pictures[3] = {{4.48f, 4.3f}, {4.4f, 5.1f}, {4.0f, 4.4f}};
        Node& canvas = root.addChild("catCanvas");
        for (int i = 0; i < cats; ++i) {
            // Rows of four from the floor up; the rest start at the top place, as new cats drop in there
            // (each takes the nearest free place).
            int place = std::min(i, 31);
            Node& node = canvas.addChild("cat");
            node.setLocalPosition({-9 + 6.f * float(place % 4), -21 + 6.1f * float(place / 4), 0});
            auto& jelly = node.add<JellyBody>();
            jelly.setPicture("cat", pictures[i % 3]);
            jelly.setScale(kLevelScale[i % 5]);
            jelly.setBouncy(i % 4 != 0);
        }
        scene.awakeAndStart();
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

// Twenty seconds of tilt storm (a new tilt every second) for a pile of N cats, headless: the cost
// must grow with the cats, not with their pairs.
void BM_JellyPileTwentySeconds(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto box = std::make_unique<CatBox>(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        for (int64_t step = 0; step < 1000; ++step) {
            box->world.setGravity(gravityAt(step));
            box->world.step(PhysicsWorld::kFixedStep);
        }
        state.counters["contacts"] = box->world.box2d().GetContactCount();
        state.PauseTiming();
        box.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_JellyPileTwentySeconds)->Arg(40)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
