#pragma once

#include "platform/physics/Collider2D.h"

#include <vector>

namespace purrnal {

/// The convex hull of 3 to 8 points of the node's space (plus offset), scaled with the node. Other counts,
/// or points on one line, build nothing and say so.
class PolygonCollider2D : public Cloneable<PolygonCollider2D, Collider2D> {
public:
    static constexpr int kMaxPoints = 8;

    const std::vector<Vec2>& points() const { return m_points; }
    void setPoints(std::vector<Vec2> points);

protected:
    bool createFixtures(b2Body& body, b2FixtureDef& def, Vec2 scale) override;

private:
    std::vector<Vec2> m_points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

} // namespace purrnal
