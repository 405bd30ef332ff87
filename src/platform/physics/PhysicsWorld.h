#pragma once

#include "platform/scene/NodeRef.h"
#include "platform/scene/Vector.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

class b2Body;
class b2World;

namespace purrnal {

class BoxCollider3D;
class Collider2D;
class Component;
class PhysicsClient;

/// One contact that began or ended during the last PhysicsWorld::step; `a` and `b` are the nodes of the
/// two colliders (a jelly's parts count as its node). Plain data: react to it after the step.
struct ContactEvent {
    enum class Kind { Begin, End };
    Kind kind = Kind::Begin;
    NodeRef a;
    NodeRef b;
    bool trigger = false; ///< at least one of the two is a trigger
};

/// The nearest box hit by PhysicsWorld::raycast3D; the pointer is valid until the scene's tree changes.
struct RaycastHit3D {
    BoxCollider3D* collider = nullptr;
    Vec3 point;
    float distance = 0;
};

/// The 2D physics of a scene, a service. It owns the Box2D world; the scene's physics components create
/// their bodies, fixtures and joints in it, so it must outlive every scene that uses it. The frame calls
/// step() once, after the updates: fixed steps of kFixedStep, then the bodies write back to their nodes.
/// Each fixed step runs as kSubsteps Box2D steps: piles of soft bodies under strong gravity stay firm and
/// fast bodies sweep smaller boxes; kVelocityIterations lets a pile's joint limits hold under the weight
/// above them, so a resting pile keeps its shape and falls asleep. There is no continuous collision: a static
/// collider that must stop fast bodies has to be thicker than a body travels in a substep (walls a few units
/// thick).
class PhysicsWorld {
public:
    static constexpr float kFixedStep = 0.02f;
    static constexpr int kSubsteps = 3;
    /// A long stall runs at most this many steps; the rest of the time is dropped, so it cannot spiral.
    static constexpr int kMaxStepsPerFrame = 5;
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;
    static constexpr float kGravityWakeTolerance = 0.5f;

    PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld();

    /// Gravity in world units per second squared; (0, −9.81) until set.
    Vec2 gravity() const;
    /// Sets gravity; a change of more than kGravityWakeTolerance wakes every sleeping body, so resting
    /// bodies follow a new tilt.
    void setGravity(Vec2 gravity);

    /// Advances the simulation by a frame's time: syncs moved or (de)activated nodes into their bodies,
    /// runs the fixed steps that are due, then writes positions and rotations back to the nodes.
    void step(float frameDelta);
    /// True when no enabled dynamic body is awake: stepping would move nothing.
    bool atRest() const;
    /// How many fixed steps the last step() ran.
    int stepsLastFrame() const { return m_stepsLastFrame; }
    /// The contacts that began or ended during the last step(); valid until the next one.
    const std::vector<ContactEvent>& contactEvents() const { return m_events; }

    /// The colliders (triggers included) overlapping a circle, in their creation order. The pointers are
    /// valid until the scene's tree changes.
    std::vector<Collider2D*> overlapCircle(Vec2 center, float radius) const;
    /// The nearest active BoxCollider3D hit by a ray within maxDistance; `direction` need not be unit length.
    std::optional<RaycastHit3D> raycast3D(Vec3 origin, Vec3 direction,
                                          float maxDistance = std::numeric_limits<float>::infinity()) const;

    // --- For the physics components (and benchmarks that need the raw world) ------------------------
    /// The Box2D world; never destroy objects you did not create in it.
    b2World& box2d() { return *m_world; }
    /// A static body at the origin: the other end of joints connected to "the world".
    b2Body& groundBody() { return *m_ground; }
    enum class StepHook { AroundFrame, EveryStep };
    /// Registers a client until detach(); it must detach before it is destroyed.
    void attach(PhysicsClient& client, StepHook hook = StepHook::AroundFrame);
    void detach(PhysicsClient& client);
    void attach(BoxCollider3D& box);
    void detach(BoxCollider3D& box);
    /// Wakes a body and everything touching it: Box2D leaves sleeping bodies asleep when what they rest
    /// on moves, is disabled or goes away.
    static void wakeTouching(b2Body& body);
    /// A number that grows with every call: the creation order of colliders.
    uint64_t nextSerial() { return ++m_serial; }

private:
    class Callbacks;
    void callClients(std::vector<PhysicsClient*>& clients, void (PhysicsClient::*call)());

    std::unique_ptr<b2World> m_world;
    std::unique_ptr<Callbacks> m_callbacks;
    b2Body* m_ground = nullptr;
    std::vector<PhysicsClient*> m_clients;
    std::vector<PhysicsClient*> m_everyStepClients;
    std::vector<BoxCollider3D*> m_boxes3D;
    std::vector<ContactEvent> m_events;
    Vec2 m_gravityAtWake;
    double m_accumulator = 0;
    int m_stepsLastFrame = 0;
    bool m_callingClients = false;
    bool m_detachedWhileCalling = false;
    uint64_t m_serial = 0;
};

} // namespace purrnal
