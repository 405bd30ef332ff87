#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/B2Convert.h"
#include "platform/physics/BoxCollider3D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Joint2D.h"
#include "platform/physics/PhysicsClient.h"
#include "platform/scene/Node.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace purrnal {

namespace {

// Every fixture made by the physics components carries its owning component in its user data.
Component* ownerOf(b2Fixture* fixture) {
    return reinterpret_cast<Component*>(fixture->GetUserData().pointer);
}

} // namespace

// Box2D's callbacks. They only record or forward: nothing here touches the scene tree.
class PhysicsWorld::Callbacks final : public b2ContactListener,
                                      public b2DestructionListener,
                                      public b2ContactFilter {
public:
    explicit Callbacks(std::vector<ContactEvent>& events) : m_events(events) {}

    void BeginContact(b2Contact* contact) override { record(ContactEvent::Kind::Begin, contact); }
    void EndContact(b2Contact* contact) override { record(ContactEvent::Kind::End, contact); }

    // Box2D destroys a body's joints and fixtures with it; their components must forget them.
    void SayGoodbye(b2Joint* joint) override {
        if (auto* owner = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer))
            owner->jointDestroyed();
    }
    void SayGoodbye(b2Fixture* fixture) override {
        if (auto* collider = dynamic_cast<Collider2D*>(ownerOf(fixture)))
            collider->fixtureDestroyed(fixture);
    }

    // The parts of one owner (the bodies of a jelly) never collide with each other.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        Component* owner = ownerOf(a);
        if (owner && owner == ownerOf(b))
            return false;
        return b2ContactFilter::ShouldCollide(a, b);
    }

private:
    void record(ContactEvent::Kind kind, b2Contact* contact) {
        Component* a = ownerOf(contact->GetFixtureA());
        Component* b = ownerOf(contact->GetFixtureB());
        if (!a || !b)
            return;
        bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
        m_events.push_back({kind, NodeRef(&a->node()), NodeRef(&b->node()), trigger});
    }

    std::vector<ContactEvent>& m_events;
};

PhysicsWorld::PhysicsWorld()
    : m_world(std::make_unique<b2World>(b2Vec2(0, -9.81f))),
      m_callbacks(std::make_unique<Callbacks>(m_events)) {
    // Box2D's continuous collision moves bodies to their time of impact without their joints, which
    // tears soft bodies apart, and it costs more than the substeps; thick walls keep bodies in instead.
    m_world->SetContinuousPhysics(false);
    m_gravityAtWake = gravity();
    m_world->SetContactListener(m_callbacks.get());
    m_world->SetDestructionListener(m_callbacks.get());
    m_world->SetContactFilter(m_callbacks.get());
    b2BodyDef ground;
    m_ground = m_world->CreateBody(&ground);
}

PhysicsWorld::~PhysicsWorld() {
    assert(m_clients.empty() && m_boxes3D.empty() &&
           "PhysicsWorld destroyed while physics components still use it: it must outlive their scene");
}

Vec2 PhysicsWorld::gravity() const {
    return fromB2(m_world->GetGravity());
}

void PhysicsWorld::setGravity(Vec2 gravity) {
    if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y))
        return;
    m_world->SetGravity(toB2(gravity));
    // A tilt sensor's jitter must not keep a resting pile awake: only a change beyond the tolerance
    // (from the gravity of the last wake-up) wakes the bodies.
    if ((gravity - m_gravityAtWake).length() <= kGravityWakeTolerance)
        return;
    m_gravityAtWake = gravity;
    for (b2Body* body = m_world->GetBodyList(); body; body = body->GetNext()) {
        if (body->GetType() == b2_dynamicBody)
            body->SetAwake(true);
    }
}

void PhysicsWorld::step(float frameDelta) {
    m_events.clear();
    callClients(m_clients, &PhysicsClient::beforeSteps);

    if (std::isfinite(frameDelta) && frameDelta > 0)
        m_accumulator += frameDelta;
    m_stepsLastFrame = 0;
    while (m_accumulator >= kFixedStep && m_stepsLastFrame < kMaxStepsPerFrame) {
        for (int i = 0; i < kSubsteps; ++i) {
            m_world->Step(kFixedStep / kSubsteps, kVelocityIterations, kPositionIterations);
            callClients(m_everyStepClients, &PhysicsClient::afterFixedStep);
        }
        m_accumulator -= kFixedStep;
        ++m_stepsLastFrame;
    }
    if (m_accumulator >= kFixedStep)
        m_accumulator = 0; // the stall is dropped, not caught up

    if (m_stepsLastFrame > 0)
        callClients(m_clients, &PhysicsClient::afterSteps);
}

