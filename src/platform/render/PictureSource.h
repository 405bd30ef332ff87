#pragma once

#include "platform/scene/Vector.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace purrnal {

/// The pixels of a named picture as the renderer reads them: in the textures' form (straight alpha, colour
/// bled into the edge: toStraightAlpha), uploaded as they are.
struct PicturePixels {
    const uint8_t* data = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
    /// The picture's size in world units (pixels / 100), the size of a sprite at scale 1.
    Vec2 worldSize;
};

/// Where the renderer finds pictures by name (the picture catalogue in the app, a few made-up pictures
/// in tests). A picture's pixels must stay valid and unchanged for the source's life: the renderer
/// uploads each name once.
class PictureSource {
public:
    virtual ~PictureSource() = default;
    /// The picture of that name, or nullopt when there is none (nothing is drawn then).
    virtual std::optional<PicturePixels> pixels(std::string_view name) = 0;
    /// A hint before a frame that will ask for all these pictures one by one: a source that can get them
    /// ready side by side does so now. By default it does nothing.
    virtual void prepare(const std::vector<std::string>& names) { (void)names; }
};

} // namespace purrnal
