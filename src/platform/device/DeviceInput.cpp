/*
 * Keeps one record per finger, which the input calls update between frames and beginFrame turns
 * into touches and button states. Flags gather what happened since the last frame; beginFrame
 * reports them, drops ended fingers and clears the rest. Finger 0 also drives the pointer and
 * mouse button 0, while button 1 is tracked apart.
 */
#include "platform/device/DeviceInput.h"

#include <algorithm>

namespace purrnal {

// Set this before feeding positions: flip uses the height at the time of the call, and stored
// positions are not converted again. On a screen 1920 high, y 100 from the top becomes 1820.
void DeviceInput::setScreen(Vec2 size, float dpi) {
    m_state.screenSize = size;
    m_state.dpi = dpi;
}

void DeviceInput::press(int fingerId, Vec2 pixelTopLeft) {
    Vec2 p = flip(pixelTopLeft);
    m_fingers[fingerId] = Finger{p, p, p};
}

void DeviceInput::move(int fingerId, Vec2 pixelTopLeft) {
    auto it = m_fingers.find(fingerId);
    if (it == m_fingers.end() || it->second.ended)
        return;
    it->second.position = flip(pixelTopLeft);
    it->second.moved = true;
}

void DeviceInput::release(int fingerId, Vec2 pixelTopLeft) {
    auto it = m_fingers.find(fingerId);
    if (it == m_fingers.end())
        return;
    it->second.position = flip(pixelTopLeft);
    // A tap shorter than a frame is spread over two, Began first and Ended in the next, so that
    // button 0 shows both edges.
    if (it->second.began)
        it->second.endAfterBegin = true;
    else
        it->second.ended = true;
}

void DeviceInput::cancel(int fingerId) {
    auto it = m_fingers.find(fingerId);
    if (it != m_fingers.end()) {
        it->second.ended = true;
        it->second.cancelled = true;
    }
}

void DeviceInput::secondaryButton(bool down) {
    m_secondaryHeld = down;
}

void DeviceInput::setAcceleration(Vec3 a) {
    m_state.acceleration = {std::clamp(a.x, -1.f, 1.f), std::clamp(a.y, -1.f, 1.f),
                            std::clamp(a.z, -1.f, 1.f)};
}

const DeviceState& DeviceInput::beginFrame(float frameDelta) {
    m_state.touches.clear();
    m_state.buttonDown[0] = m_state.buttonUp[0] = false;
    m_state.buttonHeld[0] = false;
    for (auto& [id, finger] : m_fingers) {
        finger.sinceChange += frameDelta;
        Touch touch;
        touch.fingerId = id;
        touch.position = finger.position;
        touch.rawPosition = finger.start;
        touch.deltaPosition = finger.position - finger.lastReported;
        touch.deltaTime = finger.sinceChange;
        // The order decides when several flags are set: a new finger that already moved reports
        // Began, and Cancelled comes before Ended because cancel sets both flags.
        touch.phase = finger.began       ? TouchPhase::Began
                      : finger.cancelled ? TouchPhase::Cancelled
                      : finger.ended     ? TouchPhase::Ended
                      : finger.moved     ? TouchPhase::Moved
                                         : TouchPhase::Stationary;
        // Reset only after deltaTime was copied, so a move after three still frames reports the
        // time of all four.
        if (finger.began || finger.moved || finger.ended)
            finger.sinceChange = 0;
        finger.lastReported = finger.position;
        m_state.touches.push_back(touch);
        if (id == 0) {
            m_state.pointer = finger.position;
            m_state.buttonDown[0] = finger.began;
            m_state.buttonUp[0] = finger.ended;
            m_state.buttonHeld[0] = !finger.ended;
        }
    }
    // Erasing comes before endAfterBegin becomes ended; the other way round, a short tap would
    // vanish without its Ended frame.
    std::erase_if(m_fingers, [](const auto& entry) { return entry.second.ended; });
    for (auto& [id, finger] : m_fingers) {
        if (finger.endAfterBegin)
            finger.ended = true;
        finger.began = finger.moved = finger.endAfterBegin = false;
    }
    // Edges come from comparing with the previous frame, so m_secondaryWasHeld is updated last.
    m_state.buttonDown[1] = m_secondaryHeld && !m_secondaryWasHeld;
    m_state.buttonUp[1] = !m_secondaryHeld && m_secondaryWasHeld;
    m_state.buttonHeld[1] = m_secondaryHeld;
    m_secondaryWasHeld = m_secondaryHeld;
    return m_state;
}

} // namespace purrnal
