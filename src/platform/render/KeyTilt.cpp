/*
 * Turns held keys into a target tilt and eases the current tilt toward it.
 */
#include "platform/render/KeyTilt.h"

#include <cmath>

namespace purrnal {

namespace {

// e^(−0.3 / τ) = 0.05 gives τ ≈ 0.1 s.
constexpr float easeTime = 0.3f / 2.9957323f;

} // namespace

Vec2 tiltTarget(TiltKeys keys) {
    float x = static_cast<float>(keys.right) - static_cast<float>(keys.left);
    bool vertical = keys.up || keys.down;
    float y = vertical ? static_cast<float>(keys.up) - static_cast<float>(keys.down) : -1.f;
    return {x, y};
}

Vec2 easeTilt(Vec2 current, Vec2 target, float seconds) {
    if (seconds <= 0)
        return current;
    // Factors multiply across frames: two steps of 0.15 s keep as much as one of 0.3 s, 5 %.
    float keep = std::exp(-seconds / easeTime);
    return target + (current - target) * keep;
}

} // namespace purrnal
