#pragma once

#include "platform/physics/Joint2D.h"

class b2DistanceJoint;
struct b2DistanceJointDef;

namespace purrnal {

/// What the distance and spring joints share: an anchor on each body and the distance between them.
/// With autoConfigureDistance (the default) the distance is the anchors' separation when the joint is
/// made, and distance() reports it.
class AnchoredJoint2D : public Joint2D {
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

protected:
    /// Fills a Box2D definition joining the two anchors at distance(), working the distance out first
    /// when the joint configures itself.
    void describe(b2DistanceJointDef& def, b2Body& own, b2Body& other);
    /// Carries a distance set by hand to the live joint.
    virtual void distanceChanged(b2DistanceJoint& joint) = 0;

private:
    Vec2 m_anchor;
    Vec2 m_connectedAnchor;
    float m_distance = 1;
    bool m_autoConfigureDistance = true;
};

} // namespace purrnal
