#include "platform/art/StraightAlpha.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <vector>

namespace purrnal {

namespace {

// 2^32 / a rounded up, for a = 1 … 255: (n * it) >> 32 is n / a exactly for every n below 2^16, which
// turns the three divisions of a half transparent pixel into multiplications.
constexpr std::array<uint64_t, 256> kReciprocals = [] {
    std::array<uint64_t, 256> r{};
    for (uint64_t a = 1; a < 256; ++a)
        r[a] = ((uint64_t{1} << 32) + a - 1) / a;
    return r;
}();

uint32_t unpremultiply(uint32_t p) {
    uint32_t a = p >> 24;
    uint64_t reciprocal = kReciprocals[a];
    auto un = [a, reciprocal](uint32_t c) {
        return std::min<uint32_t>(255, static_cast<uint32_t>(((c * 255 + a / 2) * reciprocal) >> 32));
    };
    return a << 24 | un(p >> 16 & 0xff) << 16 | un(p >> 8 & 0xff) << 8 | un(p & 0xff);
}

} // namespace

void toStraightAlpha(const uint8_t* premultiplied, int width, int height, int stride, uint32_t* out) {
    if (width <= 0 || height <= 0)
        return;
    const size_t w = static_cast<size_t>(width), h = static_cast<size_t>(height);
    // One bit a pixel, "visible here": the bleed below then finds the few transparent pixels beside a
    // visible one with a handful of word operations a row instead of looking around every pixel.
    const size_t words = (w + 63) / 64;
    std::vector<uint64_t> visible(words * h);
    for (size_t y = 0; y < h; ++y) {
        const uint8_t* row = premultiplied + static_cast<ptrdiff_t>(y) * stride;
        uint32_t* dst = out + y * w;
        uint64_t* bits = visible.data() + y * words;
        auto put = [dst, bits](size_t x, uint32_t p) {
            uint32_t a = p >> 24;
            if (a != 0)
                bits[x / 64] |= uint64_t{1} << (x % 64);
            dst[x] = a == 0 ? 0 : a == 255 ? p : unpremultiply(p);
        };
        size_t x = 0;
        // Eight pixels at a time where they are all clear or all opaque, as most of a cut-out picture is.
        for (; x + 8 <= w; x += 8) {
            uint32_t p[8];
            std::memcpy(p, row + 4 * x, sizeof p);
            uint32_t all = ~0u, any = 0;
            for (uint32_t q : p)
                all &= q, any |= q;
            if (any >> 24 == 0) {
                std::fill_n(dst + x, 8, 0u);
            } else if (all >> 24 == 255) {
                std::memcpy(dst + x, p, sizeof p);
                bits[x / 64] |= uint64_t{0xff} << (x % 64);
            } else {
                for (size_t k = 0; k < 8; ++k)
                    put(x + k, p[k]);
            }
        }
        for (; x < w; ++x) {
            uint32_t p;
            std::memcpy(&p, row + 4 * x, 4);
            put(x, p);
        }
    }
    auto isVisible = [&](size_t x, size_t y) { return visible[y * words + x / 64] >> (x % 64) & 1; };
    const uint64_t lastWordMask = w % 64 == 0 ? ~uint64_t{0} : (uint64_t{1} << (w % 64)) - 1;
    std::vector<uint64_t> near(words + 2); // padded by an empty word on each side
    for (size_t y = 0; y < h; ++y) {
        const uint64_t* here = visible.data() + y * words;
        const uint64_t* above = y > 0 ? here - words : nullptr;
        const uint64_t* below = y + 1 < h ? here + words : nullptr;
        for (size_t i = 0; i < words; ++i)
            near[i + 1] = here[i] | (above ? above[i] : 0) | (below ? below[i] : 0);
        for (size_t i = 0; i < words; ++i) {
            uint64_t n = near[i + 1];
            uint64_t spread = n | n << 1 | near[i] >> 63 | n >> 1 | near[i + 2] << 63;
            uint64_t candidates = spread & ~here[i] & (i + 1 == words ? lastWordMask : ~uint64_t{0});
            for (; candidates; candidates &= candidates - 1) {
                size_t x = i * 64 + static_cast<size_t>(std::countr_zero(candidates));
                uint32_t r = 0, g = 0, b = 0, count = 0;
                for (size_t ny = y > 0 ? y - 1 : 0; ny <= std::min(y + 1, h - 1); ++ny) {
                    for (size_t nx = x > 0 ? x - 1 : 0; nx <= std::min(x + 1, w - 1); ++nx) {
                        if (!isVisible(nx, ny))
                            continue;
                        uint32_t q = out[ny * w + nx];
                        r += q >> 16 & 0xff, g += q >> 8 & 0xff, b += q & 0xff, ++count;
                    }
                }
                out[y * w + x] = (r / count) << 16 | (g / count) << 8 | (b / count);
            }
        }
    }
}

uint32_t premultipliedPixel(uint32_t straight) {
    uint32_t a = straight >> 24;
    if (a == 0 || a == 255)
        return a == 0 ? 0 : straight;
    auto pre = [a](uint32_t c) { return (c * a + 127) / 255; };
    return a << 24 | pre(straight >> 16 & 0xff) << 16 | pre(straight >> 8 & 0xff) << 8 | pre(straight & 0xff);
}

} // namespace purrnal
