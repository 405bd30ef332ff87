#pragma once

#include "platform/scene/Node.h"
#include "platform/scene/Services.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace purrnal {

class Behaviour;
class Runtime;

/// The tree of one scene: its roots, the registry behind NodeRef, the lifecycle of its behaviours and
/// the deferred destroys. The scene owns every node; it must outlive every NodeRef used with it.
class Scene {
public:
    explicit Scene(std::string name, Runtime* runtime = nullptr);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return m_name; }
    /// The runtime that runs this scene, or nullptr for a bare scene (tests of the tree itself).
    Runtime* runtime() const { return m_runtime; }
    /// The services this scene's components use; filled by the Runtime (or by a test).
    Services& services() { return m_services; }
    const Services& services() const { return m_services; }

    /// Creates a new root at the end of the roots, in the given space.
    Node& createRoot(std::string name, Space space = Space::Canvas);
    size_t rootCount() const { return m_roots.size(); }
    Node& rootAt(size_t i) const { return *m_roots.at(i); }

    /// The first node in tree order whose name matches; a path ("Canvas/Panel/#0") starts with that node.
    Node* find(std::string_view nameOrPath) const;
    /// The first component of type T in tree order on a node active in the hierarchy, or nullptr.
    template <class T> T* findFirst() const {
        T* found = nullptr;
        walk([&](Node& n) {
            if (!found && n.activeInHierarchy())
                found = n.get<T>();
        });
        return found;
    }
    /// Calls f on every node in tree order (pre-order, roots in order).
    void walk(const std::function<void(Node&)>& f) const;

    /// Deep-copies `original` (components included) as the last child of `parent`, placed at the world
    /// position `position` with no rotation. References inside the copied subtree point into the copy;
    /// others stay. The copy's behaviours get awake() now if the copy is active. Returns the copy.
    Node& instantiate(const Node& original, Node& parent, Vec3 position);
    /// The same, keeping the original's local transform.
    Node& instantiate(const Node& original, Node& parent);

    /// Marks a node (and its subtree) for destruction at the end of the frame; it stays readable until
    /// then. Destroying twice is harmless.
    void destroy(Node& node);
    /// Frees every node marked for destruction. Called by the frame at its destroy step.
    void flushDestroys();

    // --- Lifecycle, driven by the frame ---------------------------------------------------------------
    /// awake() of behaviours that are active and not awoken yet, then start() of those not started.
    /// Walks the tree only when a component was added or a node or behaviour was switched on since.
    void awakeAndStart();
    /// Notes that a behaviour may be waiting for awake() or start(); nodes and behaviours call it.
    void markLifecycleDirty() { m_lifecycleDirty = true; }
    void update();
    void lateUpdate();
    void broadcastPause(bool paused);

    /// For NodeRef: the node a registry id names, or nullptr once that node is gone.
    Node* resolve(SlotId id) const {
        Node* const* node = m_nodes.get(id);
        return node ? *node : nullptr;
    }

private:
    friend class Node;
    SlotId registerNode(Node* node);
    void unregisterSubtree(Node& node);
    Node& copySubtree(const Node& original, Node& parent, std::vector<std::pair<const Node*, Node*>>& map);
    void awakeSubtree(Node& node);
    /// onDestroy() of an awoken behaviour, once however often its node's destruction is met.
    static void notifyDestroy(Behaviour& behaviour);
    static void walkSubtreeBehaviours(Node& node, const std::function<void(Behaviour&)>& f);
    std::vector<Behaviour*> activeBehaviours() const;
    static void collectBehaviours(Node& node, std::vector<Behaviour*>& out);

    std::string m_name;
    Runtime* m_runtime;
    std::vector<std::unique_ptr<Node>> m_roots;
    SlotMap<Node*> m_nodes; // every live node, so that a NodeRef reads as empty once its node is gone
    std::vector<NodeRef> m_pendingDestroy;
    Services m_services;
    bool m_lifecycleDirty = true;
};

} // namespace purrnal
