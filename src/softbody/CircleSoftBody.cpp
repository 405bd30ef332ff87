/*
 * Builds round soft bodies from physics nodes and keeps a disc mesh fitted to each. The variants
 * of the core follow one order: makeDisc(), spawnNodes(), their own joints, then record(), which
 * stores the body for the refresh in update(). The members `offset` and `sprites` carry values
 * between these steps and are overwritten for the next body, while circleSofts keeps a record of
 * each. SoftBodyTest shares the ring and joint helpers but has no disc and no refresh.
 */
#include "softbody/CircleSoftBody.h"

#include "platform/physics/DistanceJoint2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SpringJoint2D.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/time/Random.h"
#include "softbody/MeshUtility.h"
#include "softbody/ToolkitScene.h"

#include <optional>

namespace Quillfen {

using namespace purrnal;

namespace {

enum class RingHinges { Untouched, FirstOffOthersToPrev };

/// The joints of a spring ring, node by node in ring order: springs to the centre, to prev (with the
/// hinge rule) and to next, then a distance joint to next.
void linkRing(Node& centre, const std::vector<NodeRef>& ring, float frequency, std::optional<float> damping,
              RingHinges hinges) {
    size_t n = ring.size();
    for (size_t k = 0; k < n; ++k) {
        Node* node = ring[k].get();
        if (!node)
            continue;
        // The indices wrap: with 10 nodes, node 0 has prev 9 and next 1, and node 9 has next 0.
        // Adding n before subtracting 1 keeps the unsigned value from going below zero. As both
        // sides tie themselves, neighbours share two springs but one distance joint.
        const NodeRef& prev = ring[(k + n - 1) % n];
        const NodeRef& next = ring[(k + 1) % n];
        auto spring = [&](const NodeRef& to) {
            SpringJoint2D& joint = node->add<SpringJoint2D>();
            joint.setConnectedBody(to);
            joint.setFrequency(frequency);
            if (damping)
                joint.setDampingRatio(*damping);
        };
        spring(centre.ref());
        spring(prev);
        if (hinges == RingHinges::FirstOffOthersToPrev) {
            if (auto* hinge = node->get<HingeJoint2D>()) {
                // With node 0's hinge off, the hinge chain is open between the last node and the
                // first, where the springs and the distance joint hold the ring.
                if (k == 0)
                    hinge->setEnabled(false);
                else
                    hinge->setConnectedBody(prev);
            }
        }
        spring(next);
        node->add<DistanceJoint2D>().setConnectedBody(next);
    }
}

void setBody(Node& node, float gravity, float mass) {
    if (auto* body = node.get<Rigidbody2D>()) {
        body->setGravityScale(gravity);
        body->setMass(mass);
    }
}

/// The ring positions around the origin: one step counter-clockwise from the top first, the top last.
std::vector<Vec3> ringPoints(int count, int radius) {
    std::vector<Vec3> points;
    Vec3 p{0, static_cast<float>(radius), 0};
    for (int i = 0; i < count; ++i) {
        // Each point is turned from the one before. Count 4 and radius 4 give about (-4,0),
        // (0,-4), (4,0), (0,4); a count of 0 gives no points and no division.
        p = MeshUtility::Rotate(p, 360.f / static_cast<float>(count));
        points.push_back(p);
    }
    return points;
}

} // namespace

// The recorded bodies hold references of their own, so they are visited besides the latest ring; a
// reference left out here would not reach the visitor.
void CircleSoftBodyCore::visitRefs(const RefVisitor& visit) {
    visit(pattern);
    visit(meshGo);
    visit(myCamera);
    for (NodeRef& ref : sprites)
        visit(ref);
    for (CircleSoft& soft : circleSofts) {
        visit(soft.mesh);
        for (NodeRef& ref : soft.sprites)
            visit(ref);
    }
}

Vec3 CircleSoftBodyCore::Rotate(Vec3 relativePosition, float degree) {
    return MeshUtility::Rotate(relativePosition, degree);
}

Vec3 CircleSoftBodyCore::ScreenPositionToOrthograhicCameraPosition() const {
    return screenToCameraWorld(scene(), myCamera, pointerPosition(scene()));
}

void CircleSoftBodyCore::update() {
    // A body made through `load` is refreshed in this same frame; one made by a press comes after
    // the loop and is first refreshed in the next frame.
    if (load) {
        CreateSoftBodyStructure();
        load = false;
    }
    for (CircleSoft& soft : circleSofts)
        soft.refresh();
    if (primaryPointerDown(scene())) {
        Vec3 p = ScreenPositionToOrthograhicCameraPosition();
        offset = {p.x, p.y, 0};
        CreateSoftBodyStructure();
    }
}

Node* CircleSoftBodyCore::makeDisc(const PictureInfo& picture) {
    Node& disc = MeshUtility::CreateCircle(node(), picture, count, static_cast<float>(radius));
    disc.setName("meshGo");
    disc.setWorldPosition(offset);
    meshGo = disc.ref();
    return &disc;
}

// `pattern` is dereferenced here, so callers check it first. Mass, gravity, scale and hinge state
// are set on the centre before the ring is spawned, because the ring nodes are copies of the
// centre and take them over.
Node& CircleSoftBodyCore::spawnNodes(Node& parent, bool hingeOffBeforeRing) {
    Node& centre = spawn(*pattern.get(), parent, offset);
    setBody(centre, gravity, mass);
    centre.setScale(patternSize);
    if (hingeOffBeforeRing) {
        if (auto* hinge = centre.get<HingeJoint2D>())
            hinge->setEnabled(false);
    }
    sprites.clear();
    for (Vec3 p : ringPoints(count, radius))
        sprites.push_back(spawn(centre, parent, p + offset).ref());
    return centre;
}

void CircleSoftBodyCore::linkSpringRing(Node& centre, bool firstHingeOff) {
    linkRing(centre, sprites, frequency, dampingRatio,
             firstHingeOff ? RingHinges::FirstOffOthersToPrev : RingHinges::Untouched);
}

void CircleSoftBodyCore::record(Node& centre, Node* disc) {
    CircleSoft soft;
    soft.patternSize = patternSize;
    soft.offset = offset;
    soft.mesh = disc ? disc->ref() : NodeRef();
    // Starting from the renderer's own vertices gives both lists the same size, which refresh()
    // requires before it writes.
    if (auto* renderer = disc ? disc->get<MeshRenderer>() : nullptr)
        soft.vertics = renderer->vertices;
    soft.sprites.push_back(centre.ref());
    soft.sprites.insert(soft.sprites.end(), sprites.begin(), sprites.end());
    circleSofts.push_back(std::move(soft));
}

const PictureInfo& CircleSoftBodyCore::randomPicture(const std::vector<PictureInfo>& pictures) {
    auto* random = scene().services().find<Random>();
    // Without a Random service the first picture is used.
    int index = random ? random->range(0, static_cast<int>(pictures.size())) : 0;
    return pictures[static_cast<size_t>(index)];
}

void CircleSoftBody::start() {
    myCamera = mainCamera(scene());
    CreateSoftBodyStructure();
}

void CircleSoftBody::CreateSoftBodyStructure() {
    if (!pattern)
        return;
    Node* disc = makeDisc(texture2D);
    Node& centre = spawnNodes(node(), false);
    linkSpringRing(centre, true);
    record(centre, disc);
}

void CircleSoftBody1::visitRefs(const RefVisitor& visit) {
    CircleSoftBodyCore::visitRefs(visit);
    visit(Canvasobject);
}

void CircleSoftBody1::start() {
    myCamera = mainCamera(scene());
    CreateSoftBodyStructure();
}

void CircleSoftBody1::CreateSoftBodyStructure() {
    if (!pattern || texture2D.empty())
        return;
    Node* disc = makeDisc(randomPicture(texture2D));
    Node* parent = Canvasobject.get();
    Node& centre = spawnNodes(parent ? *parent : node(), false);
    linkSpringRing(centre, false);
    record(centre, disc);
}

void CircleSoftBody2::CreateSoftBodyStructure() {
    if (!pattern || texture2D.empty())
        return;
    Node* disc = makeDisc(randomPicture(texture2D));
    Node& centre = spawnNodes(node(), true);
    // The centre gets its own size after the ring was copied from it, so the ring nodes keep
    // patternSize.
    centre.setScale(centerSize);
    size_t n = sprites.size();
    for (size_t k = 0; k < n; ++k) {
        if (Node* ring = sprites[k].get()) {
            if (auto* hinge = ring->get<HingeJoint2D>()) {
                // The hinges were switched off before the copying and come on once connected. Node
                // 0 is tied to the last node, which closes the chain.
                hinge->setConnectedBody(sprites[(k + n - 1) % n]);
                hinge->setEnabled(true);
            }
        }
    }
    record(centre, disc);
}

void SoftBodyTest::visitRefs(const RefVisitor& visit) {
    visit(pattern);
    for (NodeRef& ref : sprites)
        visit(ref);
}

void SoftBodyTest::CreateSoftBodyStructure() {
    const Node* nodePattern = pattern.get();
    if (!nodePattern)
        return;
    Node& centre = spawn(*nodePattern, node(), {0, 0, 0});
    setBody(centre, gravity, mass);
    sprites.clear();
    for (Vec3 p : ringPoints(count, radius))
        sprites.push_back(spawn(centre, node(), p).ref());
    // No damping is passed, so the springs keep the ratio they are created with.
    linkRing(centre, sprites, static_cast<float>(frequency), std::nullopt, RingHinges::Untouched);
}

} // namespace Quillfen
