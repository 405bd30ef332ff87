/*
 * Brings the live Box2D joint in line with the component's settings, once at start and again
 * before each frame's steps. refresh() does the work: it creates a missing joint through the
 * derived createJoint(), or destroys one no longer wanted. Setters store their value and call
 * rebuild(), which drops the joint and lets refresh() make another.
 */
#include "platform/physics/Joint2D.h"

#include "platform/physics/B2Convert.h"
#include "platform/physics/PhysicsWarning.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Node.h"

namespace purrnal {

Joint2D::Joint2D(const Joint2D& other)
    : Behaviour(other), PhysicsClient(other), m_connected(other.m_connected),
      m_hasConnection(other.m_hasConnection), m_enableCollision(other.m_enableCollision) {}

Joint2D::~Joint2D() {
    release();
}

void Joint2D::setConnectedBody(NodeRef body) {
    m_connected = body;
    m_hasConnection = !body.empty();
    rebuild();
}

void Joint2D::setEnableCollision(bool enable) {
    m_enableCollision = enable;
    rebuild();
}

Vec2 Joint2D::ownPointToWorld(Vec2 local) const {
    return node().localToWorld({local.x, local.y, 0}).xy();
}

Vec2 Joint2D::connectedPointToWorld(Vec2 local) const {
    Node* connected = m_connected.get();
    return connected ? connected->localToWorld({local.x, local.y, 0}).xy() : local;
}

b2Joint* Joint2D::make(b2JointDef& def) {
    def.collideConnected = m_enableCollision;
    // The world's destruction listener casts this back to Joint2D to clear m_joint.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    return world()->box2d().CreateJoint(&def);
}

void Joint2D::refresh() {
    if (released())
        return;
    if (!findWorld(scene())) {
        physicsWarning(node(), "a joint needs a PhysicsWorld service in its scene");
        markReleased();
        return;
    }
    // Attached even while disabled, since beforeSteps() is what notices a later enable.
    attachToWorld();
    bool wanted = isActiveAndEnabled() && (!m_hasConnection || !m_connected.empty());
    if (!wanted) {
        destroyJoint();
        return;
    }
    if (m_joint || m_invalid)
        return;
    auto* own = node().get<Rigidbody2D>();
    Rigidbody2D* other = m_hasConnection ? m_connected->get<Rigidbody2D>() : nullptr;
    if (!own || (m_hasConnection && !other)) {
        physicsWarning(node(), "a joint needs a Rigidbody2D on its node and on the connected node");
        // Stops the warning repeating every frame; rebuild() clears it, so the next setter call
        // tries again.
        m_invalid = true;
        return;
    }
    b2Body* ownBody = own->ensureBody();
    b2Body* otherBody = other ? other->ensureBody() : &world()->groundBody();
    // Not marked invalid, so the next frame tries again.
    if (!ownBody || !otherBody)
        return;
    if (ownBody == otherBody) {
        physicsWarning(node(), "a joint cannot connect a body to itself");
        m_invalid = true;
        return;
    }
    m_joint = createJoint(*ownBody, *otherBody);
}

void Joint2D::rebuild() {
    m_invalid = false;
    destroyJoint();
    // Before the first refresh() attaches, setters only store; start() makes the joint.
    if (attachedToWorld())
        refresh();
}

void Joint2D::destroyJoint() {
    if (!m_joint)
        return;
    m_joint->GetBodyA()->SetAwake(true);
    m_joint->GetBodyB()->SetAwake(true);
    world()->box2d().DestroyJoint(m_joint);
    // DestroyJoint() does not call the destruction listener, so the pointer is cleared here.
    m_joint = nullptr;
}

void Joint2D::release() {
    markReleased();
    destroyJoint();
    detachFromWorld();
}

} // namespace purrnal
