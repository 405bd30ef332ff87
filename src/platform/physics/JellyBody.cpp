#include "platform/physics/JellyBody.h"

#include "platform/physics/B2Convert.h"
#include "platform/physics/PhysicsWarning.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

namespace purrnal {

namespace {

// How a jelly moves. Spring frequencies are per joint (Box2D derives the stiffness from the two masses);
// they are high because gravity is strong (tilt × 50): a jelly 1–2 units across sags by under a tenth
// at rest, squashes to about two thirds on landing and, bouncing, jiggles two or three times.
struct Tuning {
    float spokeFrequency; // ring to centre: holds the size, gives the wobble
    float spokeDamping;
    float rimFrequency; // ring neighbours: holds the outline together
    float rimDamping;
    float restitution;
    float friction;
    float linearDamping;
};
// Linear damping doubles as the bodies' terminal speed (gravity / damping): soft bodies slide, they do
// not shoot across the screen, and the broad phase stays small.
constexpr Tuning kBouncing{14.f, 0.1f, 14.f, 0.2f, 0.25f, 0.4f, 1.2f};
constexpr Tuning kCalm{14.f, 0.9f, 14.f, 0.9f, 0.f, 0.5f, 2.f};

// The outline is a superellipse |x/a|^n + |y/b|^n = 1 through the picture's edge midpoints: n = 2 would
// be an ellipse; 2.5 reaches further into the corners, so more of a rectangular picture shows.
constexpr float kOutlineExponent = 2.5f;
constexpr float kDensity = 1;
constexpr float kCenterMassShare = 0.3f;
constexpr float kHubMassShare = 0.05f; // the hub adds its mass to the ring's
// Limits of every spring, as fractions of its rest length, solved as constraints: a squeezed or flung
// body cannot fold, turn inside out or tear (a heavy pile may press a little past them).
constexpr float kSpokeMin = 0.55f, kSpokeMax = 1.35f;
constexpr float kRimMin = 0.5f, kRimMax = 1.6f;
// A hub without a fixture turns with the ring and holds each ring body on a track, the line from the
// hub through the body's rest place, between these shares of its rest distance. The ring may squash,
// stretch and dent, but its bodies cannot pass each other or the hub: it keeps its order.
constexpr float kTrackMin = 0.75f, kTrackMax = 1.5f;
// A body waiting for room searches the room again this many frames after it started waiting (a pile
// settles and makes room), then half as often each time, down to every few seconds (cats leave or shrink).
constexpr int kFirstRoomRetry = 10, kLastRoomRetry = 160;
// Smaller than this (world units across) a body cannot be built.
constexpr float kMinSize = 0.05f;
// Righting turns the ring as a pendulum would swing: ω² = strength × |gravity| / ring reach, so every size
// gets up against its own weight alike. The damping ratio is that of the ring turning alone; rolling on a
// floor the whole body turns, so it overshoots a little, the wobble of a weighted toy.
constexpr float kRightingStrength = 1.f;
constexpr float kRightingDamping = 1.f;

Vec2 rotate(Vec2 p, float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

Vec2 normalised(Vec2 v, Vec2 fallback) {
    float length = v.length();
    return length > 1e-6f ? v * (1 / length) : fallback;
}

float signedPower(float v, float exponent) {
    return std::copysign(std::pow(std::abs(v), exponent), v);
}

float dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

// The outward normal of the edge a → b of a counter-clockwise outline.
Vec2 outwardNormal(Vec2 a, Vec2 b) {
    return normalised({b.y - a.y, a.x - b.x}, {0, 0});
}

} // namespace

JellyBody::JellyBody(const JellyBody& other)
    : Cloneable(other), PhysicsClient(other), m_picture(other.m_picture), m_pictureSize(other.m_pictureSize),
      m_bouncy(other.m_bouncy), m_preview(other.m_preview), m_ringCount(other.m_ringCount) {}

JellyBody::~JellyBody() {
    release();
}

void JellyBody::setPicture(std::string name, Vec2 worldSize) {
    if (!(worldSize.x > 0) || !(worldSize.y > 0) || !std::isfinite(worldSize.x * worldSize.y)) {
        physicsWarning(node(), "a jelly's picture needs a positive size; kept the previous picture");
        return;
    }
    m_picture = std::move(name);
    m_pictureSize = worldSize;
    if (m_started) {
        mesh().picture = m_picture;
        rebuild();
    }
}

void JellyBody::setScale(float scale) {
    node().setScale(scale);
    rebuild();
}

float JellyBody::scale() const {
    return node().scale().x;
}

void JellyBody::setBouncy(bool bouncy) {
    m_bouncy = bouncy;
    applyTuning();
}

void JellyBody::setPreview(bool preview) {
    if (preview == m_preview)
        return;
    m_preview = preview;
    if (preview) {
        destroyBodies();
        m_waiting = false;
    }
    rebuild();
}

void JellyBody::setRingCount(int count) {
    if (count < 3) {
        physicsWarning(node(), "a jelly needs at least 3 ring bodies; kept the previous count");
        return;
    }
    m_ringCount = count;
    rebuild();
}

Vec2 JellyBody::centerPosition() const {
    return m_center ? fromB2(m_center->GetPosition()) : node().worldPosition().xy();
}

Vec2 JellyBody::centerVelocity() const {
    return m_center ? fromB2(m_center->GetLinearVelocity()) : Vec2{};
}

Vec2 JellyBody::ringPosition(int i) const {
    if (m_center)
        return fromB2(m_ring.at(i)->GetPosition());
    return centerPosition() + m_shape.ring.at(i);
}

float JellyBody::restDistance(int i) const {
    return m_shape.ring.at(i).length();
}

void JellyBody::applyImpulse(Vec2 impulse) {
    if (m_center)
        m_center->ApplyLinearImpulseToCenter(toB2(impulse), true);
}

JellyBody::Shape JellyBody::makeShape() const {
    Shape shape;
    Vec3 scale = node().worldScale();
    float width = m_pictureSize.x * std::abs(scale.x);
    float height = m_pictureSize.y * std::abs(scale.y);
    int count = m_ringCount;
    // Ring body k sits at 90° + (k + 1) × 360° / count, counter-clockwise, as the toolkit lays out its
    // discs; the mesh has a second rim vertex halfway to the next one, so the outline stays round.
    for (int i = 0; i < 2 * count; ++i) {
        float angle = std::numbers::pi_v<float> / 2 + std::numbers::pi_v<float> * float(i + 2) / float(count);
        Vec2 unit{0.5f * signedPower(std::cos(angle), 2 / kOutlineExponent),
                  0.5f * signedPower(std::sin(angle), 2 / kOutlineExponent)};
        shape.outline.push_back(unit);
        shape.rim.push_back({unit.x * width, unit.y * height});
    }
    float perimeter = 0;
    for (int i = 0; i < 2 * count; ++i)
        perimeter += (shape.rim[(i + 1) % (2 * count)] - shape.rim[i]).length();
    // Neighbouring ring circles overlap a little, so nothing slips between them.
    shape.ringRadius = std::min(0.55f * perimeter / float(count), 0.15f * std::min(width, height));
    float innermost = INFINITY;
    for (int k = 0; k < count; ++k) {
        Vec2 rim = shape.rim[2 * k];
        Vec2 ring = rim - normalised(rim, {0, 1}) * shape.ringRadius;
        shape.ring.push_back(ring);
        innermost = std::min(innermost, ring.length());
        // Where the vertex between two ring bodies' rim vertices lies, in the frame of their chord.
        Vec2 a = rim, b = shape.rim[(2 * k + 2) % (2 * count)];
        Vec2 chord = b - a, between = shape.rim[2 * k + 1] - a;
        float length = chord.length();
        shape.between.push_back(
            {dot(between, chord) / (length * length), dot(between, outwardNormal(a, b)) / length});
    }
    for (Vec2 ring : shape.ring)
        shape.ringReach += ring.length() / float(count);
    shape.coreRadius = 0.5f * innermost;
    float mass = kDensity * std::numbers::pi_v<float> / 4 * width * height;
    shape.centerMass = kCenterMassShare * mass;
    shape.ringMass = (1 - kCenterMassShare - kHubMassShare) * mass / float(count);
    shape.hubMass = kHubMassShare * mass;
    // The tracks tie the hub's turning to the ring's: a hub as slow to turn as the ring keeps the solver
    // steady (a light hub among a dozen heavier bodies jitters).
    shape.hubInertia = shape.ringMass * float(count) * shape.ringReach * shape.ringReach;
    return shape;
}

void JellyBody::start() {
    m_started = true;
    mesh().picture = m_picture;
    if (!m_preview && findWorld(scene())) {
        m_waiting = !takeFreePlace();
        m_retryAfter = kFirstRoomRetry;
    }
    rebuild();
}

float JellyBody::reach() const {
    float reach = 0;
    for (Vec2 rim : m_shape.rim)
        reach = std::max(reach, rim.length());
    return reach;
}

namespace {

struct RestCircle {
    b2Vec2 offset; // from the body's centre, turned to its angle
    float radius;
};

// Whether a body made of `circles` about `center` overlaps no fixture but sensors; `reach` bounds the
// circles. Called for many candidate places in a row, so it allocates nothing, and circles (all a jelly
// is made of) are tested by distance rather than by Box2D's general overlap test.
bool isFree(b2World& world, std::span<const RestCircle> circles, b2Vec2 center, float reach) {
    struct Query final : b2QueryCallback {
        std::span<const RestCircle> circles;
        b2Vec2 center;
        bool blocked = false;
        bool ReportFixture(b2Fixture* fixture) override {
            if (fixture->IsSensor())
                return true;
            const b2Shape* shape = fixture->GetShape();
            const b2Transform& transform = fixture->GetBody()->GetTransform();
            if (shape->GetType() == b2Shape::e_circle) {
                b2Vec2 at = b2Mul(transform, static_cast<const b2CircleShape*>(shape)->m_p);
                for (const RestCircle& circle : circles) {
                    float touching = shape->m_radius + circle.radius;
                    if (b2DistanceSquared(at, center + circle.offset) < touching * touching) {
                        blocked = true;
                        return false;
                    }
                }
                return true;
            }
            b2Transform identity;
            identity.SetIdentity();
            for (int child = 0; child < shape->GetChildCount(); ++child) {
                const b2AABB& box = fixture->GetAABB(child);
                for (const RestCircle& rest : circles) {
                    b2CircleShape circle;
                    circle.m_p = center + rest.offset;
                    circle.m_radius = rest.radius;
                    b2Vec2 r(rest.radius, rest.radius);
                    if (b2TestOverlap(box, b2AABB{circle.m_p - r, circle.m_p + r}) &&
                        b2TestOverlap(shape, child, &circle, 0, transform, identity)) {
                        blocked = true;
                        return false;
                    }
                }
            }
            return true;
        }
    } query;
    query.circles = circles;
    query.center = center;
    world.QueryAABB(&query, b2AABB{center - b2Vec2(reach, reach), center + b2Vec2(reach, reach)});
    return !query.blocked;
}

// The nearest static collider a straight path from `from` to `to` crosses, as a share of the path (1 when
// none): walls close a room, bodies do not.
float wallAlong(b2World& world, Vec2 from, Vec2 to) {
    struct Walls final : b2RayCastCallback {
        float share = 1;
        float ReportFixture(b2Fixture* fixture, const b2Vec2&, const b2Vec2&, float fraction) override {
            if (fixture->IsSensor() || fixture->GetBody()->GetType() != b2_staticBody)
                return -1; // ignored
            share = fraction;
            return fraction; // only nearer ones from now on
        }
    } walls;
    if ((to - from).length() > 1e-6f)
        world.RayCast(&walls, toB2(from), toB2(to));
    return walls.share;
}

} // namespace

std::optional<Vec2> JellyBody::freePlace(Vec2 wanted, float angle) const {
    // The circles the body would be built with, at rest: a tight test, so a full room still takes bodies
    // into the gaps that their own shapes fit.
    std::vector<RestCircle> circles;
    circles.push_back({b2Vec2(0, 0), m_shape.coreRadius});
    for (Vec2 ring : m_shape.ring)
        circles.push_back({toB2(rotate(ring, angle)), m_shape.ringRadius});
    float r = reach();
    b2World& box2d = world()->box2d();
    auto free = [&](Vec2 place) { return isFree(box2d, circles, toB2(place), r); };
    if (free(wanted))
        return wanted;
    // Rings of candidates around the wanted place, nearest first, out to the farthest wall of the room
    // (or far out in an open world); a candidate behind a wall is outside the room.
    constexpr int kMaxRings = 80, kDirections = 16;
    float step = 0.5f * r;
    float far = step * kMaxRings, extent = 0;
    for (int i = 0; i < kDirections; ++i) {
        float turn = 2 * std::numbers::pi_v<float> * float(i) / kDirections;
        extent = std::max(
            extent, far * wallAlong(box2d, wanted, wanted + Vec2{std::cos(turn), std::sin(turn)} * far));
    }
    int rings = std::min(kMaxRings, int(std::ceil(extent / step)));
    // Each ring is tried from straight up (against gravity) down both sides: a body that does not fit is
    // lifted rather than pushed aside.
    Vec2 gravity = world()->gravity();
    float up = gravity.length() > 1e-3f ? std::atan2(-gravity.y, -gravity.x) : std::numbers::pi_v<float> / 2;
    for (int ring = 1; ring <= rings; ++ring) {
        int candidates = 6 * ring;
        for (int i = 0; i < candidates; ++i) {
            int side = (i + 1) / 2 * (i % 2 ? 1 : -1); // 0, 1, −1, 2, −2, …
            float turn = up + 2 * std::numbers::pi_v<float> * float(side) / float(candidates);
            Vec2 place = wanted + Vec2{std::cos(turn), std::sin(turn)} * (step * float(ring));
            if (free(place) && wallAlong(box2d, wanted, place) == 1)
                return place;
        }
    }
    return std::nullopt;
}

bool JellyBody::takeFreePlace() {
    m_shape = makeShape();
    Vec3 position = node().worldPosition();
    std::optional<Vec2> place = freePlace(position.xy(), toRadians(node().worldRotation()));
    if (place)
        node().setWorldPosition({place->x, place->y, position.z});
    return place.has_value();
}

float JellyBody::ringAngle() const {
    // The rotation that best maps the rest ring onto the current one (least squares).
    float dot = 0, cross = 0;
    Vec2 center = centerPosition();
    for (size_t k = 0; k < m_ring.size(); ++k) {
        Vec2 rest = m_shape.ring[k];
        Vec2 now = fromB2(m_ring[k]->GetPosition()) - center;
        dot += rest.x * now.x + rest.y * now.y;
        cross += rest.x * now.y - rest.y * now.x;
    }
    return std::atan2(cross, dot);
}

void JellyBody::applyRighting() {
    // Sleeping bodies take no forces; a body asleep is at rest anyway, and a new tilt wakes it.
    if (!m_center || !m_center->IsEnabled() || !m_center->IsAwake())
        return;
    Vec2 gravity = world()->gravity();
    float pull = gravity.length();
    if (pull < 1e-3f)
        return; // no up to turn to: the body keeps its angle
    b2Vec2 center = m_center->GetPosition(), centerVelocity = m_center->GetLinearVelocity();
    float dotSum = 0, crossSum = 0, spin = 0, reach = 0;
    b2Vec2 mean(0, 0);
    for (size_t k = 0; k < m_ring.size(); ++k) {
        b2Vec2 offset = m_ring[k]->GetPosition() - center;
        b2Vec2 velocity = m_ring[k]->GetLinearVelocity() - centerVelocity;
        b2Vec2 rest = toB2(m_shape.ring[k]);
        dotSum += b2Dot(rest, offset);
        crossSum += b2Cross(rest, offset);
        spin += b2Cross(offset, velocity);
        reach += b2Dot(offset, offset);
        mean += offset;
    }
    float count = float(m_ring.size());
    mean *= 1 / count;
    // The same least-squares angle as ringAngle(); the picture is upright when its up is against gravity.
    float angle = std::atan2(crossSum, dotSum);
    float upright = std::atan2(gravity.x, -gravity.y);
    float error = std::remainder(upright - angle, 2 * std::numbers::pi_v<float>);
    float angularVelocity = spin / reach;
    float frequency = std::sqrt(kRightingStrength * pull / m_shape.ringReach);
    float acceleration = frequency * frequency * error - 2 * kRightingDamping * frequency * angularVelocity;
    float torque = (m_shape.ringMass * reach + m_shape.hubInertia) * acceleration; // the hub turns along
    // Forces across the ring's own centroid sum to zero, so the turning moves neither the ring nor the
    // centre; their torque about the centre is the sum of offset · (offset − mean).
    float lever = reach - count * b2Dot(mean, mean);
    if (!(lever > 1e-6f))
        return;
    float share = torque / lever;
    for (b2Body* body : m_ring) {
        b2Vec2 arm = body->GetPosition() - center - mean;
        body->ApplyForceToCenter(share * b2Vec2(-arm.y, arm.x), false);
    }
}

void JellyBody::rebuild() {
    if (!m_started || released())
        return;
    Vec2 center = centerPosition();
    float angle = m_center ? ringAngle() : toRadians(node().worldRotation());
    Vec2 velocity = centerVelocity();
    bool live = m_center != nullptr;
    float builtReach = reach();
    destroyBodies();
    m_shape = makeShape();
    if (live && reach() > builtReach) {
        // Grown where it lies it would swallow its neighbours' edges: it takes the nearest free place.
        std::optional<Vec2> place = freePlace(center, angle);
        m_waiting = !place;
        m_waitedFrames = 0;
        m_retryAfter = kFirstRoomRetry;
        if (place) {
            center = *place;
            Vec3 position = node().worldPosition();
            node().setWorldPosition({center.x, center.y, position.z});
        }
    }
    writeTopology();
    Vec3 scale = node().worldScale();
    m_builtScale = {scale.x, scale.y};
    mesh().visible = !m_waiting;
    if (m_waiting)
        attachToWorld(PhysicsWorld::StepHook::EveryStep); // to look for room before the steps
    else if (!m_preview)
        build(center, angle, velocity);
    if (m_center)
        writeLiveMesh();
    else
        writeRestMesh();
}

void JellyBody::build(Vec2 center, float angle, Vec2 velocity) {
    Vec2 size{std::abs(m_pictureSize.x * m_builtScale.x), std::abs(m_pictureSize.y * m_builtScale.y)};
    if (!(size.x >= kMinSize && size.y >= kMinSize) || !std::isfinite(size.x * size.y)) {
        physicsWarning(node(), "a jelly this small (or without a size) cannot be built; showing it at rest");
        return;
    }
    if (!findWorld(scene())) {
        physicsWarning(node(), "a jelly needs a PhysicsWorld service in its scene; showing it at rest");
        return;
    }
    b2World& box2d = world()->box2d();
    const Tuning& tuning = m_bouncy ? kBouncing : kCalm;
    bool enabled = isActiveAndEnabled();
    auto makeBody = [&](Vec2 offset, float radius, float mass) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = toB2(center + rotate(offset, angle));
        def.linearVelocity = toB2(velocity);
        def.fixedRotation = true; // the ring's turning shows the rolling; the circles need not spin
        def.linearDamping = tuning.linearDamping;
        def.enabled = enabled;
        b2Body* body = box2d.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = radius;
        b2FixtureDef fixture;
        fixture.shape = &circle;
        fixture.friction = tuning.friction;
        fixture.restitution = tuning.restitution;
        fixture.userData.pointer = reinterpret_cast<uintptr_t>(static_cast<Component*>(this));
        body->CreateFixture(&fixture);
        b2MassData data{mass, {0, 0}, 0};
        body->SetMassData(&data);
        return body;
    };
    m_center = makeBody({0, 0}, m_shape.coreRadius, m_shape.centerMass);
    {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = toB2(center);
        def.angle = angle;
        def.linearVelocity = toB2(velocity);
        def.linearDamping = tuning.linearDamping;
        def.enabled = enabled;
        m_hub = box2d.CreateBody(&def);
        b2MassData data{m_shape.hubMass, {0, 0}, m_shape.hubInertia};
        m_hub->SetMassData(&data);
    }
    for (Vec2 offset : m_shape.ring)
        m_ring.push_back(makeBody(offset, m_shape.ringRadius, m_shape.ringMass));

