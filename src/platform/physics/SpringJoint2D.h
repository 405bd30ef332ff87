#pragma once

#include "platform/physics/AnchoredJoint2D.h"

namespace purrnal {

/// A spring between two anchors: pulls back to its distance with the given frequency (Hz) and damping
/// ratio (0 none, 1 critical); a frequency of 0 makes it rigid.
class SpringJoint2D : public Cloneable<SpringJoint2D, AnchoredJoint2D> {
public:
    float frequency() const { return m_frequency; }
    void setFrequency(float hertz);
    float dampingRatio() const { return m_dampingRatio; }
    void setDampingRatio(float ratio);

    void bodyMassChanged() override { applySpring(); }

protected:
    b2Joint* createJoint(b2Body& own, b2Body& other) override;
    void distanceChanged(b2DistanceJoint& joint) override { applySpring(joint); }

private:
    void applySpring();
    void applySpring(b2DistanceJoint& joint) const;

    float m_frequency = 1;
    float m_dampingRatio = 0;
};

} // namespace purrnal
