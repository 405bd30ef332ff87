#pragma once

#include "platform/scene/SlotMap.h"

#include <cstdint>

namespace purrnal {

class Node;
class Scene;

/// A weak handle to a node: an index and a generation in its scene's registry. It reads as empty once the
/// node is destroyed, so it is the only way to keep a node across frames. Copyable, cheap, never owns.
class NodeRef {
public:
    NodeRef() = default;
    NodeRef(const Node* node); // NOLINT: a node converts to its handle

    /// The node, or nullptr once it has been destroyed (or for an empty handle).
    Node* get() const;
    Node* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool empty() const { return get() == nullptr; }

    friend bool operator==(const NodeRef& a, const NodeRef& b) {
        return a.m_scene == b.m_scene && a.m_id == b.m_id;
    }
    uint32_t index() const { return m_id.index; }
    uint32_t generation() const { return m_id.generation; }

private:
    Scene* m_scene = nullptr;
    SlotId m_id;
};

} // namespace purrnal
