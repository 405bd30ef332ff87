/*
 * Builds the node grid when the component awakes and gives the variants their common drag steps.
 * The order in awake() matters: the plane is made and placed first, the nodes are spawned on its
 * vertices, link() then connects them, and touches are subscribed last. From then on the nodes
 * hold the shape, and refreshMesh() carries their positions into vertices and on into the mesh.
 * Nodes are in world space while vertices are relative to center, so the anchor is added when
 * spawning and subtracted when writing back.
 */
#include "softbody/SpringMeshCore.h"

#include "input/EasyInput.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SpringJoint2D.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "softbody/MeshUtility.h"
#include "softbody/ToolkitScene.h"

namespace Quillfen {

using namespace purrnal;

namespace {

constexpr float kPickRadius = 0.5f;

/// The screen point of the touch being dispatched: where it began, where it is, or where it lifted.
Vec2 currentScreenPoint(const Event::EventData& eventData) {
    const Event::TouchData* data = eventData.currentTouch;
    if (!data)
        return {};
    // A touch that is no longer active is read from endTouch, so an end handler gets the point of
    // lifting.
    return data->isActive ? data->touch.position : data->endTouch.position;
}

// Listeners hold the mesh's node, not the mesh: a destroyed mesh hears nothing.
void listen(Event::EasyInput& input, Event::TouchType type, NodeRef owner,
            void (SpringMeshCore::*handler)(Event::EventData&)) {
    input.AddGlobalListener(type, [owner, handler](Event::EventData& data) {
        if (Node* node = owner.get()) {
            if (auto* mesh = node->get<SpringMeshCore>())
                (mesh->*handler)(data);
        }
    });
}

} // namespace

Vec3 worldOf(const NodeRef& ref) {
    const Node* node = ref.get();
    return node ? node->worldPosition() : Vec3{};
}

void moveTo(const NodeRef& ref, Vec3 position) {
    if (Node* node = ref.get())
        node->setWorldPosition(position);
}

void SpringMeshCore::visitRefs(const RefVisitor& visit) {
    visit(pattern);
    visit(center);
    visit(myCamera);
    visit(meshGo);
    visit(select);
    for (NodeRef& ref : jointTrans)
        visit(ref);
}

Vec3 SpringMeshCore::centerPosition() const {
    return center ? center->worldPosition() : Vec3{};
}

void SpringMeshCore::awake() {
    Node& plane = MeshUtility::CreateTilePlane(node(), texture2D, pixelPerUnit, xCount, yCount);
    plane.setName("meshGo");
    plane.setWorldPosition(centerPosition());
    meshGo = plane.ref();
    CombineMeshToObject();
    if (auto* input = Event::EasyInput::Instance(scene())) {
        NodeRef owner = node().ref();
        listen(*input, Event::TouchType::TouchBegin, owner, &SpringMeshCore::OnTouchBegin);
        listen(*input, Event::TouchType::Touch, owner, &SpringMeshCore::OnTouch);
        listen(*input, Event::TouchType::TouchEnd, owner, &SpringMeshCore::OnTouchEnd);
    }
}

void SpringMeshCore::CombineMeshToObject() {
    MeshRenderer* mesh = planeMesh();
    const Node* nodePattern = pattern.get();
    // Without a plane mesh or a template nothing is spawned and link() is not called, though
    // awake() still subscribes the touches.
    if (!mesh || !nodePattern)
        return;
    vertices = mesh->vertices;
    // One entry per mesh vertex, empty until its node is spawned, so jointTrans and vertices share
    // their indices.
    jointTrans.assign(vertices.size(), NodeRef());
    Vec3 anchor = centerPosition();
    // 100 pixels make one unit: 20 pixels per cell scale a node to 0.2.
    float scale = static_cast<float>(pixelPerUnit) / 100.f;
    for (int i = 0; i < yCount; ++i) {
        for (int j = 0; j < xCount; ++j) {
            // Vertices are numbered row by row: with xCount 4, column 1 of row 2 is 1 + 2 × 4 = 9.
            // The mesh must hold at least xCount × yCount of them.
            size_t a = static_cast<size_t>(j + i * xCount);
            Node& copy = spawn(*nodePattern, node(), vertices[a] + anchor);
            copy.setScale(scale);
            jointTrans[a] = copy.ref();
        }
    }
    link();
}

MeshRenderer* SpringMeshCore::planeMesh() const {
    Node* plane = meshGo.get();
    return plane ? plane->get<MeshRenderer>() : nullptr;
}

Vec3 SpringMeshCore::ScreenPositionToOrthograhicCameraPosition(const Event::EventData& eventData) const {
    return screenToCameraWorld(scene(), myCamera, currentScreenPoint(eventData));
}

void SpringMeshCore::pickNearest(Vec3 p) {
    auto* physics = scene().services().find<PhysicsWorld>();
    if (!physics)
        return;
    // Starting at the radius leaves out a collider that reaches into the circle while its node
    // lies 0.5 or farther away. On equal distances the first one found stays.
    float best = kPickRadius;
    for (Collider2D* collider : physics->overlapCircle(p.xy(), kPickRadius)) {
        Vec3 at = collider->node().worldPosition();
        float d = (at.xy() - p.xy()).length();
        if (d < best) {
            select = collider->node().ref();
            best = d;
        }
    }
}

void SpringMeshCore::refreshMesh() {
    MeshRenderer* mesh = planeMesh();
    // The copy at the end writes as many elements as vertices holds, so a mesh of another size
    // must be turned away here.
    if (!mesh || mesh->vertices.size() != vertices.size())
        return;
    Vec3 anchor = centerPosition();
    for (size_t k = 0; k < vertices.size(); ++k) {
        // A vertex whose node is gone keeps its last position.
        if (const Node* n = jointTrans[k].get())
            vertices[k] = n->worldPosition() - anchor;
    }
    // Copied into the mesh's own storage: its lists keep their capacity, nothing is rebuilt.
    std::copy(vertices.begin(), vertices.end(), mesh->vertices.begin());
}

void SpringMeshCore::fixSpringLengths() {
    for (const NodeRef& ref : jointTrans) {
        if (const Node* n = ref.get()) {
            for (const auto& component : n->components()) {
                if (auto* spring = dynamic_cast<SpringJoint2D*>(component.get()))
                    spring->setAutoConfigureDistance(false);
            }
        }
    }
}

} // namespace Quillfen