    auto spring = [&](b2Body* a, b2Body* b, float minShare, float maxShare) {
        b2DistanceJointDef def;
        def.bodyA = a;
        def.bodyB = b;
        def.length = b2Distance(a->GetPosition(), b->GetPosition());
        def.minLength = minShare * def.length;
        def.maxLength = maxShare * def.length;
        return static_cast<b2DistanceJoint*>(box2d.CreateJoint(&def));
    };
    int count = static_cast<int>(m_ring.size());
    for (int k = 0; k < count; ++k) {
        m_spokes.push_back(spring(m_center, m_ring[k], kSpokeMin, kSpokeMax));
        m_rim.push_back(spring(m_ring[k], m_ring[(k + 1) % count], kRimMin, kRimMax));
        b2WheelJointDef track;
        track.bodyA = m_hub;
        track.bodyB = m_ring[k];
        Vec2 rest = m_shape.ring[k];
        track.localAnchorA = toB2(rest);
        track.localAxisA = toB2(normalised(rest, {0, 1}));
        track.enableLimit = true;
        track.lowerTranslation = (kTrackMin - 1) * rest.length();
        track.upperTranslation = (kTrackMax - 1) * rest.length();
        m_tracks.push_back(static_cast<b2WheelJoint*>(box2d.CreateJoint(&track)));
    }
    applyTuning();

