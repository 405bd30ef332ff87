/*
 * Keeps a collider's Box2D fixtures in step with its node. start() and beforeSteps() build them
 * through the derived class's createFixtures(), on the node's Rigidbody2D or else on a static body
 * owned here. An empty m_fixtures means not built, which is what lets beforeSteps() try again.
 * Shape changes tear everything down and build anew, while friction, bounciness and trigger go
 * straight to the live fixtures.
 */
#include "platform/physics/Collider2D.h"

#include "platform/physics/B2Convert.h"
#include "platform/physics/PhysicsWarning.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Node.h"

#include <algorithm>

namespace purrnal {

// Live state keeps its defaults, so a copy builds its own fixtures once it starts.
Collider2D::Collider2D(const Collider2D& other)
    : Behaviour(other), PhysicsClient(other), m_offset(other.m_offset), m_friction(other.m_friction),
      m_bounciness(other.m_bounciness), m_trigger(other.m_trigger) {}

Collider2D::~Collider2D() {
    release();
}

b2Vec2 Collider2D::toBody(Vec2 point, Vec2 scale) const {
    // The offset is added before scaling: point 0 with offset 1 at scale 2 lands at 2.
    return {(point.x + m_offset.x) * scale.x, (point.y + m_offset.y) * scale.y};
}

void Collider2D::addFixture(b2Body& body, b2FixtureDef& def, const b2Shape& shape) {
    def.shape = &shape;
    m_fixtures.push_back(body.CreateFixture(&def));
}

void Collider2D::ensureFixtures() {
    // m_invalid stops beforeSteps() from repeating a failed build and its warning; shapeChanged()
    // clears it.
    if (!m_fixtures.empty() || released() || m_invalid)
        return;
    if (!world()) {
        if (!findWorld(scene())) {
            physicsWarning(node(), "a collider needs a PhysicsWorld service in its scene");
            markReleased();
            return;
        }
        m_serial = world()->nextSerial();
    }
    // Attached before the activity check, so a collider that starts disabled still gets
    // beforeSteps() and is built once enabled.
    attachToWorld();
    if (!isActiveAndEnabled())
        return;

    b2Body* body = nullptr;
    if (auto* rigidbody = node().get<Rigidbody2D>()) {
        body = rigidbody->ensureBody();
        if (!body)
            return;
        // Set before the fixtures are made, because removeFixtures() needs it to refresh the mass
        // if the build fails halfway.
        m_rigidbody = rigidbody;
    } else {
        m_nodePosition = node().worldPosition();
        m_nodeRotation = node().worldRotation();
        b2BodyDef def;
        def.position = toB2(m_nodePosition.xy());
        def.angle = toRadians(m_nodeRotation);
        m_ownBody = world()->box2d().CreateBody(&def);
        body = m_ownBody;
    }
    b2FixtureDef def;
    def.friction = m_friction;
    def.restitution = m_bounciness;
    def.isSensor = m_trigger;
    def.density = 1; // the Rigidbody2D scales the mass to its setting
    // The class has two bases, so the pointer becomes a Component* first; code reading it back
    // must cast to that same type.
    def.userData.pointer = reinterpret_cast<uintptr_t>(static_cast<Component*>(this));
    Vec3 scale = node().worldScale();
    if (!createFixtures(*body, def, {scale.x, scale.y})) {
        physicsWarning(node(), "the collider's shape is degenerate or has too many points; no shape built");
        m_invalid = true;
        // Drops the static body and whatever fixtures were added before the failure.
        removeFixtures();
        return;
    }
    if (m_rigidbody)
        m_rigidbody->refreshMass();
}

void Collider2D::removeFixtures() {
    // Must come before the destruction, since Box2D removes a fixture's contacts along with it.
    for (b2Fixture* fixture : m_fixtures)
        PhysicsWorld::wakeTouching(*fixture->GetBody());
    if (m_ownBody) {
        // Our own body: forget the fixtures first, so Box2D's goodbye does not call back into us.
        for (b2Fixture* fixture : m_fixtures)
            fixture->GetUserData().pointer = 0;
        world()->box2d().DestroyBody(m_ownBody);
        m_ownBody = nullptr;
    } else if (!m_fixtures.empty()) {
        // Unlike DestroyBody, DestroyFixture does not call the destruction listener, so m_fixtures
        // is not changed during this loop.
        for (b2Fixture* fixture : m_fixtures)
            fixture->GetBody()->DestroyFixture(fixture);
        if (!released())
            m_rigidbody->refreshMass();
    }
    m_fixtures.clear();
    m_rigidbody = nullptr;
}

void Collider2D::release() {
    // Marking comes first: it bars new builds and makes removeFixtures() leave the rigidbody's
    // mass alone.
    markReleased();
    removeFixtures();
    detachFromWorld();
}

void Collider2D::fixtureDestroyed(b2Fixture* fixture) {
    // Box2D frees the fixture itself, so only the pointer is dropped; once none are left,
    // beforeSteps() can build again.
    std::erase(m_fixtures, fixture);
    if (m_fixtures.empty())
        m_rigidbody = nullptr;
}

void Collider2D::rebuild() {
    if (m_fixtures.empty())
        return;
    removeFixtures();
    ensureFixtures();
}

void Collider2D::shapeChanged() {
    m_invalid = false;
    if (!attachedToWorld())
        return; // not started: the first build takes the data
    removeFixtures();
    ensureFixtures();
}

void Collider2D::beforeSteps() {
    if (!isActiveAndEnabled()) {
        removeFixtures();
        return;
    }
    if (m_fixtures.empty()) {
        ensureFixtures();
        return;
    }
    // On a rigidbody there is no static body to move.
    if (!m_ownBody)
        return;
    Vec3 position = node().worldPosition();
    float rotation = node().worldRotation();
    if (position == m_nodePosition && rotation == m_nodeRotation)
        return;
    m_ownBody->SetTransform(toB2(position.xy()), toRadians(rotation));
    // SetTransform does not wake resting neighbours, which would otherwise sleep on in their old
    // places.
    PhysicsWorld::wakeTouching(*m_ownBody);
    m_nodePosition = position;
    m_nodeRotation = rotation;
}

void Collider2D::refreshContacts() {
    // Box2D mixes friction and restitution when a contact begins; running contacts take the new values.
    for (b2Fixture* fixture : m_fixtures) {
        for (b2ContactEdge* edge = fixture->GetBody()->GetContactList(); edge; edge = edge->next) {
            b2Contact* contact = edge->contact;
            // The contact list covers the whole body, which may carry other fixtures too.
            if (contact->GetFixtureA() == fixture || contact->GetFixtureB() == fixture) {
                contact->ResetFriction();
                contact->ResetRestitution();
            }
        }
    }
}

void Collider2D::setOffset(Vec2 offset) {
    m_offset = offset;
    shapeChanged();
}

void Collider2D::setFriction(float friction) {
    m_friction = friction;
    for (b2Fixture* fixture : m_fixtures)
        fixture->SetFriction(friction);
    refreshContacts();
}

void Collider2D::setBounciness(float bounciness) {
    m_bounciness = bounciness;
    for (b2Fixture* fixture : m_fixtures)
        fixture->SetRestitution(bounciness);
    refreshContacts();
}

void Collider2D::setTrigger(bool trigger) {
    m_trigger = trigger;
    for (b2Fixture* fixture : m_fixtures)
        fixture->SetSensor(trigger);
}

} // namespace purrnal
