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
};

} // namespace purrnal
