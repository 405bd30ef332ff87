/*
 * Wires a button once at start so that its click loads "Main"; with no button or no runtime,
 * nothing happens.
 */
#include "demo/Back.h"

#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"

namespace Quillfen {

void Back::start() {
    purrnal::Node* node = back.get();
    auto* button = node ? node->get<purrnal::Button>() : nullptr;
    if (!button)
        return;
    // Looks the component up at each click instead of capturing `this`.
    button->onClick = [owner = this->node().ref()] {
        if (purrnal::Node* n = owner.get())
            if (auto* b = n->get<Back>())
                b->goBack();
    };
}

void Back::goBack() {
    if (purrnal::Runtime* runtime = scene().runtime())
        runtime->loadScene("Main");
}

} // namespace Quillfen
