#pragma once

#include "platform/physics/PhysicsClient.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Vector.h"

#include <cstdint>

class b2Body;

namespace purrnal {

class PhysicsWorld;

enum class BodyType { Dynamic, Kinematic, Static };

/// Axes a body may not move or turn along; combine with |.
enum class Freeze : uint8_t { None = 0, PositionX = 1, PositionY = 2, Rotation = 4 };
constexpr Freeze operator|(Freeze a, Freeze b) {
    return Freeze(uint8_t(a) | uint8_t(b));
}
constexpr bool contains(Freeze set, Freeze axis) {
    return (uint8_t(set) & uint8_t(axis)) != 0;
}

/// A Box2D body for its node; the colliders on the same node are its shapes. The body is created at
/// start() (or earlier, when a collider or joint needs it) at the node's world position, and destroyed
/// with the node. After each frame's steps it writes its position and rotation back to the node; a node
/// moved by code moves the body, an inactive node (or a disabled component) disables it. Every setting
/// may be changed at any time; a live body takes it at once.
/// Frozen position axes are held by restoring the frozen coordinate and zeroing its velocity after every
/// Box2D substep (no joint to the ground, so a later move of the node simply re-anchors it); a frozen
/// rotation is Box2D's fixed rotation.
class Rigidbody2D : public Cloneable<Rigidbody2D, Behaviour>, public PhysicsClient {
public:
    Rigidbody2D() = default;
    Rigidbody2D(const Rigidbody2D& other);
    ~Rigidbody2D() override;

    BodyType bodyType() const { return m_type; }
    void setBodyType(BodyType type);
    float gravityScale() const { return m_gravityScale; }
    void setGravityScale(float scale);
    /// Total mass, spread over the colliders by their areas; a body without colliders still has it.
    float mass() const { return m_mass; }
    void setMass(float mass);
    /// Linear damping (Box2D), per second.
    float linearDrag() const { return m_linearDrag; }
    void setLinearDrag(float drag);
    float angularDrag() const { return m_angularDrag; }
    void setAngularDrag(float drag);
    Freeze constraints() const { return m_constraints; }
    /// Freezing an axis holds the body where it is at that moment (a later move of the node re-anchors it).
    void setConstraints(Freeze constraints);
    /// Continuous collision against other moving bodies, for small fast bodies.
    bool isBullet() const { return m_bullet; }
    void setBullet(bool bullet);

    /// Linear velocity in world units per second; set before creation, it is the starting velocity.
    Vec2 velocity() const;
    void setVelocity(Vec2 velocity);
    /// Angular velocity in degrees per second.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    /// World position of the body (of the node before the body exists).
    Vec2 position() const;
    /// World rotation in degrees.
    float rotation() const;
    /// Wakes a sleeping body.
    void wakeUp();

    // --- For the physics components ------------------------------------------------------------------
    /// The body, created now if it does not exist yet; null only when the scene has no PhysicsWorld.
    b2Body* ensureBody();
    /// The live body, or nullptr.
    b2Body* box2dBody() const { return m_body; }
    /// Re-applies the mass after the colliders changed.
    void refreshMass();

    void start() override { ensureBody(); }
    void onDestroy() override { release(); }
    void beforeSteps() override;
    void afterFixedStep() override;
    void afterSteps() override;

private:
    void release();
    void applyConstraints();
    void rememberNodePose();

    BodyType m_type = BodyType::Dynamic;
    float m_gravityScale = 1;
    float m_mass = 1;
    float m_linearDrag = 0;
    float m_angularDrag = 0.05f;
    Freeze m_constraints = Freeze::None;
    bool m_bullet = false;
    Vec2 m_velocity;
    float m_angularVelocity = 0;

    // Live state: never copied.
    b2Body* m_body = nullptr;
    Vec3 m_nodePosition; // the node's world pose as last synced or written, to notice moves by code
    float m_nodeRotation = 0;
    Vec2 m_frozenAt; // where frozen position axes are held
};

} // namespace purrnal
