#include "platform/physics/EdgeCollider2D.h"

#include <box2d/box2d.h>

#include <cmath>

namespace purrnal {

void EdgeCollider2D::setPoints(std::vector<Vec2> points) {
    m_points = std::move(points);
    shapeChanged();
}

bool EdgeCollider2D::createFixtures(b2Body& body, b2FixtureDef& def, Vec2 scale) {
    std::vector<b2Vec2> points;
    for (Vec2 p : m_points) {
        b2Vec2 q = toBody(p, scale);
        if (!std::isfinite(q.x) || !std::isfinite(q.y))
            return false;
        if (points.empty() || b2DistanceSquared(points.back(), q) > b2_linearSlop * b2_linearSlop)
            points.push_back(q);
    }
    if (points.size() < 2)
        return false;
    // A Box2D chain collides from one side only, so each segment is a two-sided edge of its own.
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        b2EdgeShape edge;
        edge.SetTwoSided(points[i], points[i + 1]);
        addFixture(body, def, edge);
    }
    return true;
}

} // namespace purrnal
