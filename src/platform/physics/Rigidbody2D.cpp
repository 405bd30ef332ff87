/*
 * Keeps a Box2D body and its scene node in step. ensureBody builds the body from the stored
 * settings; after that, beforeSteps carries node moves and activation into it, afterFixedStep
 * restores frozen axes and afterSteps writes the pose back. The remembered node pose ties both
 * directions together: a node that differs from it was moved by code. Settings live in fields too,
 * so those made before the body exists reach it at creation.
 */
#include "platform/physics/Rigidbody2D.h"

#include "platform/physics/B2Convert.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Joint2D.h"
#include "platform/physics/PhysicsWarning.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Node.h"

namespace purrnal {

namespace {

b2BodyType toB2Type(BodyType type) {
    switch (type) {
    case BodyType::Dynamic:
        return b2_dynamicBody;
    case BodyType::Kinematic:
        return b2_kinematicBody;
    case BodyType::Static:
        return b2_staticBody;
    }
    return b2_dynamicBody;
}

} // namespace

// Velocities come from the accessors because a live body's current speed is not in the fields. The
// body pointer and the remembered pose keep their defaults, so the copy creates its own body.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : Cloneable(other), PhysicsClient(other), m_type(other.m_type), m_gravityScale(other.m_gravityScale),
      m_mass(other.m_mass), m_linearDrag(other.m_linearDrag), m_angularDrag(other.m_angularDrag),
      m_constraints(other.m_constraints), m_bullet(other.m_bullet), m_velocity(other.velocity()),
      m_angularVelocity(other.angularVelocity()) {}

Rigidbody2D::~Rigidbody2D() {
    release();
}

b2Body* Rigidbody2D::ensureBody() {
    if (m_body || released())
        return m_body;
    if (!findWorld(scene())) {
        physicsWarning(node(), "Rigidbody2D needs a PhysicsWorld service in its scene");
        // Later calls then return null at the first check instead of searching and warning again.
        markReleased();
        return nullptr;
    }
    // Must come before the definition reads the pose; it also keeps the first beforeSteps from
    // taking the starting place for a move.
    rememberNodePose();
    b2BodyDef def;
    def.type = toB2Type(m_type);
    def.position = purrnal::toB2(m_nodePosition.xy());
    def.angle = toRadians(m_nodeRotation);
    def.linearVelocity = purrnal::toB2(m_velocity);
    def.angularVelocity = contains(m_constraints, Freeze::Rotation) ? 0 : toRadians(m_angularVelocity);
    def.linearDamping = m_linearDrag;
    def.angularDamping = m_angularDrag;
    def.gravityScale = m_gravityScale;
    def.fixedRotation = contains(m_constraints, Freeze::Rotation);
    def.bullet = m_bullet;
    def.enabled = isActiveAndEnabled();
    // m_body is set before the colliders rebuild, so a nested ensureBody call returns this body
    // rather than creating a second one.
    m_body = world()->box2d().CreateBody(&def);
    m_frozenAt = m_nodePosition.xy();
    attachToWorld(PhysicsWorld::StepHook::EveryStep);
    // Colliders that came first made static bodies of their own; they move onto this body now.
    for (auto& component : node().components()) {
        if (auto* collider = dynamic_cast<Collider2D*>(component.get()))
            collider->rebuild();
    }
    refreshMass();
    return m_body;
}

// Reached from onDestroy and from the destructor; whichever comes second ends at the null check.
void Rigidbody2D::release() {
    markReleased();
    if (!m_body)
        return;
    detachFromWorld();
    // Neighbours are found through the body's contacts, which are gone once it is destroyed, so
    // waking them comes first.
    PhysicsWorld::wakeTouching(*m_body);
    world()->box2d().DestroyBody(m_body); // takes its fixtures and joints along; their components hear of it
    m_body = nullptr;
}

void Rigidbody2D::refreshMass() {
    if (!m_body || m_type != BodyType::Dynamic)
        return;
    // Starts again from the fixtures' own mass; otherwise repeated calls would scale values that
    // were already scaled.
    m_body->ResetMassData();
    b2MassData data;
    m_body->GetMassData(&data);
    // The colliders give the shape of the mass (centre, inertia); the setting gives its amount.
    float factor = data.mass > 0 ? m_mass / data.mass : 0;
    data.mass = m_mass;
    // Inertia grows in proportion to mass: fixtures of mass 4 and inertia 2 with a set mass of 1
    // give factor 0.25 and inertia 0.5. Massless fixtures give factor 0, which avoids a division
    // by zero.
    data.I *= factor;
    m_body->SetMassData(&data);
    // Joint settings may depend on mass, as the stiffness of SpringJoint2D does. Joints without
    // user data are skipped.
    for (b2JointEdge* edge = m_body->GetJointList(); edge; edge = edge->next) {
        if (auto* joint = reinterpret_cast<Joint2D*>(edge->joint->GetUserData().pointer))
            joint->bodyMassChanged();
    }
}

void Rigidbody2D::rememberNodePose() {
    m_nodePosition = node().worldPosition();
    m_nodeRotation = node().worldRotation();
}

void Rigidbody2D::setBodyType(BodyType type) {
    m_type = type;
    if (m_body) {
        // Box2D recomputes the mass from the fixtures when the type changes, so the set mass has
        // to be applied again.
        m_body->SetType(toB2Type(type));
        refreshMass();
    }
}

void Rigidbody2D::setGravityScale(float scale) {
    m_gravityScale = scale;
    if (m_body) {
        m_body->SetGravityScale(scale);
        m_body->SetAwake(true);
    }
}

void Rigidbody2D::setMass(float mass) {
    // Written as a negation so that NaN is refused along with zero and negative values.
    if (!(mass > 0)) {
        physicsWarning(node(), "Rigidbody2D mass must be positive; kept the previous mass");
        return;
    }
    m_mass = mass;
    refreshMass();
}

void Rigidbody2D::setLinearDrag(float drag) {
    m_linearDrag = drag;
    if (m_body)
        m_body->SetLinearDamping(drag);
}

void Rigidbody2D::setAngularDrag(float drag) {
    m_angularDrag = drag;
    if (m_body)
        m_body->SetAngularDamping(drag);
}

void Rigidbody2D::setConstraints(Freeze constraints) {
    m_constraints = constraints;
    m_frozenAt = position();
    if (m_body) {
        m_body->SetFixedRotation(contains(constraints, Freeze::Rotation));
        m_body->SetAwake(true);
        applyConstraints();
    }
}

void Rigidbody2D::setBullet(bool bullet) {
    m_bullet = bullet;
    if (m_body)
        m_body->SetBullet(bullet);
}

Vec2 Rigidbody2D::velocity() const {
    return m_body ? fromB2(m_body->GetLinearVelocity()) : m_velocity;
}

// The frozen part is removed from the body at once: with X frozen, (3, 2) leaves it moving at (0,
// 2).
void Rigidbody2D::setVelocity(Vec2 velocity) {
    m_velocity = velocity;
    if (m_body) {
        m_body->SetLinearVelocity(purrnal::toB2(velocity));
        m_body->SetAwake(true);
        applyConstraints();
    }
}

float Rigidbody2D::angularVelocity() const {
    return m_body ? toDegrees(m_body->GetAngularVelocity()) : m_angularVelocity;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    m_angularVelocity = degreesPerSecond;
    // Box2D's fixed rotation only removes the inertia; a spin given by hand would still turn the body.
    if (m_body && !contains(m_constraints, Freeze::Rotation)) {
        m_body->SetAngularVelocity(toRadians(degreesPerSecond));
        m_body->SetAwake(true);
    }
}

Vec2 Rigidbody2D::position() const {
    return m_body ? fromB2(m_body->GetPosition()) : node().worldPosition().xy();
}

float Rigidbody2D::rotation() const {
    return m_body ? toDegrees(m_body->GetAngle()) : node().worldRotation();
}

void Rigidbody2D::wakeUp() {
    if (m_body)
        m_body->SetAwake(true);
}

void Rigidbody2D::beforeSteps() {
    bool active = isActiveAndEnabled();
    if (m_body->IsEnabled() != active) {
        // Disabling a body destroys its contacts, so whatever touches it is woken before the
        // switch.
        PhysicsWorld::wakeTouching(*m_body);
        m_body->SetEnabled(active);
    }
    // The remembered pose stays as it was, so a move made while inactive is noticed once the body
    // is active again.
    if (!active)
        return;
    Vec3 position = node().worldPosition();
    float rotation = node().worldRotation();
    if (position == m_nodePosition && rotation == m_nodeRotation)
        return;
    // Moved by code since the last write-back: the body jumps there, and frozen axes hold the new place.
    m_body->SetTransform(purrnal::toB2(position.xy()), toRadians(rotation));
    PhysicsWorld::wakeTouching(*m_body);
    m_frozenAt = position.xy();
    m_nodePosition = position;
    m_nodeRotation = rotation;
}

void Rigidbody2D::afterFixedStep() {
    applyConstraints();
}

void Rigidbody2D::applyConstraints() {
    bool freezeX = contains(m_constraints, Freeze::PositionX);
    bool freezeY = contains(m_constraints, Freeze::PositionY);
    if (!freezeX && !freezeY)
        return;
    b2Vec2 position = m_body->GetPosition();
    b2Vec2 velocity = m_body->GetLinearVelocity();
    if (freezeX) {
        position.x = m_frozenAt.x;
        velocity.x = 0;
    }
    if (freezeY) {
        position.y = m_frozenAt.y;
        velocity.y = 0;
    }
    // Moving a body also updates its fixtures in the broad phase, so this is done only if a
    // coordinate really changed. Frozen at x = 2, a body that drifted to (2.1, 5) goes back to (2,
    // 5).
    if (position != m_body->GetPosition())
        m_body->SetTransform(position, m_body->GetAngle());
    // Box2D wakes a body only for a nonzero velocity, so a resting body with a frozen axis can
    // stay asleep.
    m_body->SetLinearVelocity(velocity);
}

void Rigidbody2D::afterSteps() {
    if (m_type == BodyType::Static || !m_body->IsEnabled())
        return;
    b2Vec2 position = m_body->GetPosition();
    // The simulation has no depth, so the node's last known z is passed through.
    node().setWorldPosition({position.x, position.y, m_nodePosition.z});
    float parentRotation = node().parent() ? node().parent()->worldRotation() : 0.f;
    // The node takes a rotation relative to its parent: a body at 90 degrees under a parent at 30
    // gets 60.
    node().setRotation(toDegrees(m_body->GetAngle()) - parentRotation);
    // Reads the pose back from the node instead of keeping the body's values, so rounding in the
    // conversions is not mistaken for a move in the next beforeSteps.
    rememberNodePose();
}

} // namespace purrnal
