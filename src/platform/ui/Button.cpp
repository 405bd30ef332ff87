#include "platform/ui/Button.h"

namespace purrnal {

bool Button::click() const {
    if (!enabled || !interactable || !onClick)
        return false;
    onClick();
    return true;
}

} // namespace purrnal
