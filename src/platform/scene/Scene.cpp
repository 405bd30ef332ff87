/*
 * Runs the life of a scene's tree: nodes register on construction, behaviours are awoken, started
 * and updated in passes, and destroyed nodes wait in a queue until flushDestroys. Each pass works
 * on a snapshot of raw behaviour pointers, which holds because destroy() only queues;
 * flushDestroys must therefore not be called from inside a callback. Flags on each behaviour make
 * awake, start and onDestroy happen at most once, while the dirty mark lets awakeAndStart skip
 * quiet frames.
 */
#include "platform/scene/Scene.h"

#include "platform/scene/Behaviour.h"

#include <unordered_map>

namespace purrnal {

Scene::Scene(std::string name, Runtime* runtime) : m_name(std::move(name)), m_runtime(runtime) {}

Scene::~Scene() {
    // Behaviours release what they hold in services (bodies, sounds) while the whole tree still stands.
    for (auto& root : m_roots) {
        walkSubtreeBehaviours(*root, notifyDestroy);
    }
    // The roots are freed here because m_roots is declared before m_nodes and m_services: left to
    // member destruction, it would go after them, and component destructors would run with both
    // already gone.
    while (!m_roots.empty())
        m_roots.pop_back();
}

Node& Scene::createRoot(std::string name, Space space) {
    m_roots.push_back(std::make_unique<Node>(Node::PassKey{}, *this, std::move(name), nullptr));
    m_roots.back()->m_space = space;
    return *m_roots.back();
}

SlotId Scene::registerNode(Node* node) {
    return m_nodes.insert(node);
}

void Scene::walk(const std::function<void(Node&)>& f) const {
    // Index loops: f may append children or roots, which join the walk.
    std::function<void(Node&)> visit = [&](Node& n) {
        f(n);
        for (size_t i = 0; i < n.m_children.size(); ++i)
            visit(*n.m_children[i]);
    };
    for (size_t i = 0; i < m_roots.size(); ++i)
        visit(*m_roots[i]);
}

Node* Scene::find(std::string_view nameOrPath) const {
    size_t slash = nameOrPath.find('/');
    std::string_view first = nameOrPath.substr(0, slash);
    Node* found = nullptr;
    walk([&](Node& n) {
        if (!found && n.name() == first)
            found = &n;
    });
    // Only the first match is followed: for "Canvas/Panel", a later Canvas is not tried when the
    // first one has no Panel.
    if (!found || slash == std::string_view::npos)
        return found;
    return found->find(nameOrPath.substr(slash + 1));
}

Node& Scene::copySubtree(const Node& original, Node& parent,
                         std::vector<std::pair<const Node*, Node*>>& map) {
    Node& copy = parent.addChild(original.m_name);
    map.emplace_back(&original, &copy);
    copy.m_active = original.m_active;
    copy.m_position = original.m_position;
    copy.m_rotation = original.m_rotation;
    copy.m_scale = original.m_scale;
    copy.m_layer = original.m_layer;
    copy.m_tag = original.m_tag;
    // A cloned behaviour keeps its enabled flag but starts out unawoken, so the copy goes through
    // its own awake() and start().
    for (auto& component : original.m_components)
        copy.attach(component->clone());
    for (auto& child : original.m_children)
        copySubtree(*child, copy, map);
    return copy;
}

// Works in three steps: copy the whole subtree, redirect references, then awake. References wait
// for the full copy because one may point to a node copied later, and awake() must already see
// them redirected. Empty references and those leading outside the subtree are not in the map and
// stay as they are. The parent must lie outside the original's subtree, whose child lists are
// being walked.
Node& Scene::instantiate(const Node& original, Node& parent) {
    std::vector<std::pair<const Node*, Node*>> pairs;
    Node& copy = copySubtree(original, parent, pairs);
    std::unordered_map<const Node*, Node*> map(pairs.begin(), pairs.end());
    for (auto& [from, to] : pairs) {
        for (auto& component : to->m_components) {
            component->visitRefs([&](NodeRef& ref) {
                if (auto it = map.find(ref.get()); it != map.end())
                    ref = NodeRef(it->second);
            });
        }
    }
    if (copy.activeInHierarchy())
        awakeSubtree(copy);
    return copy;
}

Node& Scene::instantiate(const Node& original, Node& parent, Vec3 position) {
    Node& copy = instantiate(original, parent);
    copy.m_rotation = 0;
    copy.setWorldPosition(position);
    return copy;
}

void Scene::awakeSubtree(Node& node) {
    if (!node.activeInHierarchy())
        return;
    // Index loops again, since awake() may add components or children. Each child tests its
    // activity afresh, so a node hidden by an earlier awake() is passed over.
    for (size_t i = 0; i < node.m_components.size(); ++i) {
        if (auto* b = dynamic_cast<Behaviour*>(node.m_components[i].get()); b && !b->m_awoken) {
            b->m_awoken = true;
            b->awake();
        }
    }
    for (size_t i = 0; i < node.m_children.size(); ++i)
        awakeSubtree(*node.m_children[i]);
}

void Scene::destroy(Node& node) {
    if (node.m_pendingDestroy)
        return;
    node.m_pendingDestroy = true;
    m_pendingDestroy.push_back(node.ref());
}

void Scene::unregisterSubtree(Node& node) {
    for (auto& child : node.m_children)
        unregisterSubtree(*child);
    m_nodes.erase(node.m_id);
}

void Scene::flushDestroys() {
    // onDestroy may destroy more nodes; they are freed in the same flush.
    while (!m_pendingDestroy.empty()) {
        // Swapping the queue out lets onDestroy queue more nodes without disturbing this loop. The
        // whole batch is notified before any of it is freed, so callbacks can still reach the
        // other nodes in it.
        std::vector<NodeRef> batch;
        batch.swap(m_pendingDestroy);
        for (NodeRef& ref : batch) {
            Node* node = ref.get();
            if (!node)
                continue; // freed with an ancestor
            walkSubtreeBehaviours(*node, notifyDestroy);
        }
        for (NodeRef& ref : batch) {
            // Resolved again because a node freed earlier in this loop may have been this one's
            // ancestor.
            Node* node = ref.get();
            if (!node)
                continue;
            // Ids go stale before the memory goes, so a handle read from a component's destructor
            // gives nullptr.
            unregisterSubtree(*node);
            auto& siblings = node->m_parent ? node->m_parent->m_children : m_roots;
            for (auto it = siblings.begin(); it != siblings.end(); ++it) {
                if (it->get() == node) {
                    // Held until the end of this block, so the node is destroyed after its list
                    // has closed the gap.
                    std::unique_ptr<Node> owned = std::move(*it);
                    siblings.erase(it);
                    break;
                }
            }
        }
    }
}

void Scene::notifyDestroy(Behaviour& b) {
    // A behaviour that was never awoken has nothing to undo and hears no onDestroy().
    if (!b.m_awoken || b.m_destroyed)
        return;
    b.m_destroyed = true;
    b.onDestroy();
}

void Scene::walkSubtreeBehaviours(Node& node, const std::function<void(Behaviour&)>& f) {
    for (size_t i = 0; i < node.m_components.size(); ++i) {
        if (auto* b = dynamic_cast<Behaviour*>(node.m_components[i].get()))
            f(*b);
    }
    for (size_t i = 0; i < node.m_children.size(); ++i)
        walkSubtreeBehaviours(*node.m_children[i], f);
}

void Scene::collectBehaviours(Node& node, std::vector<Behaviour*>& out) {
    // Testing the node's own flag is enough: the walk starts at the roots and drops a whole
    // subtree at the first inactive node.
    if (!node.m_active)
        return;
    for (auto& c : node.m_components) {
        if (Behaviour* b = c->asBehaviour())
            out.push_back(b);
    }
    for (auto& child : node.m_children)
        collectBehaviours(*child, out);
}

std::vector<Behaviour*> Scene::activeBehaviours() const {
    std::vector<Behaviour*> out;
    for (auto& root : m_roots)
        collectBehaviours(*root, out);
    return out;
}

void Scene::awakeAndStart() {
    if (!m_lifecycleDirty)
        return;
    // Cleared before the callbacks, so a change made by awake() or start() marks the scene again
    // for the next call.
    m_lifecycleDirty = false;
    // Awake may build more of the scene; repeat until nothing new is found, then start.
    for (bool more = true; more;) {
        more = false;
        for (Behaviour* b : activeBehaviours()) {
            // The snapshot may be out of date: an earlier awake() in this pass can have hidden the
            // node.
            if (!b->m_awoken && b->node().activeInHierarchy()) {
                b->m_awoken = true;
                b->awake();
                more = true;
            }
        }
    }
    // A behaviour added by one of these start() calls is not in the snapshot; it waits for the
    // next call, and update() skips it until it has started.
    for (Behaviour* b : activeBehaviours()) {
        if (!b->m_started && b->isActiveAndEnabled()) {
            b->m_started = true;
            b->start();
        }
    }
}

void Scene::update() {
    for (Behaviour* b : activeBehaviours()) {
        if (b->m_started && b->isActiveAndEnabled())
            b->update();
    }
}

void Scene::lateUpdate() {
    for (Behaviour* b : activeBehaviours()) {
        if (b->m_started && b->isActiveAndEnabled())
            b->lateUpdate();
    }
}

void Scene::broadcastPause(bool paused) {
    for (Behaviour* b : activeBehaviours()) {
        // Asks only for awoken, not enabled, so a disabled behaviour on an active node hears the
        // pause too.
        if (b->m_awoken)
            b->onPause(paused);
    }
}

} // namespace purrnal
