#include "platform/render/Screenshot.h"

#include "support/TempFolder.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace purrnal {
namespace {

// Pixels that do not repeat (so zlib cannot pack a strip into a few back references), with a pitch wider
// than the row and an alpha byte that must be dropped.
std::vector<uint32_t> noisyPixels(int height, int pitch) {
    std::vector<uint32_t> pixels(static_cast<size_t>(pitch) * height);
    uint32_t state = 12345;
    for (uint32_t& p : pixels) {
        state = state * 1664525u + 1013904223u;
        p = state;
    }
    return pixels;
}

// What libpng (through Cairo, which checks every chunk's CRC and the stream's checksum) reads back.
void expectReadsBack(const std::string& path, const std::vector<uint32_t>& pixels, int width, int height,
                     int pitch) {
    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS) << path;
    ASSERT_EQ(cairo_image_surface_get_width(png), width);
    ASSERT_EQ(cairo_image_surface_get_height(png), height);
    const auto* data = cairo_image_surface_get_data(png);
    int stride = cairo_image_surface_get_stride(png);
    int wrong = 0;
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x)
            wrong += row[x] != (pixels[static_cast<size_t>(y) * pitch + x] | 0xff000000u);
    }
    EXPECT_EQ(wrong, 0) << path;
    cairo_surface_destroy(png);
}

// Screens are compressed in strips of rows side by side: sizes of one row, of exactly one strip, of a
// strip and one row and of a tall phone screen all read back pixel for pixel.
TEST(Screenshot, WritesPngsThatReadBackExactly) {
    TempFolder folder("shot");
    struct Case {
        int width, height;
    };
    for (Case c : {Case{1, 1}, Case{7, 128}, Case{33, 129}, Case{540, 960}}) {
        int pitch = c.width + 3;
        std::vector<uint32_t> pixels = noisyPixels(c.height, pitch);
        std::string path = folder.file(std::to_string(c.width) + "x" + std::to_string(c.height) + ".png");
        std::string error;
        ASSERT_TRUE(writePng(path, pixels.data(), c.width, c.height, pitch * 4, error)) << error;
        expectReadsBack(path, pixels, c.width, c.height, pitch);
    }
}

TEST(Screenshot, ReportsAFolderItCannotWriteAndLeavesNoFile) {
    TempFolder folder("shot");
    std::vector<uint32_t> pixels(16, 0xff336699u);
    std::string error;
    std::string path = folder.file("missing/shot.png");
    EXPECT_FALSE(writePng(path, pixels.data(), 4, 4, 16, error));
    EXPECT_NE(error.find("cannot write " + path), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(writePng(folder.file("empty.png"), nullptr, 0, 0, 0, error));
    EXPECT_EQ(error, "screenshot: nothing has been drawn");
}

} // namespace
} // namespace purrnal
