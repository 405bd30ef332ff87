#include "platform/scene/Behaviour.h"

#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

#include <cassert>

namespace purrnal {

void Behaviour::setEnabled(bool enabled) {
    // A behaviour enabled for the first time may still need its start().
    if (enabled && !m_enabled)
        node().scene().markLifecycleDirty();
    m_enabled = enabled;
}

bool Behaviour::isActiveAndEnabled() const {
    return m_enabled && node().activeInHierarchy();
}

Scene& Behaviour::scene() const {
    return node().scene();
}

Runtime& Behaviour::runtime() const {
    Runtime* runtime = node().scene().runtime();
    assert(runtime && "Behaviour::runtime() needs a scene that belongs to a Runtime");
    return *runtime;
}

} // namespace purrnal
