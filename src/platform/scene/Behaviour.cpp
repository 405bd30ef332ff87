#include "platform/scene/Behaviour.h"

#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

#include <cassert>

namespace purrnal {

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
