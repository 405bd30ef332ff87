/*
 * Turns a tap into one callback: onAction takes precedence, and when its target is gone the tap
 * fails without falling back to onClick.
 */
#include "platform/ui/Button.h"

#include "platform/scene/Node.h"

namespace purrnal {

bool Button::click() const {
    if (!enabled || !interactable)
        return false;
    if (onAction) {
        Node* owner = target.get();
        if (!owner)
            return false;
        onAction(*owner, node());
        return true;
    }
    if (!onClick)
        return false;
    onClick();
    return true;
}

} // namespace purrnal
