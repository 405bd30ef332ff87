#pragma once

#include "platform/physics/Joint2D.h"

namespace purrnal {

/// Holds two anchors at a fixed distance (a rigid rod that lets both bodies turn). With
/// autoConfigureDistance (the default) the distance is the anchors' separation when the joint is made,
/// and distance() reports it.
class DistanceJoint2D : public Cloneable<DistanceJoint2D, Joint2D> {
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
    b2Joint* createJoint(b2Body& own, b2Body& other) override;

private:
    Vec2 m_anchor;
    Vec2 m_connectedAnchor;
    float m_distance = 1;
    bool m_autoConfigureDistance = true;
};

} // namespace purrnal
