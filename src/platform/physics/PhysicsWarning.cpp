/*
 * Builds the node's path by prepending each ancestor's name up to the root, so C under B under A
 * reads A/B/C.
 */
#include "platform/physics/PhysicsWarning.h"

#include "platform/scene/Node.h"

#include <iostream>

namespace purrnal {

void physicsWarning(const Node& node, std::string_view problem) {
    std::string path = node.name();
    for (const Node* n = node.parent(); n; n = n->parent())
        path = n->name() + "/" + path;
    std::cerr << "physics: " << path << ": " << problem << '\n';
}

} // namespace purrnal
