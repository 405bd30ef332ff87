/*
 * Drags a mesh node and pushes the movement on through triangles that fold over, without any
 * spring forces in the drag itself. link prepares the lookup tables, touch begin records where the
 * node was grabbed, and each move shifts the node, spreads the step with Extrusion and refreshes
 * the mesh. The entities, the open list and the check stamp are shared between these steps.
 */
#include "softbody/SpringMeshB.h"

#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Node.h"

namespace Quillfen {

using namespace purrnal;

void SpringMeshB::visitRefs(const RefVisitor& visit) {
    SpringMeshCore::visitRefs(visit);
    for (JointEntity& e : jointEntities)
        visit(e.transform);
}

void SpringMeshB::link() {
    if (MeshRenderer* mesh = planeMesh())
        triangles = mesh->triangles;
    auto connects = trianglesByVertex(triangles, jointTrans.size());
    jointEntities.clear();
    jointDic.clear();
    for (size_t a = 0; a < jointTrans.size(); ++a) {
        // Entity a stands for vertex a, so triangle corners can index `jointEntities` directly.
        jointEntities.push_back({jointTrans[a], std::move(connects[a]), static_cast<int>(a), 0});
        jointDic[keyOf(jointTrans[a])] = static_cast<int>(a);
    }
}

void SpringMeshB::OnTouchBegin(Event::EventData& eventData) {
    Vec3 p = ScreenPositionToOrthograhicCameraPosition(eventData);
    pickNearest(p);
    if (select) {
        // The grab offset keeps the node from jumping to the finger's exact position on the first
        // move.
        selectOffset = p - select->worldPosition();
        prePos = p;
    }
    fixSpringLengths();
}

void SpringMeshB::OnTouch(Event::EventData& eventData) {
    if (!select)
        return;
    openList.clear();
    openIndex = 0;
    Vec3 p = ScreenPositionToOrthograhicCameraPosition(eventData);
    auto found = jointDic.find(keyOf(select));
    if (found == jointDic.end())
        return;
    // Moved before Extrusion runs, so the fold tests see the node's new place.
    select->setWorldPosition(p - selectOffset);
    openList.push_back(found->second);
    Extrusion(p);
    // Updated last, because Extrusion takes its step from the previous position: from (1, 1) to
    // (1.5, 1) the step is (0.5, 0).
    prePos = p;
    refreshMesh();
}

void SpringMeshB::OnTouchEnd(Event::EventData&) {
    select = NodeRef();
}

void SpringMeshB::Extrusion(Vec3 pos) {
    // A new stamp makes all earlier marks stale without resetting each entity.
    checkIndex = nextStamp(checkIndex);
    Vec3 step = pos - prePos;
    auto position = [&](int k) { return worldOf(jointEntities[static_cast<size_t>(k)].transform); };
    // The list grows while it is being walked, hence an index rather than an iterator.
    while (openIndex < static_cast<int>(openList.size())) {
        JointEntity& r = jointEntities[static_cast<size_t>(openList[static_cast<size_t>(openIndex)])];
        r.checkIndex = checkIndex;
        ++openIndex;
        for (const TriangleCorners& t : r.connects) {
            // Written so that a NaN (a collapsed triangle) counts as folded.
            if (foldZ(position(t[0]), position(t[1]), position(t[2])) > 0)
                continue;
            for (int c : t) {
                JointEntity& corner = jointEntities[static_cast<size_t>(c)];
                // Skips the node being processed and those already processed in this pass.
                if (c == r.index || corner.checkIndex == checkIndex)
                    continue;
                moveTo(corner.transform, worldOf(corner.transform) + step);
                openList.push_back(c);
            }
        }
    }
}

} // namespace Quillfen
