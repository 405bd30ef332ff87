/*
 * Connects the child button's click to the animation on this node; if either is absent, a click
 * does nothing.
 */
#include "demo/EnvironmentButtons.h"

#include "demo/SquashAnimation.h"
#include "platform/ui/Button.h"

namespace Quillfen {

void EnvironmentButtons::awake() {
    purrnal::Node* child = node().child("Button");
    auto* button = child ? child->get<purrnal::Button>() : nullptr;
    if (!button)
        return;
    // The animation is looked up per click, not at awake.
    button->onClick = [owner = node().ref()] {
        if (purrnal::Node* n = owner.get())
            if (auto* animation = n->get<SquashAnimation>())
                animation->play();
    };
}

} // namespace Quillfen
