#include "platform/scene/NodeRef.h"

#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

namespace purrnal {

NodeRef::NodeRef(const Node* node) {
    if (!node)
        return;
    m_scene = &node->scene();
    m_index = node->m_index;
    m_generation = m_scene->generationOf(m_index);
}

Node* NodeRef::get() const {
    return m_scene ? m_scene->resolve(m_index, m_generation) : nullptr;
}

} // namespace purrnal
