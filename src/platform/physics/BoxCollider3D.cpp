/*
 * A box that rays can be tested against: it registers with the scene's PhysicsWorld in awake and
 * leaves it in release. Without that service it only warns and stays unregistered.
 */
#include "platform/physics/BoxCollider3D.h"

#include "platform/physics/PhysicsWarning.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace purrnal {

BoxCollider3D::~BoxCollider3D() {
    release();
}

void BoxCollider3D::awake() {
    m_world = scene().services().find<PhysicsWorld>();
    if (!m_world) {
        physicsWarning(node(), "BoxCollider3D needs a PhysicsWorld service in its scene");
        return;
    }
    m_world->attach(*this);
}

void BoxCollider3D::release() {
    if (m_world)
        m_world->detach(*this);
    // Clearing the pointer makes a repeated release do nothing.
    m_world = nullptr;
}

std::optional<float> BoxCollider3D::intersect(Vec3 origin, Vec3 unitDirection) const {
    if (!isActiveAndEnabled())
        return std::nullopt;
    // In the node's space the box is axis-aligned; the ray's parameter there is still the world distance.
    Vec3 from = node().worldToLocal(origin);
    // Transforming two points and subtracting cancels the node's translation, leaving a pure
    // direction.
    Vec3 step = node().worldToLocal(origin + unitDirection) - from;
    const float start[3] = {from.x, from.y, from.z};
    const float delta[3] = {step.x, step.y, step.z};
    const float low[3] = {m_center.x - std::abs(m_size.x) / 2, m_center.y - std::abs(m_size.y) / 2,
                          m_center.z - std::abs(m_size.z) / 2};
    const float high[3] = {m_center.x + std::abs(m_size.x) / 2, m_center.y + std::abs(m_size.y) / 2,
                           m_center.z + std::abs(m_size.z) / 2};
    // Starting at 0 ignores what lies behind the origin, and a ray that starts inside the box
    // returns 0.
    float enter = 0;
    float leave = INFINITY;
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to this pair of faces never crosses them, so it misses unless it starts
        // between them.
        if (delta[axis] == 0) {
            if (start[axis] < low[axis] || start[axis] > high[axis])
                return std::nullopt;
            continue;
        }
        float t1 = (low[axis] - start[axis]) / delta[axis];
        float t2 = (high[axis] - start[axis]) / delta[axis];
        // The ray is inside the box only while it is between all three pairs of faces. From x = -5
        // towards +x, a box from -1 to 1 gives 4 and 6, so it enters at 4.
        enter = std::max(enter, std::min(t1, t2));
        leave = std::min(leave, std::max(t1, t2));
        if (enter > leave)
            return std::nullopt;
    }
    return enter;
}

} // namespace purrnal
