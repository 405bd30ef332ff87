/*
 * Builds a Box2D polygon from the size and the node's scale, and refuses boxes too small or not
 * finite.
 */
#include "platform/physics/BoxCollider2D.h"

#include <box2d/box2d.h>

#include <cmath>

namespace purrnal {

void BoxCollider2D::setSize(Vec2 size) {
    m_size = size;
    shapeChanged();
}

bool BoxCollider2D::createFixtures(b2Body& body, b2FixtureDef& def, Vec2 scale) {
    float halfWidth = std::abs(m_size.x * scale.x) / 2;
    float halfHeight = std::abs(m_size.y * scale.y) / 2;
    // Written as negated comparisons so that NaN fails too; a plain <= would let it through.
    if (!(halfWidth > b2_linearSlop) || !(halfHeight > b2_linearSlop) ||
        !std::isfinite(halfWidth * halfHeight))
        return false;
    b2PolygonShape box;
    box.SetAsBox(halfWidth, halfHeight, toBody({0, 0}, scale), 0);
    addFixture(body, def, box);
    return true;
}

} // namespace purrnal
