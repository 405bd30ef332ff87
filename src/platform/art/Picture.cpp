#include "platform/art/Picture.h"

#include <cassert>
#include <cstring>

namespace purrnal {

PictureInfo PictureInfo::make(std::string name, int width, int height) {
    return {std::move(name),
            width,
            height,
            {static_cast<float>(width) / 100.0f, static_cast<float>(height) / 100.0f}};
}

Picture::Picture(PictureInfo info, CairoSurfacePtr surface)
    : m_info(std::move(info)), m_surface(std::move(surface)) {
    assert(m_surface && cairo_image_surface_get_format(m_surface.get()) == CAIRO_FORMAT_ARGB32 &&
           "Picture: needs an ARGB32 image surface");
    assert(cairo_image_surface_get_width(m_surface.get()) == m_info.width &&
           cairo_image_surface_get_height(m_surface.get()) == m_info.height &&
           "Picture: the surface must have the size of its info");
    cairo_surface_flush(m_surface.get());
}

const uint8_t* Picture::data() const {
    return cairo_image_surface_get_data(m_surface.get());
}

int Picture::stride() const {
    return cairo_image_surface_get_stride(m_surface.get());
}

uint32_t Picture::pixel(int x, int y) const {
    assert(x >= 0 && y >= 0 && x < width() && y < height() && "Picture::pixel: outside the picture");
    uint32_t value;
    std::memcpy(&value, data() + static_cast<size_t>(y) * stride() + static_cast<size_t>(x) * 4, 4);
    return value;
}

} // namespace purrnal
