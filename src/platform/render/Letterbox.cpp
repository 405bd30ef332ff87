/*
 * Fits a logical screen into an output area and maps output points back through the same scale and
 * origin.
 */
#include "platform/render/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace purrnal {

Letterbox fitLetterbox(Vec2 output, Vec2 logical) {
    Letterbox box;
    // The tighter side decides: 1080 × 1920 in 1920 × 1080 gives scale 0.5625, size 607 × 1080 and
    // origin (656, 0).
    box.scale = std::min(output.x / logical.x, output.y / logical.y);
    box.size = {std::floor(logical.x * box.scale), std::floor(logical.y * box.scale)};
    box.origin = {std::floor((output.x - box.size.x) / 2), std::floor((output.y - box.size.y) / 2)};
    return box;
}

Vec2 Letterbox::toLogical(Vec2 output, Vec2 logical) const {
    Vec2 p = (output - origin) * (1 / scale);
    return {std::clamp(p.x, 0.f, logical.x), std::clamp(p.y, 0.f, logical.y)};
}

} // namespace purrnal
