/*
 * Turns the device's touches or mouse buttons into touch, click, long-press and two-finger events
 * for registered listeners. The base class sets the order of the checks and decides which gestures
 * a touch makes; the mobile and standard services only supply the touches. Each one is first
 * entered in an EventData and then handled through data.currentTouch, which the OnTouch methods
 * read. The update and late-update passes go through the same steps with their own listener tables
 * and their own EventData.
 */
#include "input/BaseInputService.h"

#include "platform/device/DeviceInput.h"
#include "platform/scene/Scene.h"
#include "platform/time/FrameClock.h"

#include <cmath>

namespace Quillfen::Event {

using purrnal::Touch;
using purrnal::TouchPhase;
using purrnal::Vec2;

BaseInputService::BaseInputService(const purrnal::Scene& scene, TouchActionTable& global,
                                   TouchActionTable& globalLate, FingerTouchActionTable& perFinger,
                                   FingerTouchActionTable& perFingerLate, EventData& data,
                                   EventData& lateData)
    : globalTouchActionsDic(global), globalLateUpdateTouchActionsDic(globalLate),
      touchAtionsWithFingerIdDic(perFinger), lateUpdateTouchActionsWithFingerIdDic(perFingerLate),
      eventData(data), lateEventData(lateData), m_scene(scene) {}

// Presses are handled before moves and releases, so a mouse button pressed in this frame already
// has its entry in touches when CheckTouch looks for it.
void BaseInputService::OnUpdate() {
    CheckTouchDown(globalTouchActionsDic, touchAtionsWithFingerIdDic, eventData);
    CheckTouch(globalTouchActionsDic, touchAtionsWithFingerIdDic, eventData);
    CheckTouchUp(globalTouchActionsDic, touchAtionsWithFingerIdDic, eventData);
}

void BaseInputService::OnLateUpdate() {
    CheckTouchDown(globalLateUpdateTouchActionsDic, lateUpdateTouchActionsWithFingerIdDic, lateEventData);
    CheckTouch(globalLateUpdateTouchActionsDic, lateUpdateTouchActionsWithFingerIdDic, lateEventData);
    CheckTouchUp(globalLateUpdateTouchActionsDic, lateUpdateTouchActionsWithFingerIdDic, lateEventData);
}

const purrnal::DeviceState& BaseInputService::device() const {
    // A static default state stands in when there is no DeviceInput, so the returned reference
    // stays valid and callers need no null check.
    static const purrnal::DeviceState none;
    auto* input = m_scene.services().find<purrnal::DeviceInput>();
    return input ? input->state() : none;
}

double BaseInputService::now() const {
    auto* clock = m_scene.services().find<purrnal::FrameClock>();
    // Without a clock every time is 0, so each measured duration is 0 too and no hold grows into a
    // long press.
    return clock ? clock->realTimeSinceStartup() : 0;
}

// Converting by the screen's dpi makes the click and long-press limits physical distances, so one
// finger movement is judged alike on coarse and fine screens. Offsets of 3 and 4 pixels are 5
// pixels before the conversion.
double BaseInputService::millimetres(Vec2 a, Vec2 b) const {
    double dx = static_cast<double>(a.x) - b.x, dy = static_cast<double>(a.y) - b.y;
    return purrnal::pixelsToMillimetres(std::sqrt(dx * dx + dy * dy), device().dpi);
}

// Listeners for this finger hear the event before the global ones. Both lookups use find, so an
// event nobody listens for adds no entry to the tables.
void BaseInputService::OnActions(TouchActionTable& global, FingerTouchActionTable& perFinger, EventData& data,
                                 int fingerId, TouchType type) {
    if (auto finger = perFinger.find(fingerId); finger != perFinger.end()) {
        if (auto list = finger->second.find(type); list != finger->second.end())
            invokeTouchActions(list->second, data);
    }
    if (auto list = global.find(type); list != global.end())
        invokeTouchActions(list->second, data);
}

namespace {

// Pair events go through OnActions with this value as the finger id, so a per-finger listener
// hears them only if it is registered under -1.
constexpr int kTwoFingers = -1;

// A finger without a record counts as not active.
bool isActive(EventData& data, int fingerId) {
    TouchData* record = data.GetTouchData(fingerId);
    return record && record->isActive;
}

// A finger of the pair that is the one being lifted or is still down.
bool currentOrActive(EventData& data, int fingerId) {
    TouchData* record = data.GetTouchData(fingerId);
    return record && (record == data.currentTouch || record->isActive);
}

// Both records are used unchecked, so callers first make sure that fingers 0 and 1 are active. The
// member pointer chooses between the start positions and the latest ones.
float pairDistance(EventData& data, Touch TouchData::*which) {
    Vec2 a = (data.GetTouchData(0)->*which).position, b = (data.GetTouchData(1)->*which).position;
    return (a - b).length();
}

} // namespace

void BaseInputService::OnTouchDown(TouchActionTable& global, FingerTouchActionTable& perFinger,
                                   EventData& data) {
    TouchData* current = data.currentTouch;
    OnActions(global, perFinger, data, current->startTouch.fingerId, TouchType::TouchBegin);
    // Only fingers 0 and 1 form a pair. The test on the current record keeps a third finger,
    // pressed while both are held, from beginning the pair again.
    if (isActive(data, 0) && isActive(data, 1) &&
        (current == data.GetTouchData(0) || current == data.GetTouchData(1))) {
        // The distance is set before the listeners hear of the pair, so that they read this pair's.
        data.currentTwoFingerDistance = pairDistance(data, &TouchData::startTouch);
        data.deltaTwoFingerDistance = 0;
        OnActions(global, perFinger, data, kTwoFingers, TouchType::TwoFingerBegin);
    }
}

void BaseInputService::OnTouch(TouchActionTable& global, FingerTouchActionTable& perFinger, EventData& data) {
    TouchData* current = data.currentTouch;
    int finger = current->touch.fingerId;
    OnActions(global, perFinger, data, finger, TouchType::Touch);
    // LongPressBegin comes once, in the update where the hold has lasted long enough close to its
    // start; the flag then makes later updates send LongPress. Once it is set, moving away no
    // longer matters, and only OnTouchUp clears it.
    if (current->isLongPressed) {
        OnActions(global, perFinger, data, finger, TouchType::LongPress);
    } else if (now() - current->startTime > MIN_LONGPRESS_DURATION &&
               millimetres(current->startTouch.position, current->touch.position) < MIN_LONGPRESS_DISTANCE) {
        OnActions(global, perFinger, data, finger, TouchType::LongPressBegin);
        current->isLongPressed = true;
    }
    if (isActive(data, 0) && isActive(data, 1)) {
        float distance = pairDistance(data, &TouchData::touch);
        // The change is measured from the previous event, so 100 followed by 130 gives 30. This
        // runs once per updated finger, so two moving fingers bring two events in a frame, whose
        // changes add up to the whole.
        data.deltaTwoFingerDistance = distance - data.currentTwoFingerDistance;
        data.currentTwoFingerDistance = distance;
        OnActions(global, perFinger, data, kTwoFingers, TouchType::TwoFinger);
    }
}

void BaseInputService::OnTouchUp(TouchActionTable& global, FingerTouchActionTable& perFinger,
                                 EventData& data) {
    TouchData* current = data.currentTouch;
    int finger = current->endTouch.fingerId;
    OnActions(global, perFinger, data, finger, TouchType::TouchEnd);
    // A click depends on the distance alone, so a long hold released in place sends Click before
    // its LongPressEnd.
    if (millimetres(current->startTouch.position, current->endTouch.position) < MIN_CLICK_DISTANCE) {
        OnActions(global, perFinger, data, finger, TouchType::Click);
        if (current->endTime - current->preEndTime < MIN_DOUBLE_CLICK_INTERVAL) {
            // The counter lets a quick series give one DoubleClick: the second click finds 0 and
            // sends it, the third finds 1 and does not. A click after a longer gap sets it back to
            // 0.
            if (current->continuousClick++ == 0)
                OnActions(global, perFinger, data, finger, TouchType::DoubleClick);
        } else {
            current->continuousClick = 0;
        }
    }
    if (current->isLongPressed) {
        OnActions(global, perFinger, data, finger, TouchType::LongPressEnd);
        current->isLongPressed = false;
    }
    if (currentOrActive(data, 0) && currentOrActive(data, 1))
        OnActions(global, perFinger, data, kTwoFingers, TouchType::TwoFingerEnd);
}

// --- The touch screen ----------------------------------------------------------------------------------

void MobileInputService::CheckTouchDown(TouchActionTable& global, FingerTouchActionTable& perFinger,
                                        EventData& data) {
    const purrnal::DeviceState& state = device();
    // OnTouchDown takes its finger from data.currentTouch, so it follows each StartTouch directly
    // and cannot be called once for the whole frame.
    for (const Touch& touch : state.touches) {
        if (touch.phase != TouchPhase::Began)
            continue;
        data.StartTouch(touch, now(), EventData::IsPointerOverUIObject(scene(), state.pointer));
        OnTouchDown(global, perFinger, data);
    }
}

void MobileInputService::CheckTouch(TouchActionTable& global, FingerTouchActionTable& perFinger,
                                    EventData& data) {
    for (const Touch& touch : device().touches) {
        // Stationary touches are taken as well, because a finger held still must keep reaching
        // OnTouch for its hold to become a long press.
        if ((touch.phase == TouchPhase::Moved || touch.phase == TouchPhase::Stationary) &&
            data.UpdateTouch(touch))
            OnTouch(global, perFinger, data);
    }
}

void MobileInputService::CheckTouchUp(TouchActionTable& global, FingerTouchActionTable& perFinger,
                                      EventData& data) {
    for (const Touch& touch : device().touches) {
        // A cancelled touch ends like a lifted one, so its listeners still hear TouchEnd and any
        // long press is closed.
        if ((touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled) &&
            data.EndTouch(touch, now()))
            OnTouchUp(global, perFinger, data);
    }
}

// --- The mouse -----------------------------------------------------------------------------------------

Touch StandardInputService::synthesise(int button, TouchPhase phase) const {
    const purrnal::DeviceState& state = device();
    Touch touch;
    // The button number serves as the finger id, so the left and right buttons are fingers 0 and 1
    // and holding both acts as a two-finger gesture.
    touch.fingerId = button;
    touch.phase = phase;
    touch.position = touch.rawPosition = state.pointer;
    if (auto* clock = scene().services().find<purrnal::FrameClock>())
        touch.deltaTime = clock->deltaTime();
    return touch;
}

void StandardInputService::CheckTouchDown(TouchActionTable& global, FingerTouchActionTable& perFinger,
                                          EventData& data) {
    for (int button : {0, 1}) {
        if (!device().mouseButtonDown(button))
            continue;
        // The press is kept in touches because CheckTouch builds each later move from it.
        Touch touch = touches[button] = synthesise(button, TouchPhase::Began);
        data.StartTouch(touch, now(), EventData::IsPointerOverUIObject(scene(), device().pointer));
        OnTouchDown(global, perFinger, data);
    }
}

void StandardInputService::CheckTouch(TouchActionTable& global, FingerTouchActionTable& perFinger,
                                      EventData& data) {
    for (int button : {0, 1}) {
        // A button already held when the scene began has no press to move from.
        if (!device().mouseButton(button) || !touches.count(button))
            continue;
        Touch touch = touches[button];
        touch.phase = TouchPhase::Moved;
        // Button 1 stays where it was pressed while button 0 follows the pointer, so one mouse can
        // change the pair's distance: with the right button pressed at x 100 and the pointer moved
        // to x 130, it is 30.
        if (button == 0)
            touch.position = device().pointer;
        Vec2 latest = data.currentTouch ? data.currentTouch->touch.position : touch.position;
        touch.deltaPosition = device().pointer - latest;
        if (data.UpdateTouch(touch))
            OnTouch(global, perFinger, data);
    }
}

void StandardInputService::CheckTouchUp(TouchActionTable& global, FingerTouchActionTable& perFinger,
                                        EventData& data) {
    for (int button : {0, 1}) {
        if (!device().mouseButtonUp(button))
            continue;
        // The release is made anew at the pointer, not copied from the press, so the click test in
        // OnTouchUp sees how far the pointer really travelled.
        Touch touch = endTouches[button] = synthesise(button, TouchPhase::Ended);
        if (data.EndTouch(touch, now()))
            OnTouchUp(global, perFinger, data);
    }
}

} // namespace Quillfen::Event
