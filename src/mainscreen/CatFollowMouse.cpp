#include "mainscreen/CatFollowMouse.h"

#include "mainscreen/MainControl.h"
#include "platform/physics/JellyBody.h"
#include "platform/scene/Scene.h"
#include "platform/time/Scheduler.h"

namespace purrnal {

void CatFollowMouse::start() {
    NodeRef self = &node();
    service<Scheduler>().after(self, 0.1, [this] {
        if (auto* main = MainControl::of(scene())) {
            widthsize = main->withsize;
            heightsize = main->heightsize;
        }
    });
}

void CatFollowMouse::lateUpdate() {
    auto* body = node().get<JellyBody>();
    Vec2 p = body ? body->centerPosition() : node().worldPosition().xy();
    if (Node* button = BUTTON.get())
        button->setLocalPosition({p.x * widthsize, p.y * heightsize - 15, 0});
    if (Node* bubble = DIALOG.get())
        bubble->setLocalPosition({p.x * widthsize, p.y * heightsize + 60, 0});
}

} // namespace purrnal
