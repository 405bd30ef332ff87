#pragma once

#include "platform/scene/Component.h"

#include <functional>
#include <string>

namespace purrnal {

/// A control that calls `onClick` when tapped. `action` names the operation it is wired to, so scripts and
/// tests can tap a control by what it does ("@AnweiPost"). A disabled or non-interactable button
/// swallows the tap and calls nothing.
///
/// A button wired to a controller names the controller's node in `target` and reaches it in `onAction`
/// at click time: a copy of a subtree holding both calls the copy's controller, and a button whose target
/// is gone calls nothing. Prefer it to an `onClick` that captures a controller.
class Button : public Cloneable<Button> {
public:
    std::function<void()> onClick;
    std::string action;
    bool interactable = true;
    bool enabled = true;
    NodeRef target;
    /// Called with the live `target` and the button's own node; takes the place of `onClick` when set.
    std::function<void(Node& target, Node& self)> onAction;

    /// Calls onAction (or onClick) when the button is enabled and interactable; returns whether it did.
    bool click() const;
    void visitRefs(const RefVisitor& visit) override { visit(target); }
};

} // namespace purrnal
