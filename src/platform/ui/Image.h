#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Vector.h"

#include <string>

namespace purrnal {

/// A picture of the catalogue (or a plain colour when `picture` is empty) filling its node's UiRect.
/// A disabled image is not drawn and takes no pointer hits.
class Image : public Cloneable<Image> {
public:
    std::string picture;
    Color color;
    bool enabled = true;
    /// Whether the pointer can hit it (it then blocks what lies beneath).
    bool pointerTarget = true;
    /// Corner radius in canvas units for plain-colour images (rounded panels).
    float cornerRadius = 0;
    /// Keep the picture's aspect inside the box instead of stretching it.
    bool preserveAspect = false;
    /// Nine-slice: the picture's rim, in its own pixels, that keeps its shape at any box size. The corners
    /// are drawn at `sliceScale` canvas units a pixel, the edges and the middle repeat whole tiles at
    /// that scale (stretched a little to fit), so rounded corners and a row of prints stay as drawn.
    /// All zero: the picture is stretched over the box.
    struct Slice {
        float left = 0, top = 0, right = 0, bottom = 0;
        float scale = 1;
        bool any() const { return left > 0 || top > 0 || right > 0 || bottom > 0; }
    };
    Slice slice;
};

} // namespace purrnal
