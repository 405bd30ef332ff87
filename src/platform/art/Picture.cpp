/*
 * Keeps a picture's pixels as 32-bit straight-alpha values, owned either as a heap array or as a
 * mapped file. m_pixels points into whichever it is, so reading is the same for both. fromDrawing
 * turns a Cairo surface into the heap kind, and pixel converts one value back to premultiplied.
 */
#include "platform/art/Picture.h"

#include "platform/art/StraightAlpha.h"

#include <algorithm>
#include <cassert>

namespace purrnal {

// The last pair is the size in hundreds of pixels: 250 by 120 gives 2.5 by 1.2.
PictureInfo PictureInfo::make(std::string name, int width, int height) {
    return {std::move(name),
            width,
            height,
            {static_cast<float>(width) / 100.0f, static_cast<float>(height) / 100.0f}};
}

Picture::Picture(PictureInfo info, std::unique_ptr<uint32_t[]> pixels)
    : m_info(std::move(info)), m_ownPixels(std::move(pixels)), m_pixels(m_ownPixels.get()) {
    assert(m_pixels && "Picture: needs its pixels");
}

Picture::Picture(PictureInfo info, MappedFile file, size_t offset)
    : m_info(std::move(info)), m_file(std::move(file)) {
    // A mapping starts on a page boundary, so an offset divisible by 4 is enough to align the
    // uint32_t reads.
    assert(offset % 4 == 0 &&
           m_file.size() >=
               offset + static_cast<size_t>(m_info.width) * static_cast<size_t>(m_info.height) * 4 &&
           "Picture: the file must hold every pixel");
    m_pixels = reinterpret_cast<const uint32_t*>(m_file.data() + offset);
}

std::unique_ptr<Picture> Picture::fromDrawing(PictureInfo info, cairo_surface_t* drawing) {
    assert((cairo_surface_status(drawing) != CAIRO_STATUS_SUCCESS ||
            (cairo_image_surface_get_format(drawing) == CAIRO_FORMAT_ARGB32 &&
             cairo_image_surface_get_width(drawing) == info.width &&
             cairo_image_surface_get_height(drawing) == info.height)) &&
           "Picture::fromDrawing: needs an ARGB32 image surface of the picture's size");
    // Cairo must finish pending drawing before the bytes are read directly.
    cairo_surface_flush(drawing);
    // The array starts uninitialised, as the branches below fill it.
    auto pixels = std::make_unique_for_overwrite<uint32_t[]>(static_cast<size_t>(info.width) *
                                                             static_cast<size_t>(info.height));
    // A surface Cairo could not make (out of memory) has no pixels: the picture is then transparent.
    if (const uint8_t* data = cairo_image_surface_get_data(drawing))
        toStraightAlpha(data, info.width, info.height, cairo_image_surface_get_stride(drawing), pixels.get());
    else
        std::fill_n(pixels.get(), static_cast<size_t>(info.width) * static_cast<size_t>(info.height), 0u);
    return std::make_unique<Picture>(std::move(info), std::move(pixels));
}

uint32_t Picture::pixel(int x, int y) const {
    assert(x >= 0 && y >= 0 && x < width() && y < height() && "Picture::pixel: outside the picture");
    // Rows follow one another without padding: in a picture 10 wide, (3, 2) is element 23.
    return premultipliedPixel(
        m_pixels[static_cast<size_t>(y) * static_cast<size_t>(width()) + static_cast<size_t>(x)]);
}

} // namespace purrnal
