#pragma once

#include "platform/physics/Joint2D.h"

namespace purrnal {

/// Pins its node's body to the connected body (or to the world) at an anchor, leaving them free to turn
/// about it, optionally within angle limits. The pin is the anchor's world position when the joint is
/// made. Switch it off and on with the component's enabled flag.
class HingeJoint2D : public Cloneable<HingeJoint2D, Joint2D> {
public:
    /// In this node's space, scaled with it.
    Vec2 anchor() const { return m_anchor; }
    void setAnchor(Vec2 anchor);
    bool useLimits() const { return m_useLimits; }
    void setUseLimits(bool use);
    /// Limits of the relative rotation in degrees, from the angle at creation.
    float lowerAngle() const { return m_lowerAngle; }
    float upperAngle() const { return m_upperAngle; }
    void setLimits(float lowerDegrees, float upperDegrees);

protected:
    b2Joint* createJoint(b2Body& own, b2Body& other) override;

private:
    void applyLimits();

    Vec2 m_anchor;
    bool m_useLimits = false;
    float m_lowerAngle = 0;
    float m_upperAngle = 359;
};

} // namespace purrnal
