#pragma once

#include "platform/physics/PhysicsClient.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/NodeRef.h"
#include "platform/scene/Vector.h"

class b2Body;
class b2Joint;
class b2World;
struct b2JointDef;

namespace purrnal {

class PhysicsWorld;

/// The common part of the 2D joints: it ties the Rigidbody2D of its node to the Rigidbody2D of the
/// connected node, or to a fixed point of the world when no node is connected. The joint exists while
/// the component is enabled and its node active: made at start(), removed when disabled, made again when
/// enabled. When the connected node is destroyed the joint goes with it and stays gone until another
/// node is connected. Settings may change at any time and apply at once.
class Joint2D : public Behaviour, public PhysicsClient {
public:
    Joint2D() = default;
    Joint2D(const Joint2D& other);
    ~Joint2D() override;

    /// The node whose Rigidbody2D is the other end; empty for the world.
    NodeRef connectedBody() const { return m_connected; }
    void setConnectedBody(NodeRef body);
    /// Whether the two joined bodies still collide with each other.
    bool enableCollision() const { return m_enableCollision; }
    void setEnableCollision(bool enable);
    /// The live Box2D joint, or nullptr.
    b2Joint* box2dJoint() const { return m_joint; }

    void visitRefs(const RefVisitor& visit) override { visit(m_connected); }
    void start() override { refresh(); }
    void onDestroy() override { release(); }
    void beforeSteps() override { refresh(); }

    // --- For the physics components ------------------------------------------------------------------
    /// Box2D destroyed the joint with one of its bodies.
    void jointDestroyed() { m_joint = nullptr; }
    /// A joined body's mass changed (springs derive their stiffness from the masses).
    virtual void bodyMassChanged() {}

protected:
    /// Makes the Box2D joint through make(); `own` is this node's body, `other` the connected one (the
    /// world's ground body when none is connected).
    virtual b2Joint* createJoint(b2Body& own, b2Body& other) = 0;
    /// Creates the joint from a filled definition, marking it as this component's.
    b2Joint* make(b2JointDef& def);
    /// Derived setters call it for a change the live joint cannot take: the joint is made again.
    void rebuild();
    /// A point of this node's space in world space.
    Vec2 ownPointToWorld(Vec2 local) const;
    /// A point of the connected node's space in world space; with no connected node it is one already.
    Vec2 connectedPointToWorld(Vec2 local) const;

    b2Joint* m_joint = nullptr;

private:
    void refresh();
    void destroyJoint();
    void release();

    NodeRef m_connected;
    bool m_hasConnection = false; // a node was connected (an empty handle then means it is gone)
    bool m_enableCollision = false;

    // Live state: never copied.
    bool m_invalid = false;
};

} // namespace purrnal
