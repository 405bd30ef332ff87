/*
 * Gives Box2D one circle per collider, built again when the radius changes.
 */
#include "platform/physics/CircleCollider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace purrnal {

void CircleCollider2D::setRadius(float radius) {
    m_radius = radius;
    shapeChanged();
}

bool CircleCollider2D::createFixtures(b2Body& body, b2FixtureDef& def, Vec2 scale) {
    b2CircleShape circle;
    circle.m_p = toBody({0, 0}, scale);
    circle.m_radius = m_radius * std::max(std::abs(scale.x), std::abs(scale.y));
    // The negated test also refuses a NaN radius; a zero scale on both axes ends here too.
    if (!(circle.m_radius > 0) || !std::isfinite(circle.m_radius))
        return false;
    addFixture(body, def, circle);
    return true;
}

} // namespace purrnal
