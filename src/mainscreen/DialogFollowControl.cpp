/*
 * Reads the screen height once at start, then re-places the bubble in world space on each update.
 */
#include "mainscreen/DialogFollowControl.h"

#include "platform/device/DeviceInput.h"

namespace purrnal {

void DialogFollowControl::start() {
    screenHeight = service<DeviceInput>().screenSize().y;
}

void DialogFollowControl::update() {
    if (Node* bubble = dialog.get()) {
        Vec3 own = node().worldPosition();
        bubble->setWorldPosition({own.x, own.y + screenHeight / 10, 0});
    }
}

} // namespace purrnal
