#pragma once

#include "platform/scene/Component.h"

#include <functional>
#include <string>

namespace purrnal {

/// A control that calls `onClick` when tapped. `action` names the operation it is wired to, so scripts and
/// tests can tap a control by what it does ("@AnweiPost"). A disabled or non-interactable button
/// swallows the tap and calls nothing.
class Button : public Cloneable<Button> {
public:
    std::function<void()> onClick;
    std::string action;
    bool interactable = true;
    bool enabled = true;

    /// Calls onClick when the button is enabled and interactable; returns whether it did.
    bool click() const;
};

} // namespace purrnal
