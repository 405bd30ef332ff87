#include "mainscreen/EmptyHomeHint.h"

#include "mainscreen/MainControl.h"
#include "platform/scene/Scene.h"

namespace purrnal {

void EmptyHomeHint::lateUpdate() {
    Node* canvas = scene().find("Canvas");
    auto* main = canvas ? canvas->get<MainControl>() : nullptr;
    Node* hint = node().child("Hint");
    if (main && hint)
        hint->setActive(main->DialogObject.empty());
}

} // namespace purrnal
