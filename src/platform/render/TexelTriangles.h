#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>

namespace purrnal {

/// A grid of 32-bit pixels that someone else owns; `pitch` counts pixels from one row to the next.
template <typename Pixel> struct PixelGrid {
    Pixel* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
};
using TexelGrid = PixelGrid<uint32_t>;
using TexelSource = PixelGrid<const uint32_t>;

/// Copies `source`'s texels into `target` through an indexed triangle list, unblended: each target pixel
/// whose centre lies inside a triangle (top-left rule, so triangles sharing an edge cover each pixel of
/// it once) takes the source texel under its interpolated texture coordinate (0..1, nearest texel).
/// Vertex positions are in target pixels; their colours are ignored. Every index must name a vertex.
/// What SDL's software geometry does for an unblended textured mesh, several times faster.
void copyTexelTriangles(const TexelSource& source, const TexelGrid& target, const SDL_Vertex* vertices,
                        const int* indices, size_t indexCount);

/// Blends the `area.w` × `area.h` texels of `source` starting at (`fromX`, `fromY`) over `target` at
/// (`area.x`, `area.y`), source over target with straight alpha, each texel's colour and alpha first
/// multiplied by `mod` (0..255): what SDL's software renderer does for an unscaled blended blit, several
/// times faster. The area must lie inside both grids.
void blendTexels(const TexelSource& source, int fromX, int fromY, const TexelGrid& target, SDL_Rect area,
                 SDL_Color mod);

/// Fills `area` of `target` with `color`: opaque, the pixels become it; otherwise it is blended over them
/// as SDL's software renderer blends a rectangle (each channel d · (255 − a) / 255 + c · a / 255, alpha
/// d · (255 − a) / 255 + a, both divisions truncated), several times faster. The area must lie inside the
/// grid.
void fillTexels(const TexelGrid& target, SDL_Rect area, SDL_Color color);

} // namespace purrnal
