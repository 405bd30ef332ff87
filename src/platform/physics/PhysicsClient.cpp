/*
 * Keeps attach and detach calls paired through one flag, so repeats do nothing; attaching needs an
 * earlier successful findWorld(), and a failed lookup is tried again at the next call.
 */
#include "platform/physics/PhysicsClient.h"

#include "platform/scene/Scene.h"

namespace purrnal {

PhysicsWorld* PhysicsClient::findWorld(const Scene& scene) {
    if (!m_world)
        m_world = scene.services().find<PhysicsWorld>();
    return m_world;
}

void PhysicsClient::attachToWorld(PhysicsWorld::StepHook hook) {
    if (m_attached || !m_world)
        return;
    m_world->attach(*this, hook);
    m_attached = true;
}

void PhysicsClient::detachFromWorld() {
    if (!m_attached)
        return;
    m_world->detach(*this);
    m_attached = false;
}

} // namespace purrnal
