#pragma once

#include "platform/art/MappedFile.h"
#include "platform/scene/Vector.h"

#include <cairo.h>

#include <cstddef>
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

/// One drawn picture as the catalogue keeps it: its pixels in the form a texture takes them (see
/// toStraightAlpha): ARGB32 as 0xAARRGGBB in native byte order, straight alpha, rows packed, colour bled
/// into the transparent pixels beside visible ones. Converted once, when the picture is drawn, so an upload
/// is a plain copy. Made only by the catalogue; immutable.
class Picture {
public:
    /// Takes `pixels`, the width × height straight-alpha pixels of the size in `info`, row after row.
    Picture(PictureInfo info, std::unique_ptr<uint32_t[]> pixels);
    /// Keeps `file` mapped and reads the pixels from it, as above, starting `offset` bytes in (a multiple of
    /// 4); the file must hold them all.
    Picture(PictureInfo info, MappedFile file, size_t offset);
    /// The picture of a finished Cairo drawing (ARGB32, premultiplied) of the size in `info`, converted.
    static std::unique_ptr<Picture> fromDrawing(PictureInfo info, cairo_surface_t* drawing);

    const PictureInfo& info() const { return m_info; }
    const std::string& name() const { return m_info.name; }
    int width() const { return m_info.width; }
    int height() const { return m_info.height; }
    /// Size in world units (pixels / 100).
    Vec2 worldSize() const { return m_info.worldSize; }
    /// First byte of the straight-alpha pixels, rows `stride()` bytes apart; valid while the picture lives.
    const uint8_t* data() const { return reinterpret_cast<const uint8_t*>(m_pixels); }
    /// Bytes from one row of pixels to the next: width × 4.
    int stride() const { return m_info.width * 4; }
    /// The pixel at (x, y) premultiplied, exactly as it was drawn, as 0xAARRGGBB; x and y must be inside
    /// the picture.
    uint32_t pixel(int x, int y) const;

private:
    PictureInfo m_info;
    std::unique_ptr<uint32_t[]> m_ownPixels; // pixels drawn in this run
    MappedFile m_file;                       // or those read from the disk cache
    const uint32_t* m_pixels = nullptr;
};

} // namespace purrnal
