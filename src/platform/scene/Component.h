#pragma once

#include "platform/scene/NodeRef.h"

#include <functional>
#include <memory>

namespace purrnal {

class Behaviour;
class Node;
class Runtime;

/// Visits every node handle a component holds, so that a copy of a subtree can point its references at
/// the copy.
using RefVisitor = std::function<void(NodeRef&)>;

/// Data (and small behaviour) attached to a node. The node owns its components; a component lives exactly
/// as long as its node. Copying a component (for a template copy) gives a detached copy.
class Component {
public:
    Component() = default;
    Component(const Component&) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    /// The node this component is attached to; valid for the component's whole life.
    Node& node() const { return *m_node; }

    /// A deep copy for Scene::instantiate; derive from Cloneable to get it.
    virtual std::unique_ptr<Component> clone() const = 0;
    /// Calls the visitor on every NodeRef this component holds; override when it holds any.
    virtual void visitRefs(const RefVisitor&) {}
    /// This component as a Behaviour, or nullptr: what the scene's every-frame walks ask, cheaper than a
    /// dynamic_cast.
    virtual Behaviour* asBehaviour() { return nullptr; }

private:
    friend class Node;
    Node* m_node = nullptr;
};

/// Gives a component type its clone(): `class Text : public Cloneable<Text> {…}`.
template <class Derived, class Base = Component> class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

} // namespace purrnal
