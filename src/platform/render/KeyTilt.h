#pragma once

#include "platform/scene/Vector.h"

namespace purrnal {

/// Which tilt keys are held (arrow keys or WASD on a desktop without a motion sensor).
struct TiltKeys {
    bool left = false;
    bool right = false;
    bool up = false;
    bool down = false;
};

/// The tilt the held keys point to: x = right − left; y = up − down while a vertical key is held, else
/// the phone's resting −1 (held upright), so a side key slides the cats without lifting them.
Vec2 tiltTarget(TiltKeys keys);

/// Moves the tilt from `current` toward `target` over `seconds`: an exponential ease that covers 95 % of
/// the way in 0.3 s, whatever the frame rate.
Vec2 easeTilt(Vec2 current, Vec2 target, float seconds);

} // namespace purrnal
