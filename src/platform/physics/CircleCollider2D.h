#pragma once

#include "platform/physics/Collider2D.h"

namespace purrnal {

/// A circle around the node (plus offset); its radius grows with the larger of the node's x and y scale.
class CircleCollider2D : public Cloneable<CircleCollider2D, Collider2D> {
public:
    float radius() const { return m_radius; }
    void setRadius(float radius);

protected:
    bool createFixtures(b2Body& body, b2FixtureDef& def, Vec2 scale) override;

private:
    float m_radius = 0.5f;
};

} // namespace purrnal
