#pragma once

#include "platform/scene/Vector.h"

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>

namespace purrnal {

/// Frees a Cairo surface when its owner goes.
struct CairoSurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using CairoSurfacePtr = std::unique_ptr<cairo_surface_t, CairoSurfaceDeleter>;

/// What the catalogue knows of a picture without drawing it: its name and size. The world size is the
/// pixel size / 100 computed in float, so a 448 px wide picture is exactly 4.48f wide, as the body
/// templates and album scales compare it.
struct PictureInfo {
    std::string name;
    int width = 0;
    int height = 0;
    Vec2 worldSize;

    /// The info of a `width` × `height` pixel picture named `name`.
    static PictureInfo make(std::string name, int width, int height);
};

/// One drawn picture: its pixels as a Cairo image surface (ARGB32, premultiplied alpha, native byte order)
/// that the picture owns for its whole life. Made only by the catalogue; immutable once drawn.
class Picture {
public:
    /// Takes ownership of `surface`, an image surface of the size in `info` that is finished drawing.
    Picture(PictureInfo info, CairoSurfacePtr surface);

    const PictureInfo& info() const { return m_info; }
    const std::string& name() const { return m_info.name; }
    int width() const { return m_info.width; }
    int height() const { return m_info.height; }
    /// Size in world units (pixels / 100).
    Vec2 worldSize() const { return m_info.worldSize; }
    /// The surface; owned by the picture, valid while the picture lives.
    cairo_surface_t* surface() const { return m_surface.get(); }
    /// First byte of the pixels, rows `stride()` bytes apart; valid while the picture lives.
    const uint8_t* data() const;
    /// Bytes from one row of pixels to the next.
    int stride() const;
    /// The premultiplied pixel at (x, y) as 0xAARRGGBB; x and y must be inside the picture.
    uint32_t pixel(int x, int y) const;

private:
    PictureInfo m_info;
    CairoSurfacePtr m_surface;
};

} // namespace purrnal
