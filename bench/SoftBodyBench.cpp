// The soft-body toolkit's frame costs, each beside the physics it rides on:
// - a liquid of 484 particles (the block layout of a 230 × 230 picture, released): one frame of
//   PhysicsWorld (node syncing, steps, write-back of every particle) against the bare Box2D steps of the
//   same bodies;
// - a 30 × 30 spring mesh with one node held by a finger: the physics step against the mesh refresh plus
//   a flip test of every triangle;
// - 5, 10 and 20 circle soft bodies of the default size: the component's disc refresh plus the physics.

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "softbody/CircleSoftBody.h"
#include "softbody/ParticleMosaic.h"
#include "softbody/SpringMesh.h"
#include "softbody/SpringMeshFolds.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>

using namespace purrnal;
using namespace Quillfen;

namespace {

/// A world with a floor and two walls `width` units apart.
struct Box {
    PhysicsWorld world;
    Scene scene{"bench"};
    Node& root = scene.createRoot("World", Space::World);
    Node& patterns = root.addChild("Patterns");

    explicit Box(float width = 16) {
        scene.services().provide(&world);
        patterns.setActive(false);
        auto slab = [&](Vec3 at, Vec2 size) {
            Node& node = root.addChild("wall");
            node.setLocalPosition(at);
            node.add<BoxCollider2D>().setSize(size);
        };
        slab({0, -15, 0}, {width + 24, 10});
        slab({-width / 2 - 5, 0, 0}, {10, 60});
        slab({width / 2 + 5, 0, 0}, {10, 60});
    }
};

struct LiquidBox : Box {
    std::vector<NodeRef> particles;

    LiquidBox() {
        Node& pattern = patterns.addChild("liquidPattern");
        pattern.add<MeshRenderer>();
        pattern.add<CircleCollider2D>().setRadius(0.14f);
        pattern.add<Rigidbody2D>().setGravityScale(0);
        // The block layout of a 230 × 230 picture with width 7 and size 0.3: 22 × 22 particles.
        for (int f = 0; f < 22; ++f) {
            for (int i = 0; i < 22; ++i) {
                Node& p = scene.instantiate(pattern, root,
                                            {(float(i) - 11.5f) * 0.3f, (float(f) - 11.5f) * 0.3f, 0});
                p.setActive(true);
                particles.push_back(p.ref());
            }
        }
        scene.awakeAndStart();
        releaseParticles(particles, 1);
        world.step(PhysicsWorld::kFixedStep); // the release reaches the bodies
    }
};

/// A raw Box2D world with copies of the dynamic and static bodies of `from` and their fixtures.
std::unique_ptr<b2World> bareBodies(b2World& from) {
    auto world = std::make_unique<b2World>(from.GetGravity());
    world->SetContinuousPhysics(false);
    std::vector<b2Body*> bodies;
    for (b2Body* body = from.GetBodyList(); body; body = body->GetNext())
        bodies.insert(bodies.begin(), body);
    for (b2Body* body : bodies) {
        b2BodyDef def;
        def.type = body->GetType();
        def.position = body->GetPosition();
        def.linearVelocity = body->GetLinearVelocity();
        def.linearDamping = body->GetLinearDamping();
        def.gravityScale = body->GetGravityScale();
        b2Body* copy = world->CreateBody(&def);
        for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
            b2FixtureDef fixtureDef;
            fixtureDef.shape = fixture->GetShape();
            fixtureDef.friction = fixture->GetFriction();
            copy->CreateFixture(&fixtureDef);
        }
        b2MassData mass;
        body->GetMassData(&mass);
        copy->SetMassData(&mass);
    }
    return world;
}

void BM_LiquidFrame(benchmark::State& state) {
    LiquidBox box;
    for (auto _ : state)
        box.world.step(PhysicsWorld::kFixedStep);
    state.counters["particles"] = double(box.particles.size());
}
// Both run the same 500 steps (10 s of the heap settling) from the same state.
BENCHMARK(BM_LiquidFrame)->Unit(benchmark::kMicrosecond)->Iterations(500);