bool PhysicsWorld::atRest() const {
    for (const b2Body* body = m_world->GetBodyList(); body; body = body->GetNext()) {
        if (body->GetType() != b2_staticBody && body->IsEnabled() && body->IsAwake())
            return false;
    }
    return true;
}

void PhysicsWorld::callClients(std::vector<PhysicsClient*>& clients, void (PhysicsClient::*call)()) {
    // A client may attach or detach clients while it is called (a body creating its colliders' bodies):
    // new ones join the loop, detached ones are nulled here and removed after it.
    m_callingClients = true;
    for (size_t i = 0; i < clients.size(); ++i) {
        if (clients[i])
            (clients[i]->*call)();
    }
    m_callingClients = false;
    if (m_detachedWhileCalling) {
        std::erase(m_clients, nullptr);
        std::erase(m_everyStepClients, nullptr);
        m_detachedWhileCalling = false;
    }
}

std::vector<Collider2D*> PhysicsWorld::overlapCircle(Vec2 center, float radius) const {
    struct Query final : b2QueryCallback {
        b2CircleShape circle;
        std::vector<Collider2D*> found;
        bool ReportFixture(b2Fixture* fixture) override {
            auto* collider = dynamic_cast<Collider2D*>(ownerOf(fixture));
            if (!collider || std::find(found.begin(), found.end(), collider) != found.end())
                return true;
            b2Transform identity;
            identity.SetIdentity();
            for (int child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
                if (b2TestOverlap(fixture->GetShape(), child, &circle, 0, fixture->GetBody()->GetTransform(),
                                  identity)) {
                    found.push_back(collider);
                    break;
                }
            }
            return true;
        }
    } query;
    if (!(radius >= 0) || !std::isfinite(center.x) || !std::isfinite(center.y))
        return {};
    query.circle.m_p = toB2(center);
    query.circle.m_radius = radius;
    b2AABB box;
    box.lowerBound = {center.x - radius, center.y - radius};
    box.upperBound = {center.x + radius, center.y + radius};
    m_world->QueryAABB(&query, box);
    std::sort(query.found.begin(), query.found.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->serial() < b->serial(); });
    return std::move(query.found);
}

std::optional<RaycastHit3D> PhysicsWorld::raycast3D(Vec3 origin, Vec3 direction, float maxDistance) const {
    float length = direction.length();
    if (!(length > 0) || !std::isfinite(length))
        return std::nullopt;
    Vec3 unit = direction * (1.f / length);
    std::optional<RaycastHit3D> nearest;
    for (BoxCollider3D* box : m_boxes3D) {
        std::optional<float> distance = box->intersect(origin, unit);
        if (distance && *distance <= maxDistance && (!nearest || *distance < nearest->distance))
            nearest = RaycastHit3D{box, origin + unit * *distance, *distance};
    }
    return nearest;
}

void PhysicsWorld::attach(PhysicsClient& client, StepHook hook) {
    m_clients.push_back(&client);
    if (hook == StepHook::EveryStep)
        m_everyStepClients.push_back(&client);
}

void PhysicsWorld::detach(PhysicsClient& client) {
    if (m_callingClients) {
        std::replace(m_clients.begin(), m_clients.end(), &client, static_cast<PhysicsClient*>(nullptr));
        std::replace(m_everyStepClients.begin(), m_everyStepClients.end(), &client,
                     static_cast<PhysicsClient*>(nullptr));
        m_detachedWhileCalling = true;
        return;
    }
    std::erase(m_clients, &client);
    std::erase(m_everyStepClients, &client);
}

void PhysicsWorld::wakeTouching(b2Body& body) {
    body.SetAwake(true);
    for (b2ContactEdge* edge = body.GetContactList(); edge; edge = edge->next)
        edge->other->SetAwake(true);
}

void PhysicsWorld::attach(BoxCollider3D& box) {
    m_boxes3D.push_back(&box);
}

void PhysicsWorld::detach(BoxCollider3D& box) {
    std::erase(m_boxes3D, &box);
}

} // namespace purrnal
