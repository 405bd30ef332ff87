#include "platform/render/Screenshot.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

namespace purrnal {

namespace {

// libpng reports errors by longjmp: everything it touches lives in plain C objects, so the jump skips
// no destructor. The message is kept for the caller.
struct PngErrors {
    char message[200] = "";
};

void onPngError(png_structp png, png_const_charp message) {
    auto* errors = static_cast<PngErrors*>(png_get_error_ptr(png));
    std::snprintf(errors->message, sizeof errors->message, "%s", message);
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

// Screens are large and written while the user waits: the fastest zlib level, and no row filter (on
// flat interface colours zlib alone packs tighter and faster than after the "sub" filter).
// `row` holds width × 3 bytes; it belongs to the caller, so the error jump leaves nothing behind.
bool encode(std::FILE* file, const uint32_t* pixels, int width, int height, int pitch, PngErrors& errors,
            uint8_t* row) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &errors, onPngError, onPngWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    // Rows go out as R, G, B bytes, unpacked here from the 32-bit pixels (cheaper than libpng's own
    // byte swapping and filler stripping).
    const auto* bytes = reinterpret_cast<const uint8_t*>(pixels);
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const uint32_t*>(bytes + static_cast<ptrdiff_t>(y) * pitch);
        for (int x = 0; x < width; ++x) {
            uint32_t p = line[x];
            row[3 * static_cast<size_t>(x)] = static_cast<uint8_t>(p >> 16);
            row[3 * static_cast<size_t>(x) + 1] = static_cast<uint8_t>(p >> 8);
            row[3 * static_cast<size_t>(x) + 2] = static_cast<uint8_t>(p);
        }
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool writePng(const std::string& path, const uint32_t* pixels, int width, int height, int pitch,
              std::string& error) {
    if (!pixels || width <= 0 || height <= 0) {
        error = "screenshot: nothing has been drawn";
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "screenshot: cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    PngErrors errors;
    std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
    bool written = encode(file, pixels, width, height, pitch, errors, row.data());
    bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        std::remove(path.c_str());
        error =
            "screenshot: cannot write " + path + ": " + (errors.message[0] ? errors.message : "write failed");
        return false;
    }
    return true;
}

} // namespace purrnal
