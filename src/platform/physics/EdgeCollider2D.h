#pragma once

#include "platform/physics/Collider2D.h"

#include <vector>

namespace purrnal {

/// A line through points of the node's space (plus offset), scaled with the node; it collides from both
/// sides. Points closer than Box2D's tolerance to their predecessor are skipped; fewer than two left
/// build nothing and say so.
class EdgeCollider2D : public Cloneable<EdgeCollider2D, Collider2D> {
public:
    const std::vector<Vec2>& points() const { return m_points; }
    void setPoints(std::vector<Vec2> points);

protected:
    bool createFixtures(b2Body& body, b2FixtureDef& def, Vec2 scale) override;

private:
    std::vector<Vec2> m_points{{-0.5f, 0}, {0.5f, 0}};
};

} // namespace purrnal
