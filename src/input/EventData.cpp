/*
 * Keeps one record per finger id through touch-down, movement and lift, and points currentTouch at
 * the record last changed, so that listeners find the finger concerned. The record's address stays
 * good because a std::map does not move its elements when others are added.
 */
#include "input/EventData.h"

#include "platform/device/DeviceInput.h"
#include "platform/scene/Scene.h"
#include "platform/ui/HitTest.h"
#include "platform/ui/PointerDispatcher.h"

namespace Quillfen::Event {

bool EventData::StartTouch(const purrnal::Touch& touch, double now, bool pointerOverSceneNode) {
    // A returning finger keeps the lift times of its earlier touch, which the double-click
    // interval needs.
    TouchData& data = touchDictionary[touch.fingerId];
    data.isActive = true;
    data.startTouch = data.touch = touch;
    data.startTime = now;
    data.isPointerOnSceneNode = pointerOverSceneNode;
    currentTouch = &data;
    return true;
}

bool EventData::UpdateTouch(const purrnal::Touch& touch) {
    TouchData* data = GetTouchData(touch.fingerId);
    if (!data)
        return false;
    data->touch = touch;
    currentTouch = data;
    return true;
}

bool EventData::EndTouch(const purrnal::Touch& touch, double now) {
    TouchData* data = GetTouchData(touch.fingerId);
    if (!data)
        return false;
    data->isActive = false;
    data->endTouch = touch;
    // The old lift time must be saved before it is overwritten: lifts at 5.0 and 5.2 leave
    // preEndTime 5.0 and endTime 5.2.
    data->preEndTime = data->endTime;
    data->endTime = now;
    currentTouch = data;
    return true;
}

TouchData* EventData::GetTouchData(int fingerId) {
    auto it = touchDictionary.find(fingerId);
    return it == touchDictionary.end() ? nullptr : &it->second;
}

bool EventData::IsPointerOverUIObject(const purrnal::Scene& scene, purrnal::Vec2 position) {
    auto* input = scene.services().find<purrnal::DeviceInput>();
    if (!scene.services().find<purrnal::PointerDispatcher>() || !input)
        return false;
    return purrnal::hitTest(scene, purrnal::pointerToCanvas(scene, input->state(), position)) != nullptr;
}

} // namespace Quillfen::Event
