#pragma once

namespace purrnal {

/// A physics component that keeps Box2D objects of its own in step with its node. It attaches itself to
/// the PhysicsWorld when it creates them and detaches before it destroys them; the world calls it once
/// a frame around the fixed steps, in attach order.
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
    PhysicsClient(const PhysicsClient&) = default;
    ~PhysicsClient() = default;
};

} // namespace purrnal