    m_nodePosition = node().worldPosition();
    attachToWorld(PhysicsWorld::StepHook::EveryStep); // the righting acts every substep
}

void JellyBody::applyTuning() {
    if (!m_center)
        return;
    const Tuning& tuning = m_bouncy ? kBouncing : kCalm;
    auto setSpring = [](b2DistanceJoint* joint, float frequency, float ratio) {
        float stiffness = 0, damping = 0;
        b2LinearStiffness(stiffness, damping, frequency, ratio, joint->GetBodyA(), joint->GetBodyB());
        joint->SetStiffness(stiffness);
        joint->SetDamping(damping);
    };
    for (b2DistanceJoint* joint : m_spokes)
        setSpring(joint, tuning.spokeFrequency, tuning.spokeDamping);
    for (b2DistanceJoint* joint : m_rim)
        setSpring(joint, tuning.rimFrequency, tuning.rimDamping);
    auto setBody = [&](b2Body* body) {
        body->SetLinearDamping(tuning.linearDamping);
        for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
            fixture->SetFriction(tuning.friction);
            fixture->SetRestitution(tuning.restitution);
        }
        for (b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) {
            edge->contact->ResetFriction();
            edge->contact->ResetRestitution();
        }
        body->SetAwake(true);
    };
    setBody(m_center);
    setBody(m_hub);
    for (b2Body* body : m_ring)
        setBody(body);
}

