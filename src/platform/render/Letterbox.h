#pragma once

#include "platform/scene/Vector.h"

namespace purrnal {

/// Where a logical screen lands in a window's output: scaled uniformly to fit, centred, with bars on
/// the two sides that are too long (as SDL_RenderSetLogicalSize draws it).
struct Letterbox {
    /// Output pixels per logical pixel.
    float scale = 1;
    /// Top left of the drawn area in output pixels.
    Vec2 origin;
    /// Size of the drawn area in output pixels.
    Vec2 size;

    /// The logical pixel under an output pixel (outside the drawn area it is clamped to the edge).
    Vec2 toLogical(Vec2 output, Vec2 logical) const;
};

/// Fits `logical` into `output`; both sizes must be positive.
Letterbox fitLetterbox(Vec2 output, Vec2 logical);

} // namespace purrnal
