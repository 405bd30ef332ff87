#pragma once

#include "platform/physics/PhysicsClient.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Vector.h"

#include <optional>
#include <string>
#include <vector>

class b2Body;
class b2DistanceJoint;
class b2WheelJoint;

namespace purrnal {

class MeshRenderer;
class PhysicsWorld;

/// The soft body of a picture: a central body and a ring of small circle bodies along an outline that
/// fits the picture (a rounded ellipse of its width and height), each ring body sprung to the centre and
/// to its two neighbours. A hidden hub turns with the ring and keeps each ring body on its own line
/// from the hub, so the ring never folds or turns inside out while the centre jiggles freely in it. It writes
/// a textured fan (centre vertex, then the rim counter-clockwise, two rim vertices a ring body: at it and
/// halfway to the next) into the MeshRenderer of its node, adding one if needed. After every physics frame it
/// moves its node to the central body, so the node's children follow (position only: the node keeps its
/// rotation, the mesh shows the ring turning). The bodies are internal: not nodes, not colliders of overlap
/// queries. They are built at start() from the node's position and world scale, and rebuilt around the
/// current centre whenever the size or picture changes. A copy made from a template builds its own. Needs a
/// PhysicsWorld service unless it is a preview. Like a weighted toy, the body rights itself: it may roll and
/// wobble, but under steady gravity it turns back until its picture's up points against the world's gravity
/// (no righting without gravity).
/// A body is never made overlapping another: bodies made inside others would stay entangled with them for
/// good. At start(), and when it is rebuilt larger, it takes the nearest free place that a straight path
/// from where it is reaches without crossing a static collider (so never behind a wall); when there is
/// none, it waits, undrawn and without bodies, and comes in as soon as there is room.
class JellyBody : public Cloneable<JellyBody, Behaviour>, public PhysicsClient {
public:
    static constexpr int kDefaultRingCount = 12;

    JellyBody() = default;
    JellyBody(const JellyBody& other);
    ~JellyBody() override;

    /// The picture drawn on the body and its size in world units at scale 1.
    void setPicture(std::string name, Vec2 worldSize);
    const std::string& picture() const { return m_picture; }
    Vec2 pictureSize() const { return m_pictureSize; }
    /// Sets the node's uniform scale; the body takes the new size at once (a direct change of the
    /// node's scale is taken before the next physics step).
    void setScale(float scale);
    float scale() const;
    /// Bouncing: springy, a visible wobble, a little restitution. Calm: damped, no restitution.
    void setBouncy(bool bouncy);
    bool bouncy() const { return m_bouncy; }
    /// A still preview: no bodies, only the mesh at rest.
    void setPreview(bool preview);
    bool preview() const { return m_preview; }
    /// How many ring bodies (3 or more) the next build makes; a live body is rebuilt.
    void setRingCount(int count);
    int ringCount() const { return m_ringCount; }

    /// World position of the central body (of the node while it has none).
    Vec2 centerPosition() const;
    /// Velocity of the central body; zero while it has none.
    Vec2 centerVelocity() const;
    /// World position of ring body i, 0 ≤ i < ringCount() (its place at rest while there are no bodies).
    Vec2 ringPosition(int i) const;
    /// Distance of ring body i from the centre at rest, at the current size.
    float restDistance(int i) const;
    /// Pushes the central body by an impulse (mass × velocity change); the ring follows with a wobble.
    void applyImpulse(Vec2 impulse);
    /// Whether the physics bodies exist (started, not a preview, a PhysicsWorld present, not waiting).
    bool hasBodies() const { return m_center != nullptr; }
    /// True while the body waits for room to come in: it has no bodies and is not drawn.
    bool waitingForRoom() const { return m_waiting; }

    void start() override;
    void onDestroy() override { release(); }
    void beforeSteps() override;
    void afterFixedStep() override { applyRighting(); }
    void afterSteps() override;

private:
    // The rest shape at the current size, relative to the centre, in world units.
    struct Shape {
        std::vector<Vec2> outline; // the rim of the unit picture (−0.5..0.5), two vertices a ring body
        std::vector<Vec2> rim;     // rest rim vertices: vertex 2k at ring body k, 2k + 1 halfway on
        std::vector<Vec2> ring;    // rest ring body centres: rim vertex 2k pulled in by the ring radius
        std::vector<Vec2>
            between;         // rim vertex 2k + 1 along and out of the chord of its neighbours, in chords
        float ringReach = 0; // mean distance of the ring bodies from the centre
        float ringRadius = 0;
        float coreRadius = 0;
        float ringMass = 0;
        float centerMass = 0;
        float hubMass = 0;
        float hubInertia = 0;
    };

    Shape makeShape() const;
    float reach() const;
    std::optional<Vec2> freePlace(Vec2 wanted, float angle) const;
    bool takeFreePlace();
    void rebuild();
    void build(Vec2 center, float angle, Vec2 velocity);
    void destroyBodies();
    void release();
    void applyTuning();
    float ringAngle() const;
    void applyRighting();
    MeshRenderer& mesh();
    void writeTopology();
    void writeRestMesh();
    void writeLiveMesh();

    std::string m_picture;
    Vec2 m_pictureSize{1, 1};
    bool m_bouncy = true;
    bool m_preview = false;
    int m_ringCount = kDefaultRingCount;

    // Live state: never copied.
    Shape m_shape;
    b2Body* m_center = nullptr;
    b2Body* m_hub = nullptr; // no fixture: it only keeps the ring in order
    std::vector<b2Body*> m_ring;
    std::vector<b2DistanceJoint*> m_spokes; // centre to ring body k
    std::vector<b2DistanceJoint*> m_rim;    // ring body k to k + 1
    std::vector<b2WheelJoint*> m_tracks;    // ring body k on its line from the hub
    std::vector<Vec2> m_rimScratch;
    Vec2 m_builtScale;
    Vec3 m_nodePosition;
    bool m_started = false;
    bool m_waiting = false; // no room yet: no bodies, not drawn
    int m_waitedFrames = 0;
    int m_retryAfter = 0;
};

} // namespace purrnal
