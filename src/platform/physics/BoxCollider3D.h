#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Vector.h"

#include <optional>

namespace purrnal {

class PhysicsWorld;

/// A box that PhysicsWorld::raycast3D can hit: `size` around `center`, in the node's space (so it turns
/// and scales with the node). It takes part while its node is active and it is enabled, from awake() on.
class BoxCollider3D : public Cloneable<BoxCollider3D, Behaviour> {
public:
    BoxCollider3D() = default;
    BoxCollider3D(const BoxCollider3D& other)
        : Cloneable(other), m_center(other.m_center), m_size(other.m_size) {}
    ~BoxCollider3D() override;

    Vec3 center() const { return m_center; }
    void setCenter(Vec3 center) { m_center = center; }
    Vec3 size() const { return m_size; }
    void setSize(Vec3 size) { m_size = size; }

    /// Distance along a world ray (unit direction) to where it enters the box, if it does and the box
    /// takes part; 0 when the origin is inside.
    std::optional<float> intersect(Vec3 origin, Vec3 unitDirection) const;

    void awake() override;
    void onDestroy() override { release(); }

private:
    void release();

    Vec3 m_center;
    Vec3 m_size{1, 1, 1};
    PhysicsWorld* m_world = nullptr; // live state: never copied
};

} // namespace purrnal
