/*
 * Holds the anchors and the distance, and writes them into a Box2D definition when a joint is
 * described. Changed anchors ask for a rebuild, while a changed distance is applied to the live
 * joint directly.
 */
#include "platform/physics/AnchoredJoint2D.h"

#include "platform/physics/B2Convert.h"

#include <algorithm>

namespace purrnal {

void AnchoredJoint2D::setAnchor(Vec2 anchor) {
    m_anchor = anchor;
    rebuild();
}

void AnchoredJoint2D::setConnectedAnchor(Vec2 anchor) {
    m_connectedAnchor = anchor;
    rebuild();
}

void AnchoredJoint2D::setDistance(float distance) {
    m_distance = std::max(distance, b2_linearSlop);
    m_autoConfigureDistance = false;
    if (auto* joint = static_cast<b2DistanceJoint*>(m_joint)) {
        joint->SetLength(m_distance);
        distanceChanged(*joint);
    }
}

void AnchoredJoint2D::describe(b2DistanceJointDef& def, b2Body& own, b2Body& other) {
    b2Vec2 anchorA = toB2(ownPointToWorld(m_anchor));
    b2Vec2 anchorB = toB2(connectedPointToWorld(m_connectedAnchor));
    // Measured between world points, so node scale counts, and kept above zero even when the
    // anchors coincide.
    if (m_autoConfigureDistance)
        m_distance = std::max(b2Distance(anchorA, anchorB), b2_linearSlop);
    def.bodyA = &own;
    def.bodyB = &other;
    def.localAnchorA = own.GetLocalPoint(anchorA);
    def.localAnchorB = other.GetLocalPoint(anchorB);
    def.length = m_distance;
}

} // namespace purrnal
