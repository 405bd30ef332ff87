#include "mainscreen/CatButtonControl.h"

#include "mainscreen/MainControl.h"
#include "platform/scene/Scene.h"

namespace purrnal {

void CatButtonControl::catButtonDown() {
    Node* canvas = node().scene().find("Canvas");
    if (auto* main = canvas ? canvas->get<MainControl>() : nullptr)
        main->CatClikc(node());
}

} // namespace purrnal
