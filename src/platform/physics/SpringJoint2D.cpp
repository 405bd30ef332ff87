#include "platform/physics/SpringJoint2D.h"

#include "platform/physics/B2Convert.h"

#include <algorithm>
#include <cfloat>

namespace purrnal {

void SpringJoint2D::setAnchor(Vec2 anchor) {
    m_anchor = anchor;
    rebuild();
}

void SpringJoint2D::setConnectedAnchor(Vec2 anchor) {
    m_connectedAnchor = anchor;
    rebuild();
}

void SpringJoint2D::setDistance(float distance) {
    m_distance = std::max(distance, b2_linearSlop);
    m_autoConfigureDistance = false;
    if (auto* joint = static_cast<b2DistanceJoint*>(m_joint)) {
        joint->SetLength(m_distance);
        applySpring(*joint);
    }
}

void SpringJoint2D::setFrequency(float hertz) {
    m_frequency = std::max(hertz, 0.f);
    applySpring();
}

void SpringJoint2D::setDampingRatio(float ratio) {
    m_dampingRatio = std::max(ratio, 0.f);
    applySpring();
}

void SpringJoint2D::applySpring() {
    if (m_joint)
        applySpring(*static_cast<b2DistanceJoint*>(m_joint));
}

void SpringJoint2D::applySpring(b2DistanceJoint& joint) const {
    bool rigid = m_frequency <= 0;
    // Box2D's distance joint is a spring between its limits and rigid when they meet.
    joint.SetMinLength(rigid ? joint.GetLength() : 0.f);
    joint.SetMaxLength(rigid ? joint.GetLength() : FLT_MAX);
    float stiffness = 0, damping = 0;
    if (!rigid)
        b2LinearStiffness(stiffness, damping, m_frequency, m_dampingRatio, joint.GetBodyA(),
                          joint.GetBodyB());
    joint.SetStiffness(stiffness);
    joint.SetDamping(damping);
    joint.GetBodyA()->SetAwake(true);
    joint.GetBodyB()->SetAwake(true);
}

b2Joint* SpringJoint2D::createJoint(b2Body& own, b2Body& other) {
    b2Vec2 anchorA = toB2(ownPointToWorld(m_anchor));
    b2Vec2 anchorB = toB2(connectedPointToWorld(m_connectedAnchor));
    b2DistanceJointDef def;
    def.bodyA = &own;
    def.bodyB = &other;
    def.localAnchorA = own.GetLocalPoint(anchorA);
    def.localAnchorB = other.GetLocalPoint(anchorB);
    if (m_autoConfigureDistance)
        m_distance = std::max(b2Distance(anchorA, anchorB), b2_linearSlop);
    def.length = m_distance;
    def.minLength = 0;
    def.maxLength = FLT_MAX;
    auto* joint = static_cast<b2DistanceJoint*>(make(def));
    applySpring(*joint);
    return joint;
}

} // namespace purrnal
