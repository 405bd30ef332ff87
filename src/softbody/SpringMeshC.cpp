/*
 * A drag here reshapes the grid from rest positions kept in jointEntities, not from the previous
 * step, so the bulge depends on where the finger is now and not on how it got there. link() first
 * records each node with the triangles around it, and brush() uses those triangles to take back a
 * move that folds one. Lifting the finger stores the current positions as the next drag's rest
 * shape. Dragging and that update both need a node picked when the touch began.
 */
#include "softbody/SpringMeshC.h"

#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Node.h"
#include "softbody/MeshUtility.h"

#include <algorithm>

namespace Quillfen {

using namespace purrnal;

void SpringMeshC::visitRefs(const RefVisitor& visit) {
    SpringMeshCore::visitRefs(visit);
    for (JointEntity& e : jointEntities)
        visit(e.transform);
}

void SpringMeshC::link() {
    if (MeshRenderer* mesh = planeMesh())
        triangles = mesh->triangles;
    auto connects = trianglesByVertex(triangles, jointTrans.size());
    jointEntities.clear();
    jointDic.clear();
    for (size_t a = 0; a < jointTrans.size(); ++a) {
        jointEntities.push_back(
            {jointTrans[a], std::move(connects[a]), static_cast<int>(a), 0, worldOf(jointTrans[a])});
        jointDic[keyOf(jointTrans[a])] = static_cast<int>(a);
    }
}

bool SpringMeshC::CheckClockWise(Vec3 point0, Vec3 point1, Vec3 point2) {
    Vec3 a = point2 - point0;
    Vec3 b = point1 - point0;
    return a.x * b.y - a.y * b.x <= 0;
}

void SpringMeshC::OnTouchBegin(Event::EventData& eventData) {
    Vec3 p = ScreenPositionToOrthograhicCameraPosition(eventData);
    originPos = p.xy();
    pickNearest(p);
}

void SpringMeshC::OnTouch(Event::EventData& eventData) {
    if (select)
        brush(ScreenPositionToOrthograhicCameraPosition(eventData));
}

void SpringMeshC::brush(Vec3 p) {
    // L is the finger's distance from the start of the touch; left of the start it turns negative,
    // which reverses the push below.
    float L = (p.xy() - originPos).length();
    if (p.x < originPos.x)
        L = -L;
    auto position = [&](int k) { return worldOf(jointEntities[static_cast<size_t>(k)].transform); };
    for (JointEntity& e : jointEntities) {
        Node* node = e.transform.get();
        // Reach is tested on the current position but the weight below on the rest position, so a
        // node already pushed out to maxDistace stays where it is.
        if (!node || !((node->worldPosition().xy() - originPos).length() < maxDistace))
            continue;
        float d = (e.originPos.xy() - originPos).length();
        // The weight falls off with d / maxDistace² (an InverseLerp from maxDistace to 0 of d / maxDistace).
        float w = std::clamp(((d / maxDistace) - maxDistace) / (0 - maxDistace), 0.f, 1.f);
        // With maxDistace 1, a node resting 0.25 away has w = (0.25 − 1) / (0 − 1) = 0.75; a
        // finger 0.4 to the right moves it 0.3 outward.
        Vec2 n = normalised(e.originPos.xy() - originPos);
        Vec3 before = node->worldPosition();
        node->setWorldPosition({e.originPos.x + w * L * n.x, e.originPos.y + w * L * n.y, e.originPos.z});
        // Nodes move one after another, so this test sees earlier nodes at their new places. The
        // negated comparison also counts a not-a-number result as a fold.
        bool folds = std::any_of(e.connects.begin(), e.connects.end(), [&](const TriangleCorners& t) {
            return !(foldZ(position(t[0]), position(t[1]), position(t[2])) > 0);
        });
        if (folds)
            node->setWorldPosition(before);
    }
    refreshMesh();
}

void SpringMeshC::OnTouchEnd(Event::EventData&) {
    if (select) {
        for (JointEntity& e : jointEntities)
            e.originPos = worldOf(e.transform);
    }
    select = NodeRef();
}

} // namespace Quillfen
