#pragma once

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
        return a.m_scene == b.m_scene && a.m_index == b.m_index && a.m_generation == b.m_generation;
    }
    uint32_t index() const { return m_index; }
    uint32_t generation() const { return m_generation; }

private:
    Scene* m_scene = nullptr;
    uint32_t m_index = 0;
    uint32_t m_generation = 0;
};

} // namespace purrnal