void BM_LiquidBareBox2D(benchmark::State& state) {
    LiquidBox box;
    std::unique_ptr<b2World> world = bareBodies(box.world.box2d());
    for (auto _ : state) {
        for (int i = 0; i < PhysicsWorld::kSubsteps; ++i)
            world->Step(PhysicsWorld::kFixedStep / PhysicsWorld::kSubsteps, PhysicsWorld::kVelocityIterations,
                        PhysicsWorld::kPositionIterations);
    }
    state.counters["particles"] = double(box.particles.size());
}
BENCHMARK(BM_LiquidBareBox2D)->Unit(benchmark::kMicrosecond)->Iterations(500);

/// A 30 × 30 spring mesh (a 900 × 900 picture at 30 pixels a cell) floating without gravity.
struct SpringBox : Box {
    SpringMesh* mesh = nullptr;
    NodeRef held;
    float t = 0;

    SpringBox() {
        Node& pattern = patterns.addChild("pattern");
        pattern.add<CircleCollider2D>();
        pattern.add<Rigidbody2D>().setGravityScale(0);
        Node& center = root.addChild("center");
        mesh = &root.addChild("SpringMesh").add<SpringMesh>();
        mesh->texture2D = PictureInfo::make("cat", 900, 900);
        mesh->pattern = pattern.ref();
        mesh->center = center.ref();
        scene.awakeAndStart();
        held = mesh->jointTrans[15 + 15 * 30];
    }

    /// The finger circles around the middle node's rest place.
    void drag() {
        t += PhysicsWorld::kFixedStep;
        held->setWorldPosition({std::cos(t * 3) * 1.5f, std::sin(t * 3) * 1.5f, 0});
        held->get<Rigidbody2D>()->setVelocity({});
    }
};

void BM_SpringMesh30Physics(benchmark::State& state) {
    SpringBox box;
    for (auto _ : state) {
        box.drag();
        box.world.step(PhysicsWorld::kFixedStep);
    }
}
BENCHMARK(BM_SpringMesh30Physics)->Unit(benchmark::kMicrosecond)->Iterations(500);

void BM_SpringMesh30RefreshAndFlipTest(benchmark::State& state) {
    SpringBox box;
    const auto& triangles = box.mesh->meshGo->get<MeshRenderer>()->triangles;
    int folded = 0;
    for (auto _ : state) {
        state.PauseTiming();
        box.drag();
        box.world.step(PhysicsWorld::kFixedStep);
        state.ResumeTiming();
        box.mesh->lateUpdate();
        const auto& v = box.mesh->vertices;
        for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
            if (!(foldZ(v[size_t(triangles[t])], v[size_t(triangles[t + 1])], v[size_t(triangles[t + 2])]) >
                  0))
                ++folded;
        }
        benchmark::DoNotOptimize(folded);
    }
}
BENCHMARK(BM_SpringMesh30RefreshAndFlipTest)->Unit(benchmark::kMicrosecond)->Iterations(500);

void BM_CircleSoftBodies(benchmark::State& state) {
    const int count = int(state.range(0));
    // One row of discs (radius 4) on a long floor, each resting on its own: what is measured is the cost
    // of a body, not of a growing pile.
    Box box(11.f * float(count));
    Node& pattern = box.patterns.addChild("pattern");
    pattern.add<CircleCollider2D>();
    pattern.add<Rigidbody2D>();
    auto& bodies = box.root.addChild("CircleSoftBody").add<CircleSoftBody>();
    bodies.pattern = pattern.ref();
    auto place = [&](int i) { return Vec3{11.f * (float(i) - float(count - 1) / 2), -5, 0}; };
    bodies.offset = place(0);
    box.scene.awakeAndStart(); // the start makes the first body
    for (int i = 1; i < count; ++i) {
        bodies.offset = place(i);
        bodies.CreateSoftBodyStructure();
    }
    box.scene.awakeAndStart();
    const bool refreshOnly = state.range(1) != 0;
    for (auto _ : state) {
        if (refreshOnly) {
            state.PauseTiming();
            box.world.step(PhysicsWorld::kFixedStep);
            state.ResumeTiming();
            bodies.update();
        } else {
            bodies.update();
            box.world.step(PhysicsWorld::kFixedStep);
        }
    }
    state.counters["bodies"] = double(bodies.circleSofts.size());
    state.counters["perBody_us"] =
        benchmark::Counter(double(bodies.circleSofts.size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
// The second argument 1 times the disc refresh alone.
BENCHMARK(BM_CircleSoftBodies)
    ->ArgsProduct({{5, 10, 20}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(500);

} // namespace
