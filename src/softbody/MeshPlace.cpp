/*
 * Builds textured fans from lists of scene nodes, copies node positions into an edge collider, and
 * reports what the pointer hits. A routine started in awake makes the fans, waiting before each
 * list and reading the nodes' positions only when that list's turn comes. The collider copy runs
 * on a request flag, which it drops afterwards. The pointer probe keeps its ray, hit and object in
 * fields that last between presses.
 */
#include "softbody/MeshPlace.h"

#include "platform/physics/BoxCollider3D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Scene.h"
#include "platform/time/Routines.h"
#include "softbody/MeshUtility.h"
#include "softbody/ToolkitScene.h"

#include <cstdio>

using namespace purrnal;

namespace {

constexpr double kFanInterval = 0.5;

void visitAll(std::vector<NodeRef>& refs, const RefVisitor& visit) {
    for (NodeRef& ref : refs)
        visit(ref);
}

void log(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
}

} // namespace

void MeshPlace::visitRefs(const RefVisitor& visit) {
    visitAll(cupList, visit);
    visitAll(cupList1, visit);
    visitAll(cupList2, visit);
    visitAll(cupList3, visit);
}

void MeshPlace::awake() {
    // Without a Routines service in the scene, no fan is built.
    if (auto* routines = scene().services().find<Routines>())
        routines->start(node().ref(), InsertCats());
}

Routine MeshPlace::InsertCats() {
    co_await waitSeconds(kFanInterval);
    InsertCat(cupList);
    co_await waitSeconds(kFanInterval);
    InsertCat(cupList1);
    co_await waitSeconds(kFanInterval);
    InsertCat(cupList2);
    co_await waitSeconds(kFanInterval);
    InsertCat(cupList3);
}

void MeshPlace::InsertCat(const std::vector<NodeRef>& list) {
    std::vector<Node*> nodes;
    for (const NodeRef& ref : list) {
        // Unresolved references are left out, so the fan closes over the nodes that remain; if
        // none do, the mesh object is still made, but empty.
        if (Node* n = ref.get())
            nodes.push_back(n);
    }
    Quillfen::MeshUtility::CreateMeshByTransforms(node(), texture, nodes);
}

void EdgeColliderUtility::visitRefs(const RefVisitor& visit) {
    visit(edgeCollider2D);
    visitAll(points, visit);
}

void EdgeColliderUtility::update() {
    if (!load)
        return;
    std::vector<Vec2> at;
    for (const NodeRef& ref : points) {
        if (const Node* n = ref.get())
            at.push_back(n->worldPosition().xy());
    }
    if (Node* n = edgeCollider2D.get()) {
        if (auto* edge = n->get<EdgeCollider2D>())
            edge->setPoints(std::move(at));
    }
    // Cleared even when no collider was found, so one request makes one attempt.
    load = false;
}

void RayCastHitControl::visitRefs(const RefVisitor& visit) {
    visit(hit.collider);
    visit(obj);
}

void RayCastHitControl::update() {
    if (!Quillfen::primaryPointerDown(scene()))
        return;
    log(node().name());
    NodeRef camera = Quillfen::mainCamera(scene());
    Vec3 origin = Quillfen::screenToCameraWorld(scene(), camera, Quillfen::pointerPosition(scene()));
    ray = {origin, {0, 0, 1}};
    auto* physics = scene().services().find<PhysicsWorld>();
    auto found = physics ? physics->raycast3D(ray.origin, ray.direction) : std::nullopt;
    if (!found || !found->collider)
        return;
    Node& target = found->collider->node();
    // Reached only on a hit: after a miss, `hit` and `obj` still describe the last press that
    // struck something, while `ray` is already the new one.
    hit = {found->point, found->distance, target.ref()};
    obj = target.ref();
    log(target.name());
    if (target.name() == "Veskarune")
        log("点中" + target.name());
    if (target.tag() == "move")
        log("点中" + target.name());
}
