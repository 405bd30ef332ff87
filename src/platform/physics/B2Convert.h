#pragma once

#include "platform/scene/Vector.h"

#include <box2d/box2d.h>

#include <numbers>

namespace purrnal {

// Conversions between the scene's vectors and degrees and Box2D's vectors and radians.
inline b2Vec2 toB2(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 fromB2(b2Vec2 v) {
    return {v.x, v.y};
}
inline float toRadians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180.f;
}
inline float toDegrees(float radians) {
    return radians * 180.f / std::numbers::pi_v<float>;
}

} // namespace purrnal
