#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/NodeRef.h"
#include "platform/scene/Vector.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace purrnal {

class Scene;

/// Which coordinate space a tree lives in; set on the root and shared by its whole subtree.
enum class Space { Canvas, World };

/// One object of the scene tree. A node owns its children (in order) and its components; it is owned by
/// its parent, or by the scene when it is a root. Hold a NodeRef, never a Node*, across frames.
class Node {
public:
    /// Only the scene and its nodes can make nodes (Scene::createRoot, Node::addChild).
    class PassKey {
        friend class Node;
        friend class Scene;
        PassKey() = default;
    };
    Node(PassKey, Scene& scene, std::string name, Node* parent);
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    ~Node();

    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    Scene& scene() const { return *m_scene; }
    NodeRef ref() const { return NodeRef(this); }

    // --- Tree ----------------------------------------------------------------------------------------
    /// The parent, or nullptr for a root.
    Node* parent() const { return m_parent; }
    /// The root of this node's tree (itself for a root).
    const Node& root() const;
    size_t childCount() const { return m_children.size(); }
    /// The i-th child; i must be below childCount().
    Node& childAt(size_t i) const { return *m_children.at(i); }
    /// Position among the parent's children (among the roots for a root).
    size_t siblingIndex() const;
    /// Moves a child to `index` among its parent's children (clamped to the last place); the others keep
    /// their order. No-op for a root. Not during a walk over the parent's children.
    void setSiblingIndex(size_t index);
    /// Creates a new, active, empty child at the end of the children; the tree owns it.
    Node& addChild(std::string name);
    /// The first direct child with that name, or nullptr.
    Node* child(std::string_view name) const;
    /// A descendant by path: names separated by "/", "#i" for the i-th child; nullptr when not found.
    Node* find(std::string_view path) const;
    /// True when `ancestor` is this node or one of its ancestors.
    bool isDescendantOf(const Node& ancestor) const;

    // --- Activity -------------------------------------------------------------------------------------
    /// Shows or hides the node; a node shown again gets awake/start of new behaviours at the next frame.
    void setActive(bool active);
    bool activeSelf() const { return m_active; }
    /// Active itself and every ancestor active.
    bool activeInHierarchy() const;

    // --- Transform (local to the parent; rotation in degrees about z) ---------------------------------
    Vec3 localPosition() const { return m_position; }
    void setLocalPosition(Vec3 p) { m_position = p; }
    float rotation() const { return m_rotation; }
    void setRotation(float degrees) { m_rotation = degrees; }
    Vec3 scale() const { return m_scale; }
    void setScale(Vec3 s) { m_scale = s; }
    void setScale(float s) { m_scale = {s, s, s}; }
    Vec3 worldPosition() const;
    void setWorldPosition(Vec3 p);
    float worldRotation() const;
    Vec3 worldScale() const;
    /// Maps a point of this node's local space into its root's space.
    Vec3 localToWorld(Vec3 p) const;
    /// Maps a point of the root's space into this node's local space.
    Vec3 worldToLocal(Vec3 p) const;
    Space space() const { return root().m_space; }
    void setSpace(Space s) { m_space = s; }

    int layer() const { return m_layer; }
    void setLayer(int layer) { m_layer = layer; }
    const std::string& tag() const { return m_tag; }
    void setTag(std::string tag) { m_tag = std::move(tag); }

    // --- Components -----------------------------------------------------------------------------------
    /// Attaches a new component; the node owns it. Behaviours get awake() when the node is first active.
    template <class T, class... Args> T& add(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        attach(std::move(component));
        return ref;
    }
    /// The first component of type T (or derived from it), or nullptr.
    template <class T> T* get() const {
        for (auto& c : m_components) {
            if (auto* t = dynamic_cast<T*>(c.get()))
                return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

private:
    friend class Scene;
    friend class NodeRef;
    void attach(std::unique_ptr<Component> component);

    Scene* m_scene;
    std::string m_name;
    Node* m_parent;
    std::vector<std::unique_ptr<Node>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    Vec3 m_position;
    float m_rotation = 0;
    Vec3 m_scale{1, 1, 1};
    bool m_active = true;
    bool m_pendingDestroy = false;
    Space m_space = Space::Canvas;
    int m_layer = 0;
    std::string m_tag;
    SlotId m_id; // in the scene's registry
};

} // namespace purrnal
