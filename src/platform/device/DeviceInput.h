#pragma once

#include "platform/device/DeviceState.h"

#include <map>
#include <utility>

namespace purrnal {

/// Collects raw input between frames (from the window or from a script) and turns it into the frame's
/// DeviceState. Positions come in as screen pixels with the origin at the top left and y down (as
/// windows and screenshots count) and leave with the origin at the bottom left and y up.
class DeviceInput {
public:
    /// The logical screen in pixels and its dots per inch.
    void setScreen(Vec2 size, float dpi);
    Vec2 screenSize() const { return m_state.screenSize; }

    /// A finger (or mouse button 0 for finger 0) touches down.
    void press(int fingerId, Vec2 pixelTopLeft);
    void move(int fingerId, Vec2 pixelTopLeft);
    void release(int fingerId, Vec2 pixelTopLeft);
    void cancel(int fingerId);
    /// Mouse button 1 (right), which is no touch.
    void secondaryButton(bool down);
    /// The tilt, each axis clamped to −1 … 1.
    void setAcceleration(Vec3 acceleration);
    Vec3 acceleration() const { return m_state.acceleration; }
    /// The app goes to the background or comes back (the window asks); the Runtime takes each request
    /// once and tells the behaviours.
    void pause() { m_pausePending = true; }
    void resume() { m_resumePending = true; }
    bool takePauseRequest() { return std::exchange(m_pausePending, false); }
    bool takeResumeRequest() { return std::exchange(m_resumePending, false); }
    bool isPressed(int fingerId) const { return m_fingers.count(fingerId) != 0; }

    /// Builds the state of the frame that begins now; `frameDelta` is the time since the last one.
    const DeviceState& beginFrame(float frameDelta);
    const DeviceState& state() const { return m_state; }

private:
    struct Finger {
        Vec2 position;
        Vec2 start;
        Vec2 lastReported;
        float sinceChange = 0;
        bool began = true;
        bool ended = false;
        bool cancelled = false;
        bool moved = false;
        // Released before its press was reported: it ends one frame after it began.
        bool endAfterBegin = false;
    };
    Vec2 flip(Vec2 pixelTopLeft) const { return {pixelTopLeft.x, m_state.screenSize.y - pixelTopLeft.y}; }

    DeviceState m_state;
    std::map<int, Finger> m_fingers;
    bool m_secondaryHeld = false;
    bool m_secondaryWasHeld = false;
    bool m_pausePending = false;
    bool m_resumePending = false;
};

} // namespace purrnal