void JellyBody::destroyBodies() {
    if (!m_center)
        return;
    b2World& box2d = world()->box2d();
    auto destroy = [&](b2Body* body) {
        // Unmark the fixtures first: their owner may be half destroyed already.
        for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext())
            fixture->GetUserData().pointer = 0;
        PhysicsWorld::wakeTouching(*body);
        box2d.DestroyBody(body); // takes its joints along
    };
    destroy(m_center);
    destroy(m_hub);
    for (b2Body* body : m_ring)
        destroy(body);
    m_center = nullptr;
    m_hub = nullptr;
    m_tracks.clear();
    m_ring.clear();
    m_spokes.clear();
    m_rim.clear();
}

void JellyBody::release() {
    markReleased();
    destroyBodies();
    detachFromWorld();
}

void JellyBody::beforeSteps() {
    if (m_waiting && isActiveAndEnabled() && ++m_waitedFrames >= m_retryAfter) {
        m_waitedFrames = 0;
        m_retryAfter = std::min(2 * m_retryAfter, kLastRoomRetry);
        if (takeFreePlace()) {
            m_waiting = false;
            rebuild();
        }
    }
    if (!m_center)
        return;
    bool active = isActiveAndEnabled();
    if (m_center->IsEnabled() != active) {
        PhysicsWorld::wakeTouching(*m_center);
        m_center->SetEnabled(active);
        m_hub->SetEnabled(active);
        for (b2Body* body : m_ring) {
            PhysicsWorld::wakeTouching(*body);
            body->SetEnabled(active);
        }
    }
    if (!active)
        return;
    Vec3 scale = node().worldScale();
    if (Vec2{scale.x, scale.y} != m_builtScale) {
        rebuild();
        return;
    }
    Vec3 position = node().worldPosition();
    if (position.xy() == m_nodePosition.xy())
        return;
    // Moved by code: the whole body moves along, keeping its shape and motion.
    b2Vec2 shift = toB2(position.xy() - m_nodePosition.xy());
    m_center->SetTransform(m_center->GetPosition() + shift, 0);
    m_hub->SetTransform(m_hub->GetPosition() + shift, m_hub->GetAngle());
    PhysicsWorld::wakeTouching(*m_center);
    for (b2Body* body : m_ring) {
        body->SetTransform(body->GetPosition() + shift, 0);
        PhysicsWorld::wakeTouching(*body);
    }
    m_nodePosition = position;
}

