/*
 * Runs a Box2D distance joint as a spring, or as a rigid link at frequency 0. Changes of
 * frequency, damping, distance or body mass all lead to applySpring, which works out the joint's
 * settings afresh.
 */
#include "platform/physics/SpringJoint2D.h"

#include "platform/physics/B2Convert.h"

#include <algorithm>
#include <cfloat>

namespace purrnal {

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
    // Stiffness for a given frequency depends on both bodies' masses, which is why a mass change
    // must come through here again.
    if (!rigid)
        b2LinearStiffness(stiffness, damping, m_frequency, m_dampingRatio, joint.GetBodyA(),
                          joint.GetBodyB());
    joint.SetStiffness(stiffness);
    joint.SetDamping(damping);
    // Sleeping bodies would not respond to the new spring.
    joint.GetBodyA()->SetAwake(true);
    joint.GetBodyB()->SetAwake(true);
}

b2Joint* SpringJoint2D::createJoint(b2Body& own, b2Body& other) {
    b2DistanceJointDef def;
    describe(def, own, other);
    def.minLength = 0;
    def.maxLength = FLT_MAX;
    auto* joint = static_cast<b2DistanceJoint*>(make(def));
    // Needs the finished joint, since it reads the length and bodies from it.
    applySpring(*joint);
    return joint;
}

} // namespace purrnal
