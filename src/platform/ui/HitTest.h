#pragma once

#include "platform/scene/Vector.h"

namespace purrnal {

class Node;
class Scene;

/// Whether the pointer can reach a node at all: it is active in the hierarchy and no fade group above
/// it lets hits pass through.
bool canTakePointer(const Node& node);
/// Whether a node takes pointer hits itself: it has a UiRect and a hit-taking element (an enabled image
/// or text marked as pointer target, or a button, slider, input field, scroll picker or scroll view).
bool isPointerTarget(const Node& node);
/// Whether the node's UiRect, placed by its world position and scale, contains a point of its root's space.
bool rectContains(const Node& node, Vec2 point);
/// Whether a point lies inside every scroll view around `node` (what a view clips takes no hits).
bool insideScrollViews(const Node& node, Vec2 point);
/// The topmost pointer target under a canvas point, in drawing order (later draws on top), or nullptr.
/// The topmost target blocks everything beneath it, whether or not it reacts.
Node* hitTest(const Scene& scene, Vec2 canvasPoint);
/// The component T on `node` or its nearest ancestor that has one, or nullptr.
template <class T> T* findInParents(Node* node);

} // namespace purrnal

#include "platform/scene/Node.h"

template <class T> T* purrnal::findInParents(Node* node) {
    for (; node; node = node->parent()) {
        if (T* t = node->get<T>())
            return t;
    }
    return nullptr;
}
