#include "album/PageDragGuard.h"

#include "mainscreen/MainControl.h"
#include "platform/device/DeviceInput.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/HitTest.h"

namespace purrnal {

Vec2 PageDragGuard::pointerOn(const Node& node, const DeviceState& device) {
    const Node* root = &node;
    while (root->parent())
        root = root->parent();
    const auto* scaler = root->get<CanvasScaler>();
    CanvasScaler pixels;
    pixels.unitsHigh = device.screenSize.y;
    // The device counts from the bottom left; the scaler takes top-left pixels.
    return (scaler ? *scaler : pixels)
        .screenToCanvas({device.pointer.x, device.screenSize.y - device.pointer.y}, device.screenSize);
}

bool PageDragGuard::pressedOn(const Node& node, const DeviceState& device) {
    if (!device.mouseButtonDown(0) || !canTakePointer(node))
        return false;
    const Vec2 point = pointerOn(node, device);
    if (rectContains(node, point))
        return true;
    // A part that reaches past the rect (a slider's handle at either end) counts as the node too.
    for (const Node* hit = hitTest(node.scene(), point); hit; hit = hit->parent()) {
        if (hit == &node)
            return true;
    }
    return false;
}

void PageDragGuard::update() {
    // The home controller starts its drag earlier in the same frame (it sits on the root); forgetting it
    // here, before the finger has moved, leaves the page where it is.
    if (!pressedOn(node(), service<DeviceInput>().state()))
        return;
    if (MainControl* main = MainControl::of(scene()))
        main->isDraging = false;
}

} // namespace purrnal
