#pragma once

#include <cstdint>

namespace purrnal {

/// Converts `width` × `height` premultiplied ARGB32 pixels (Cairo's image layout, rows `stride` bytes apart)
/// into the form every texture holds: straight alpha, 0xAARRGGBB in native byte order, rows packed into
/// `out`, which must have room for width × height pixels and may not overlap the source. SDL's software
/// renderer has no custom blend modes, so every renderer then blends the same way. A fully transparent
/// pixel beside a visible one takes the average colour of its visible neighbours (its alpha stays 0): a
/// filtering renderer then blends an edge toward the picture's own colour instead of toward black. Every
/// other transparent pixel is 0.
void toStraightAlpha(const uint8_t* premultiplied, int width, int height, int stride, uint32_t* out);

/// The premultiplied pixel that toStraightAlpha turned into `straight`, exactly (0 for any transparent one).
uint32_t premultipliedPixel(uint32_t straight);

} // namespace purrnal
