#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Vector.h"

namespace purrnal {

/// Sits on a Canvas root and says how tall the canvas is in canvas units; the width follows the
/// screen's aspect. The canvas origin is the screen centre, y up.
class CanvasScaler : public Cloneable<CanvasScaler> {
public:
    float unitsHigh = 1920;

    /// Canvas units per screen pixel for a screen of that size.
    float unitsPerPixel(Vec2 screenPixels) const {
        return screenPixels.y > 0 ? unitsHigh / screenPixels.y : 1;
    }
    /// The canvas point under a screen pixel (origin top left, y down, as screenshots and scripts count).
    Vec2 screenToCanvas(Vec2 pixel, Vec2 screenPixels) const {
        float k = unitsPerPixel(screenPixels);
        return {(pixel.x - screenPixels.x / 2) * k, (screenPixels.y / 2 - pixel.y) * k};
    }
    /// The screen pixel (origin top left, y down) of a canvas point.
    Vec2 canvasToScreen(Vec2 point, Vec2 screenPixels) const {
        float k = unitsPerPixel(screenPixels);
        return {point.x / k + screenPixels.x / 2, screenPixels.y / 2 - point.y / k};
    }
};

} // namespace purrnal
