/*
 * Turns a node into its scene and registry id, and looks that id up on each access.
 */
#include "platform/scene/NodeRef.h"

#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

namespace purrnal {

NodeRef::NodeRef(const Node* node) {
    if (!node)
        return;
    m_scene = &node->scene();
    m_id = node->m_id;
}

Node* NodeRef::get() const {
    return m_scene ? m_scene->resolve(m_id) : nullptr;
}

} // namespace purrnal
