#pragma once

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Scene.h"

#include <box2d/box2d.h>

namespace purrnal::test {

// A bare scene with a physics world, driven frame by frame as the Runtime will drive it.
struct PhysicsTestScene {
    PhysicsWorld world; // declared first: it outlives the scene's components
    Scene scene{"physics"};
    Node& root = scene.createRoot("World", Space::World);

    explicit PhysicsTestScene(Vec2 gravity = {0, -10}) {
        scene.services().provide(&world);
        world.setGravity(gravity);
    }

    void frames(int count, float delta = 1.f / 60) {
        for (int i = 0; i < count; ++i) {
            scene.awakeAndStart();
            world.step(delta);
            scene.flushDestroys();
        }
    }
    void seconds(float time) { frames(static_cast<int>(time * 60 + 0.5f)); }

    // A static box whose top (or, with a negative height, bottom) face is at the node.
    Node& slab(const char* name, Vec3 at, Vec2 size, Vec2 offset) {
        Node& node = root.addChild(name);
        node.setLocalPosition(at);
        auto& box = node.add<BoxCollider2D>();
        box.setSize(size);
        box.setOffset(offset);
        return node;
    }
    Node& floorAt(float y) { return slab("floor", {0, y, 0}, {200, 20}, {0, -10}); }

    int dynamicBodyCount() {
        int count = 0;
        for (b2Body* body = world.box2d().GetBodyList(); body; body = body->GetNext())
            count += body->GetType() == b2_dynamicBody;
        return count;
    }
};

} // namespace purrnal::test
