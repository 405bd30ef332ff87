/*
 * Runs a Box2D revolute joint: a new anchor makes it again, while limit changes go to the live
 * one.
 */
#include "platform/physics/HingeJoint2D.h"

#include "platform/physics/B2Convert.h"

#include <algorithm>

namespace purrnal {

void HingeJoint2D::setAnchor(Vec2 anchor) {
    m_anchor = anchor;
    rebuild();
}

void HingeJoint2D::setUseLimits(bool use) {
    m_useLimits = use;
    applyLimits();
}

void HingeJoint2D::setLimits(float lowerDegrees, float upperDegrees) {
    // Box2D requires lower <= upper, so setLimits(90, -30) stores -30 and 90.
    m_lowerAngle = std::min(lowerDegrees, upperDegrees);
    m_upperAngle = std::max(lowerDegrees, upperDegrees);
    applyLimits();
}

void HingeJoint2D::applyLimits() {
    auto* joint = static_cast<b2RevoluteJoint*>(m_joint);
    // Without a joint the fields simply wait for createJoint().
    if (!joint)
        return;
    joint->EnableLimit(m_useLimits);
    joint->SetLimits(toRadians(m_lowerAngle), toRadians(m_upperAngle));
    joint->GetBodyA()->SetAwake(true);
    joint->GetBodyB()->SetAwake(true);
}

b2Joint* HingeJoint2D::createJoint(b2Body& own, b2Body& other) {
    b2RevoluteJointDef def;
    // Initialize also takes the bodies' present relative angle as zero for the limits.
    def.Initialize(&own, &other, toB2(ownPointToWorld(m_anchor)));
    def.enableLimit = m_useLimits;
    def.lowerAngle = toRadians(m_lowerAngle);
    def.upperAngle = toRadians(m_upperAngle);
    return make(def);
}

} // namespace purrnal
