/*
 * Ties a grid of nodes together with springs and lets a finger drag one of them. A touch goes
 * through begin, move and end: begin picks the node nearest to the finger, move places it under
 * the finger, and end lets go. `select` carries the picked node between these calls. The two mesh
 * classes share the linking and dragging helpers and differ in damping, the pinned top row and
 * what happens on release.
 */
#include "softbody/SpringMesh.h"

#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SpringJoint2D.h"
#include "platform/scene/Node.h"

namespace Quillfen {

using namespace purrnal;

namespace {

constexpr float kFrequency = 3;

void pin(const NodeRef& ref) {
    if (Node* n = ref.get()) {
        if (auto* body = n->get<Rigidbody2D>())
            body->setConstraints(Freeze::PositionX | Freeze::PositionY);
    }
}

// The finger holds the node: it is placed under the finger each event and carries no speed of its
// own, or the springs' pull would build up in it between events and fling it away from the finger.
void followFinger(const NodeRef& select, Vec3 p) {
    if (Node* n = select.get()) {
        // The node keeps its own z; only x and y come from the finger.
        n->setWorldPosition({p.x, p.y, n->worldPosition().z});
        if (auto* body = n->get<Rigidbody2D>())
            body->setVelocity({});
    }
}

} // namespace

// `nodes` must hold at least xCount × yCount entries, row by row from the bottom.
void linkGridSprings(const std::vector<NodeRef>& nodes, int xCount, int yCount, float frequency,
                     float dampingRatio, bool pinTopRow) {
    // With xCount 4, row 1, column 2 is entry 6.
    auto at = [&](int i, int j) -> const NodeRef& { return nodes[static_cast<size_t>(j + i * xCount)]; };
    for (int i = 0; i < yCount; ++i) {
        for (int j = 0; j < xCount; ++j) {
            Node* node = at(i, j).get();
            if (!node)
                continue;
            auto spring = [&](int ni, int nj) {
                SpringJoint2D& joint = node->add<SpringJoint2D>();
                joint.setConnectedBody(at(ni, nj));
                joint.setFrequency(frequency);
                if (dampingRatio >= 0)
                    joint.setDampingRatio(dampingRatio);
            };
            // Looking only upward and to the right along the row ties each neighbouring pair once:
            // a 2 × 2 grid gets 3 + 2 + 1 + 0 = 6 springs.
            bool above = i < yCount - 1;
            if (above)
                spring(i + 1, j);
            if (j < xCount - 1)
                spring(i, j + 1);
            if (above && j < xCount - 1)
                spring(i + 1, j + 1);
            if (j > 0 && above)
                spring(i + 1, j - 1);
            if (pinTopRow && i == yCount - 1)
                pin(at(i, j));
        }
    }
}

void SpringMesh::link() {
    // The negative damping ratio means setDampingRatio is not called; SpringMeshA passes 0, which
    // is set explicitly.
    linkGridSprings(jointTrans, xCount, yCount, kFrequency, -1, false);
}

void SpringMesh::OnTouchBegin(Event::EventData& eventData) {
    pickNearest(ScreenPositionToOrthograhicCameraPosition(eventData));
    fixSpringLengths();
}

void SpringMesh::OnTouch(Event::EventData& eventData) {
    // Nothing is selected before a touch begins or after it ends, so such a move is ignored.
    if (select)
        followFinger(select, ScreenPositionToOrthograhicCameraPosition(eventData));
}

void SpringMesh::OnTouchEnd(Event::EventData&) {
    select = NodeRef();
}

void SpringMeshA::link() {
    linkGridSprings(jointTrans, xCount, yCount, kFrequency, 0, true);
}

void SpringMeshA::OnTouchBegin(Event::EventData& eventData) {
    pickNearest(ScreenPositionToOrthograhicCameraPosition(eventData));
    fixSpringLengths();
}

void SpringMeshA::OnTouch(Event::EventData& eventData) {
    if (select)
        followFinger(select, ScreenPositionToOrthograhicCameraPosition(eventData));
}

void SpringMeshA::OnTouchEnd(Event::EventData&) {
    // Must come before `select` is cleared, or there would be no node left to pin.
    pin(select);
    select = NodeRef();
}

} // namespace Quillfen
