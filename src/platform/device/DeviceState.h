#pragma once

#include "platform/scene/Vector.h"

#include <vector>

namespace purrnal {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

/// One finger on the screen during one frame. Positions are screen pixels with the origin at the bottom
/// left and y growing upwards, as the app logic counts.
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
    /// Where the finger first touched down.
    Vec2 rawPosition;
    /// Movement since the last frame, in pixels.
    Vec2 deltaPosition;
    /// Seconds since the last change of this touch.
    float deltaTime = 0;
    int tapCount = 1;
};

/// The device as the logic sees it during one frame: touches, the mouse, the tilt and the screen. Built once
/// a frame by DeviceInput; read-only for everyone else.
struct DeviceState {
    std::vector<Touch> touches;
    /// Mouse buttons 0 (left, also finger 0) and 1 (right).
    bool buttonDown[2] = {false, false};
    bool buttonHeld[2] = {false, false};
    bool buttonUp[2] = {false, false};
    /// The pointer in pixels, origin bottom left, y up.
    Vec2 pointer;
    /// Device acceleration in g along x (right) and y (up) of the held phone; (0, −1) held upright.
    Vec3 acceleration{0, -1, 0};
    Vec2 screenSize{1080, 1920};
    float dpi = 420;

    bool mouseButtonDown(int b) const { return b >= 0 && b < 2 && buttonDown[b]; }
    bool mouseButton(int b) const { return b >= 0 && b < 2 && buttonHeld[b]; }
    bool mouseButtonUp(int b) const { return b >= 0 && b < 2 && buttonUp[b]; }
    /// The touch of a finger this frame, or nullptr.
    const Touch* touch(int fingerId) const {
        for (const Touch& t : touches) {
            if (t.fingerId == fingerId)
                return &t;
        }
        return nullptr;
    }
};

} // namespace purrnal
