#include "platform/art/StraightAlpha.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

using namespace purrnal;

namespace {

// The conversion as its contract states it, one pixel and one neighbourhood at a time.
std::vector<uint32_t> plainStraightAlpha(const std::vector<uint32_t>& premultiplied, int width, int height) {
    std::vector<uint32_t> out(premultiplied.size());
    for (size_t i = 0; i < out.size(); ++i) {
        uint32_t p = premultiplied[i], a = p >> 24;
        auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
        out[i] = a == 0 ? 0 : a << 24 | un(p >> 16 & 0xff) << 16 | un(p >> 8 & 0xff) << 8 | un(p & 0xff);
    }
    std::vector<uint32_t> bled = out;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (out[static_cast<size_t>(y * width + x)] >> 24 != 0)
                continue;
            uint32_t r = 0, g = 0, b = 0, n = 0;
            for (int ny = y - 1; ny <= y + 1; ++ny) {
                for (int nx = x - 1; nx <= x + 1; ++nx) {
                    if (nx < 0 || ny < 0 || nx >= width || ny >= height)
                        continue;
                    uint32_t q = out[static_cast<size_t>(ny * width + nx)];
                    if (q >> 24 != 0)
                        r += q >> 16 & 0xff, g += q >> 8 & 0xff, b += q & 0xff, ++n;
                }
            }
            if (n > 0)
                bled[static_cast<size_t>(y * width + x)] = (r / n) << 16 | (g / n) << 8 | (b / n);
        }
    }
    return bled;
}

// Scattered blobs of every alpha on a transparent ground, with visible pixels on the borders too.
std::vector<uint32_t> speckled(int width, int height, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (uint32_t& p : pixels) {
        if (random() % 4 != 0)
            continue;
        uint32_t a = random() % 3 == 0 ? 255 : random() % 256;
        uint32_t r = a ? random() % (a + 1) : 0, g = a ? random() % (a + 1) : 0,
                 b = a ? random() % (a + 1) : 0;
        p = a << 24 | r << 16 | g << 8 | b;
    }
    return pixels;
}

} // namespace

// Word boundaries of the visibility rows are where a fast bleed goes wrong: widths below, at and past 64,
// a single pixel, a single row and a single column, and rows padded beyond their pixels.
TEST(StraightAlpha, MatchesThePlainConversionAndBleedAtEveryShape) {
    struct Case {
        int width, height, stride;
    } cases[] = {{1, 1, 4},    {1, 9, 4},    {9, 1, 36},     {63, 5, 252},
                 {64, 6, 256}, {65, 7, 280}, {130, 40, 520}, {200, 3, 1024}};
    for (const Case& c : cases) {
        std::vector<uint32_t> premultiplied = speckled(c.width, c.height, static_cast<unsigned>(c.width));
        std::vector<uint8_t> rows(static_cast<size_t>(c.stride) * static_cast<size_t>(c.height), 0xab);
        for (int y = 0; y < c.height; ++y)
            std::memcpy(rows.data() + static_cast<size_t>(y * c.stride),
                        &premultiplied[static_cast<size_t>(y * c.width)], static_cast<size_t>(c.width) * 4);
        std::vector<uint32_t> out(premultiplied.size(), 0xdeadbeef);
        toStraightAlpha(rows.data(), c.width, c.height, c.stride, out.data());
        EXPECT_EQ(out, plainStraightAlpha(premultiplied, c.width, c.height)) << c.width << " × " << c.height;
    }
}

// Whatever premultiplied pixel Cairo drew is what a picture reports back, so the pictures' colour
// readers see the drawing unchanged.
TEST(StraightAlpha, EveryPremultipliedPixelComesBackExactly) {
    for (uint32_t a = 0; a < 256; ++a) {
        std::vector<uint32_t> row;
        for (uint32_t c = 0; c <= a; ++c)
            row.push_back(a << 24 | c << 16 | (a - c) << 8 | c / 2);
        std::vector<uint32_t> straight(row.size());
        toStraightAlpha(reinterpret_cast<const uint8_t*>(row.data()), static_cast<int>(row.size()), 1,
                        static_cast<int>(row.size() * 4), straight.data());
        for (size_t i = 0; i < row.size(); ++i)
            ASSERT_EQ(premultipliedPixel(straight[i]), row[i]) << "alpha " << a << ", colour " << i;
    }
}
