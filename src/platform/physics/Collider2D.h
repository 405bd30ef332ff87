#pragma once

#include "platform/physics/PhysicsClient.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Vector.h"

#include <cstdint>
#include <vector>

class b2Body;
class b2Fixture;
class b2Shape;
struct b2FixtureDef;
struct b2Vec2;

namespace purrnal {

class PhysicsWorld;
class Rigidbody2D;

/// The common part of the 2D colliders: a shape on the Rigidbody2D of the same node, or, on a node
/// without one, on a static body of its own that follows the node when code moves it. The shape is built
/// at start() in the node's space, scaled by the node's world scale at that moment (a later scale change
/// applies at the next shape change). An inactive node or a disabled collider has no shape. Every setting
/// may change at any time and applies at once.
class Collider2D : public Behaviour, public PhysicsClient {
public:
    Collider2D() = default;
    Collider2D(const Collider2D& other);
    ~Collider2D() override;

    /// Shift of the shape in the node's space.
    Vec2 offset() const { return m_offset; }
    void setOffset(Vec2 offset);
    float friction() const { return m_friction; }
    void setFriction(float friction);
    /// Restitution, 0 (no bounce) to 1.
    float bounciness() const { return m_bounciness; }
    void setBounciness(float bounciness);
    /// A trigger reports contacts but does not push.
    bool isTrigger() const { return m_trigger; }
    void setTrigger(bool trigger);

    /// The Rigidbody2D that carries this collider, or nullptr (not built yet, or static).
    Rigidbody2D* attachedRigidbody() const { return m_rigidbody; }
    /// Creation order among colliders (0 before the first build); overlap queries sort by it.
    uint64_t serial() const { return m_serial; }
    /// The live fixtures (an edge chain has one a segment).
    const std::vector<b2Fixture*>& fixtures() const { return m_fixtures; }

    void start() override { ensureFixtures(); }
    void onDestroy() override { release(); }
    void beforeSteps() override;

    // --- For the physics components ------------------------------------------------------------------
    /// Builds the shape again if it is built (the node's Rigidbody2D appeared).
    void rebuild();
    /// Box2D destroyed one of the fixtures with its body.
    void fixtureDestroyed(b2Fixture* fixture);

protected:
    /// Adds this collider's fixtures to `body` through addFixture(); false when the shape's data cannot
    /// make one (the caller warns). `scale` is the node's world scale.
    virtual bool createFixtures(b2Body& body, b2FixtureDef& def, Vec2 scale) = 0;
    /// A point of the node's space, offset and scaled, in the body's space.
    b2Vec2 toBody(Vec2 point, Vec2 scale) const;
    void addFixture(b2Body& body, b2FixtureDef& def, const b2Shape& shape);
    /// Derived setters call this after changing the shape's data.
    void shapeChanged();

private:
    void ensureFixtures();
    void removeFixtures();
    void release();
    void refreshContacts();

    Vec2 m_offset;
    float m_friction = 0.4f;
    float m_bounciness = 0;
    bool m_trigger = false;

    // Live state: never copied.
    std::vector<b2Fixture*> m_fixtures;
    b2Body* m_ownBody = nullptr;
    Rigidbody2D* m_rigidbody = nullptr;
    uint64_t m_serial = 0;
    Vec3 m_nodePosition;
    float m_nodeRotation = 0;
    bool m_invalid = false; // the data could not make a shape; retried after the next change
};

} // namespace purrnal
