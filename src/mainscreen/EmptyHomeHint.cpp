/*
 * Looks the canvas up once, then asks its MainControl on each frame whether the hint child should
 * be active.
 */
#include "mainscreen/EmptyHomeHint.h"

#include "mainscreen/MainControl.h"
#include "platform/scene/Scene.h"

namespace purrnal {

void EmptyHomeHint::start() {
    m_canvas = scene().find("Canvas");
}

void EmptyHomeHint::lateUpdate() {
    Node* canvas = m_canvas.get();
    auto* main = canvas ? canvas->get<MainControl>() : nullptr;
    Node* hint = node().child("Hint");
    if (main && hint)
        hint->setActive(!main->anyCatShown());
}

} // namespace purrnal
