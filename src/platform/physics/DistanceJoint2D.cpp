#include "platform/physics/DistanceJoint2D.h"

#include "platform/physics/B2Convert.h"

#include <algorithm>

namespace purrnal {

void DistanceJoint2D::setAnchor(Vec2 anchor) {
    m_anchor = anchor;
    rebuild();
}

void DistanceJoint2D::setConnectedAnchor(Vec2 anchor) {
    m_connectedAnchor = anchor;
    rebuild();
}

void DistanceJoint2D::setDistance(float distance) {
    m_distance = std::max(distance, b2_linearSlop);
    m_autoConfigureDistance = false;
    if (auto* joint = static_cast<b2DistanceJoint*>(m_joint)) {
        joint->SetLength(m_distance);
        joint->SetMinLength(m_distance);
        joint->SetMaxLength(m_distance);
        joint->GetBodyA()->SetAwake(true);
        joint->GetBodyB()->SetAwake(true);
    }
}

b2Joint* DistanceJoint2D::createJoint(b2Body& own, b2Body& other) {
    b2Vec2 anchorA = toB2(ownPointToWorld(m_anchor));
    b2Vec2 anchorB = toB2(connectedPointToWorld(m_connectedAnchor));
    if (m_autoConfigureDistance)
        m_distance = std::max(b2Distance(anchorA, anchorB), b2_linearSlop);
    b2DistanceJointDef def;
    def.bodyA = &own;
    def.bodyB = &other;
    def.localAnchorA = own.GetLocalPoint(anchorA);
    def.localAnchorB = other.GetLocalPoint(anchorB);
    // Equal limits make Box2D's distance joint rigid.
    def.length = def.minLength = def.maxLength = m_distance;
    return make(def);
}

} // namespace purrnal
