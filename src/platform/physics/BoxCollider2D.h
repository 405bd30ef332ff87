#pragma once

#include "platform/physics/Collider2D.h"

namespace purrnal {

/// A rectangle centred on the node (plus offset), axis-aligned in the node's space, scaled with it.
class BoxCollider2D : public Cloneable<BoxCollider2D, Collider2D> {
public:
    Vec2 size() const { return m_size; }
    void setSize(Vec2 size);

protected:
    bool createFixtures(b2Body& body, b2FixtureDef& def, Vec2 scale) override;

private:
    Vec2 m_size{1, 1};
};

} // namespace purrnal
