#pragma once

#include "platform/physics/PhysicsWorld.h"

namespace purrnal {

class Scene;

/// A physics component that keeps Box2D objects of its own in step with its node. It attaches itself to
/// the PhysicsWorld when it creates them and detaches before it destroys them; the world calls it once
/// a frame around the fixed steps, in attach order. The base keeps that bookkeeping: the world found, the
/// registration and whether the component was released; a copy starts with none of it.
class PhysicsClient {
public:
    /// Before the frame's fixed steps: takes node changes (activity, moves, scale) into the Box2D objects.
    virtual void beforeSteps() {}
    /// After every Box2D substep, for clients attached with PhysicsWorld::StepHook::EveryStep.
    virtual void afterFixedStep() {}
    /// After the frame's fixed steps, when at least one ran: writes the bodies back to the node.
    virtual void afterSteps() {}

protected:
    PhysicsClient() = default;
    /// Live state is never copied: the copy finds its world and attaches when it builds.
    PhysicsClient(const PhysicsClient&) {}
    PhysicsClient& operator=(const PhysicsClient&) = delete;
    ~PhysicsClient() = default;

    /// The PhysicsWorld service of `scene`, looked up on the first call and kept; nullptr when it has none.
    PhysicsWorld* findWorld(const Scene& scene);
    /// The world found so far, or nullptr.
    PhysicsWorld* world() const { return m_world; }
    /// Registers with the found world for its step calls, unless registered already.
    void attachToWorld(PhysicsWorld::StepHook hook = PhysicsWorld::StepHook::AroundFrame);
    bool attachedToWorld() const { return m_attached; }
    /// Ends the registration, if any; called once the component's Box2D objects are gone.
    void detachFromWorld();
    /// True once the component is out of physics for good (destroyed, or its scene has no world).
    bool released() const { return m_released; }
    void markReleased() { m_released = true; }

private:
    PhysicsWorld* m_world = nullptr;
    bool m_attached = false;
    bool m_released = false;
};

} // namespace purrnal
