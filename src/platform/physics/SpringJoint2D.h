#pragma once

#include "platform/physics/Joint2D.h"

class b2DistanceJoint;

namespace purrnal {

/// A spring between two anchors: pulls back to its distance with the given frequency (Hz) and damping
/// ratio (0 none, 1 critical); a frequency of 0 makes it rigid. With autoConfigureDistance (the default)
/// the distance is the anchors' separation when the joint is made, and distance() reports it.
class SpringJoint2D : public Cloneable<SpringJoint2D, Joint2D> {
public:
    /// In this node's space, scaled with it.
    Vec2 anchor() const { return m_anchor; }
    void setAnchor(Vec2 anchor);
    /// In the connected node's space; a world point when no node is connected.
    Vec2 connectedAnchor() const { return m_connectedAnchor; }
    void setConnectedAnchor(Vec2 anchor);
    float distance() const { return m_distance; }
    /// Also switches autoConfigureDistance off, as a distance set by hand is meant to stay.
    void setDistance(float distance);
    bool autoConfigureDistance() const { return m_autoConfigureDistance; }
    void setAutoConfigureDistance(bool automatic) { m_autoConfigureDistance = automatic; }
    float frequency() const { return m_frequency; }
    void setFrequency(float hertz);
    float dampingRatio() const { return m_dampingRatio; }
    void setDampingRatio(float ratio);

    void bodyMassChanged() override { applySpring(); }

protected:
    b2Joint* createJoint(b2Body& own, b2Body& other) override;

private:
    void applySpring();
    void applySpring(b2DistanceJoint& joint) const;

    Vec2 m_anchor;
    Vec2 m_connectedAnchor;
    float m_distance = 1;
    bool m_autoConfigureDistance = true;
    float m_frequency = 1;
    float m_dampingRatio = 0;
};

} // namespace purrnal