void JellyBody::afterSteps() {
    if (!m_center || !m_center->IsEnabled())
        return;
    b2Vec2 center = m_center->GetPosition();
    node().setWorldPosition({center.x, center.y, m_nodePosition.z});
    m_nodePosition = node().worldPosition();
    writeLiveMesh();
}

MeshRenderer& JellyBody::mesh() {
    if (auto* renderer = node().get<MeshRenderer>())
        return *renderer;
    return node().add<MeshRenderer>();
}

void JellyBody::writeTopology() {
    MeshRenderer& renderer = mesh();
    int count = static_cast<int>(m_shape.outline.size());
    renderer.uvs.assign(1, {0.5f, 0.5f});
    renderer.triangles.clear();
    for (int i = 0; i < count; ++i) {
        Vec2 unit = m_shape.outline[i];
        renderer.uvs.push_back({unit.x + 0.5f, unit.y + 0.5f});
        // The rim runs counter-clockwise, so (rim i, centre, rim i + 1) is clockwise.
        int vertex = i + 1;
        renderer.triangles.insert(renderer.triangles.end(), {vertex, 0, vertex == count ? 1 : vertex + 1});
    }
    renderer.vertices.resize(count + 1);
}

void JellyBody::writeRestMesh() {
    // In the node's space the rest shape is the picture's own size, whatever the scale.
    MeshRenderer& renderer = mesh();
    renderer.vertices[0] = {0, 0, 0};
    for (size_t k = 0; k < m_shape.outline.size(); ++k) {
        Vec2 unit = m_shape.outline[k];
        renderer.vertices[k + 1] = {unit.x * m_pictureSize.x, unit.y * m_pictureSize.y, 0};
    }
}

