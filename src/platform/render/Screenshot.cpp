#include "platform/render/Screenshot.h"

#include <cairo.h>

#include <cstddef>
#include <cstring>

namespace purrnal {

bool writePng(const std::string& path, const uint32_t* pixels, int width, int height, int pitch,
              std::string& error) {
    if (!pixels || width <= 0 || height <= 0) {
        error = "screenshot: nothing has been drawn";
        return false;
    }
    // RGB24 keeps the same 32-bit layout as ARGB8888 and ignores the alpha byte: a screen is opaque.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        std::memcpy(data + static_cast<ptrdiff_t>(y) * stride,
                    reinterpret_cast<const uint8_t*>(pixels) + static_cast<ptrdiff_t>(y) * pitch,
                    static_cast<size_t>(width) * 4);
    }
    cairo_surface_mark_dirty(surface);
    cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        error = "screenshot: cannot write " + path + ": " + cairo_status_to_string(status);
        return false;
    }
    return true;
}

} // namespace purrnal
