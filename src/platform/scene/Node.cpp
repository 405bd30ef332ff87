/*
 * Nodes form a tree whose world transforms, activity and paths are worked out on demand by
 * following parent or child links. No result is cached, so a change to a parent shows throughout
 * its subtree at the next query. Points climb to the root in localToWorld and come back down in
 * worldToLocal. Attaching a component or switching a node on runs no callback here: it only marks
 * the scene, whose awakeAndStart acts on the mark.
 */
#include "platform/scene/Node.h"

#include "platform/scene/Behaviour.h"
#include "platform/scene/Scene.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

namespace purrnal {

namespace {

Vec3 rotateZ(Vec3 p, float degrees) {
    if (degrees == 0)
        return p;
    float r = degrees * std::numbers::pi_v<float> / 180.f;
    float c = std::cos(r), s = std::sin(r);
    return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}

// An axis scaled to 0 has no inverse; giving 0 keeps infinities and NaN out of local coordinates.
float safeDivide(float a, float b) {
    return b == 0 ? 0 : a / b;
}

} // namespace

Node::Node(PassKey, Scene& scene, std::string name, Node* parent)
    : m_scene(&scene), m_name(std::move(name)), m_parent(parent) {
    m_id = scene.registerNode(this);
}

Node::~Node() = default;

const Node& Node::root() const {
    const Node* n = this;
    while (n->m_parent)
        n = n->m_parent;
    return *n;
}

size_t Node::siblingIndex() const {
    if (!m_parent) {
        for (size_t i = 0; i < m_scene->rootCount(); ++i) {
            if (&m_scene->rootAt(i) == this)
                return i;
        }
        return 0;
    }
    for (size_t i = 0; i < m_parent->m_children.size(); ++i) {
        if (m_parent->m_children[i].get() == this)
            return i;
    }
    return 0;
}

void Node::setSiblingIndex(size_t index) {
    if (!m_parent)
        return;
    auto& siblings = m_parent->m_children;
    // Rotating only the range between the two places keeps the others in order: in A B C D, moving
    // A to 2 gives B C A D, and moving D to 1 gives A D B C.
    size_t from = siblingIndex();
    size_t to = std::min(index, siblings.size() - 1);
    if (from < to)
        std::rotate(siblings.begin() + from, siblings.begin() + from + 1, siblings.begin() + to + 1);
    else if (to < from)
        std::rotate(siblings.begin() + to, siblings.begin() + from, siblings.begin() + from + 1);
}

Node& Node::addChild(std::string name) {
    m_children.push_back(std::make_unique<Node>(PassKey{}, *m_scene, std::move(name), this));
    return *m_children.back();
}

Node* Node::child(std::string_view name) const {
    for (auto& c : m_children) {
        if (c->m_name == name)
            return c.get();
    }
    return nullptr;
}

Node* Node::find(std::string_view path) const {
    const Node* n = this;
    while (!path.empty() && n) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // A lone "#" is looked up as a name. The digits must fill the whole part, so "#2x" fails
        // just as an index past the last child does.
        if (part.size() > 1 && part[0] == '#') {
            size_t i = 0;
            auto [end, error] = std::from_chars(part.data() + 1, part.data() + part.size(), i);
            if (error != std::errc{} || end != part.data() + part.size() || i >= n->m_children.size())
                return nullptr;
            n = n->m_children[i].get();
        } else {
            n = n->child(part);
        }
    }
    return const_cast<Node*>(n);
}

bool Node::isDescendantOf(const Node& ancestor) const {
    for (const Node* n = this; n; n = n->m_parent) {
        if (n == &ancestor)
            return true;
    }
    return false;
}

void Node::setActive(bool active) {
    // Only switching on can leave a behaviour waiting for awake() or start(); hiding needs no mark
    // because the per-frame walks test activity themselves.
    if (active && !m_active)
        m_scene->markLifecycleDirty();
    m_active = active;
}

bool Node::activeInHierarchy() const {
    for (const Node* n = this; n; n = n->m_parent) {
        if (!n->m_active)
            return false;
    }
    return true;
}

// Scale, then rotate, then move: with scale 2, rotation 90 and position (10, 0), the point (1, 0)
// becomes (2, 0), (0, 2) and finally (10, 2).
Vec3 Node::localToWorld(Vec3 p) const {
    Vec3 scaled{p.x * m_scale.x, p.y * m_scale.y, p.z * m_scale.z};
    Vec3 q = m_position + rotateZ(scaled, m_rotation);
    return m_parent ? m_parent->localToWorld(q) : q;
}

// Undoes localToWorld in the opposite order, starting at the root, so the parents' transforms must
// come off before this node's own.
Vec3 Node::worldToLocal(Vec3 p) const {
    Vec3 inParent = m_parent ? m_parent->worldToLocal(p) : p;
    Vec3 q = rotateZ(inParent - m_position, -m_rotation);
    return {safeDivide(q.x, m_scale.x), safeDivide(q.y, m_scale.y), safeDivide(q.z, m_scale.z)};
}

Vec3 Node::worldPosition() const {
    return m_parent ? m_parent->localToWorld(m_position) : m_position;
}

void Node::setWorldPosition(Vec3 p) {
    m_position = m_parent ? m_parent->worldToLocal(p) : p;
}

float Node::worldRotation() const {
    return m_rotation + (m_parent ? m_parent->worldRotation() : 0.f);
}

Vec3 Node::worldScale() const {
    Vec3 s = m_parent ? m_parent->worldScale() : Vec3{1, 1, 1};
    return {s.x * m_scale.x, s.y * m_scale.y, s.z * m_scale.z};
}

void Node::attach(std::unique_ptr<Component> component) {
    component->m_node = this;
    m_components.push_back(std::move(component));
    m_scene->markLifecycleDirty();
}

} // namespace purrnal