void JellyBody::writeLiveMesh() {
    MeshRenderer& renderer = mesh();
    Vec2 center = fromB2(m_center->GetPosition());
    // World to the node's space is affine: three mapped points give it for every vertex.
    float z = m_nodePosition.z;
    Vec3 origin = node().worldToLocal({0, 0, z});
    Vec3 xAxis = node().worldToLocal({1, 0, z}) - origin;
    Vec3 yAxis = node().worldToLocal({0, 1, z}) - origin;
    auto toLocal = [&](Vec2 p) { return origin + xAxis * p.x + yAxis * p.y; };
    int count = static_cast<int>(m_ring.size());
    // The rim lies on the outside of the ring circles, along the line from the centre.
    std::vector<Vec2>& rim = m_rimScratch;
    rim.resize(count);
    for (int k = 0; k < count; ++k) {
        Vec2 ring = fromB2(m_ring[k]->GetPosition());
        rim[k] = ring + normalised(ring - center, normalised(m_shape.ring[k], {0, 1})) * m_shape.ringRadius;
    }
    renderer.vertices[0] = toLocal(center);
    for (int k = 0; k < count; ++k) {
        Vec2 a = rim[k], b = rim[(k + 1) % count];
        Vec2 between = m_shape.between[k];
        renderer.vertices[2 * k + 1] = toLocal(a);
        renderer.vertices[2 * k + 2] =
            toLocal(a + (b - a) * between.x + outwardNormal(a, b) * ((b - a).length() * between.y));
    }
}

} // namespace purrnal
