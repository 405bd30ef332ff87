#include "platform/render/TexelTriangles.h"

#include <algorithm>
#include <cmath>
#include <utility>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace purrnal {

namespace {

// Edges are tested in integers at pixel centres, so two triangles sharing an edge agree exactly on which
// pixels lie on which side. Vertex positions drop their fraction, as SDL's software geometry does, so
// the two draw the same pixels.
constexpr int64_t kSub = 2;

struct Point {
    int64_t x, y;
};

Point snap(SDL_FPoint p) {
    return {static_cast<int64_t>(std::floor(p.x)) * kSub, static_cast<int64_t>(std::floor(p.y)) * kSub};
}

int64_t floorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// One edge from a to b as a function of the pixel column along a row: e(x) = k + m·x, with the interior
// where e(x) + bias >= 0 (bias -1 off the top-left edges, so a pixel centre on an edge goes to one side).
struct Edge {
    Point a, b;
    int64_t bias;
    Edge(Point from, Point to) : a(from), b(to) {
        bool top = a.y == b.y && b.x > a.x, left = b.y < a.y;
        bias = top || left ? 0 : -1;
    }
    int64_t m() const { return -(b.y - a.y) * kSub; }
    int64_t k(int64_t centreY) const {
        return (b.x - a.x) * (centreY - a.y) - (b.y - a.y) * (kSub / 2 - a.x);
    }
};

void copyTriangle(const TexelSource& source, const TexelGrid& target, const SDL_Vertex* v0,
                  const SDL_Vertex* v1, const SDL_Vertex* v2) {
    Point p0 = snap(v0->position), p1 = snap(v1->position), p2 = snap(v2->position);
    int64_t area = (p1.x - p0.x) * (p2.y - p0.y) - (p1.y - p0.y) * (p2.x - p0.x);
    if (area == 0)
        return;
    if (area < 0) {
        std::swap(v1, v2), std::swap(p1, p2);
        area = -area;
    }
    // Edge i is opposite vertex (i + 2) % 3; its value over the area is that vertex's weight.
    Edge edges[3] = {{p0, p1}, {p1, p2}, {p2, p0}};
    // Texel coordinates are taken whole at the corners, as SDL's software geometry does, and
    // interpolated between them.
    const SDL_Vertex* opposite[3] = {v2, v0, v1};
    double texelU[3], texelV[3];
    for (int i = 0; i < 3; ++i) {
        texelU[i] = static_cast<int>(opposite[i]->tex_coord.x * static_cast<float>(source.width));
        texelV[i] = static_cast<int>(opposite[i]->tex_coord.y * static_cast<float>(source.height));
    }
    double du = 0, dv = 0;
    for (int i = 0; i < 3; ++i) {
        du += static_cast<double>(edges[i].m()) * texelU[i];
        dv += static_cast<double>(edges[i].m()) * texelV[i];
    }
    // Texel coordinates step along a row in 16.16 fixed point: whole texels are a shift away.
    constexpr double kOne = 65536;
    auto fixed = [](double texels) { return static_cast<int32_t>(std::clamp(texels * kOne, -2e9, 2e9)); };
    int32_t stepU = fixed(du / static_cast<double>(area)), stepV = fixed(dv / static_cast<double>(area));

    int64_t minY = std::min({p0.y, p1.y, p2.y}), maxY = std::max({p0.y, p1.y, p2.y});
    int firstRow = static_cast<int>(std::max<int64_t>(0, floorDiv(minY, kSub)));
    int lastRow = static_cast<int>(std::min<int64_t>(target.height - 1, floorDiv(maxY, kSub)));
    for (int y = firstRow; y <= lastRow; ++y) {
        int64_t centreY = y * kSub + kSub / 2;
        int64_t from = 0, to = target.width - 1;
        int64_t k[3];
        for (int i = 0; i < 3; ++i) {
            int64_t m = edges[i].m(), c = edges[i].k(centreY) + edges[i].bias;
            k[i] = c - edges[i].bias;
            if (m > 0)
                from = std::max(from, -floorDiv(c, m)); // ceil(-c / m)
            else if (m < 0)
                to = std::min(to, floorDiv(c, -m));
            else if (c < 0)
                from = to + 1;
        }
        if (from > to)
            continue;
        double u = 0, v = 0;
        for (int i = 0; i < 3; ++i) {
            double weight = static_cast<double>(k[i] + edges[i].m() * from) / static_cast<double>(area);
            u += weight * texelU[i];
            v += weight * texelV[i];
        }
        int32_t tu = fixed(u), tv = fixed(v);
        uint32_t* row = target.pixels + static_cast<ptrdiff_t>(y) * target.pitch;
        int count = static_cast<int>(to - from) + 1;
        // Along a row the coordinates move in a straight line: when both ends fall on the picture every
        // texel between does, and the loop needs no clamping.
        auto onPicture = [&](int32_t fu, int32_t fv) {
            return fu >= 0 && fv >= 0 && (fu >> 16) < source.width && (fv >> 16) < source.height;
        };
        int64_t lastU = tu + int64_t{stepU} * (count - 1), lastV = tv + int64_t{stepV} * (count - 1);
        if (onPicture(tu, tv) && lastU <= INT32_MAX && lastV <= INT32_MAX &&
            onPicture(static_cast<int32_t>(lastU), static_cast<int32_t>(lastV))) {
            for (int i = 0; i < count; ++i, tu += stepU, tv += stepV)
                row[from + i] = source.pixels[(tv >> 16) * source.pitch + (tu >> 16)];
            continue;
        }
        for (int i = 0; i < count; ++i, tu += stepU, tv += stepV) {
            int tx = std::clamp(tu >> 16, 0, source.width - 1);
            int ty = std::clamp(tv >> 16, 0, source.height - 1);
            row[from + i] = source.pixels[static_cast<ptrdiff_t>(ty) * source.pitch + tx];
        }
    }
}

} // namespace

void copyTexelTriangles(const TexelSource& source, const TexelGrid& target, const SDL_Vertex* vertices,
                        const int* indices, size_t indexCount) {
    if (!source.pixels || source.width <= 0 || source.height <= 0 || !target.pixels)
        return;
    for (size_t t = 0; t + 2 < indexCount; t += 3)
        copyTriangle(source, target, &vertices[indices[t]], &vertices[indices[t + 1]],
                     &vertices[indices[t + 2]]);
}

namespace {

// One texel over one pixel: colour and alpha weighted by the texel's alpha out of 256, so that an opaque
// texel replaces the pixel and a clear one leaves it exactly; `fade` (0 … 255) scales the alpha first.
inline uint32_t weight(uint32_t alpha, uint32_t fade) {
    uint32_t a = alpha * fade + 128; // alpha · fade / 255, rounded
    a = (a + (a >> 8)) >> 8;
    return a + (a >> 7); // 0 … 256
}

inline uint32_t over(uint32_t s, uint32_t d, uint32_t fade) {
    uint32_t a = weight(s >> 24, fade), keep = 256 - a;
    uint32_t r = ((s >> 16 & 0xff) * a + (d >> 16 & 0xff) * keep) >> 8;
    uint32_t g = ((s >> 8 & 0xff) * a + (d >> 8 & 0xff) * keep) >> 8;
    uint32_t b = ((s & 0xff) * a + (d & 0xff) * keep) >> 8;
    uint32_t alpha = (255 * a + (d >> 24) * keep) >> 8;
    return alpha << 24 | r << 16 | g << 8 | b;
}

#ifdef __SSE2__
// Four texels over four pixels, as `over` does each: 16-bit lanes hold every product exactly.
inline __m128i over4(__m128i s, __m128i d, __m128i fade) {
    const __m128i zero = _mm_setzero_si128();
    __m128i a = _mm_srli_epi32(s, 24);
    a = _mm_add_epi32(_mm_mullo_epi16(a, fade), _mm_set1_epi32(128));
    a = _mm_srli_epi32(_mm_add_epi32(a, _mm_srli_epi32(a, 8)), 8);
    a = _mm_add_epi32(a, _mm_srli_epi32(a, 7));
    __m128i pair = _mm_or_si128(a, _mm_slli_epi32(a, 16));
    __m128i aLow = _mm_unpacklo_epi32(pair, pair), aHigh = _mm_unpackhi_epi32(pair, pair);
    const __m128i whole = _mm_set1_epi16(256);
    // The texel's own alpha byte becomes 255: the result's alpha is then a + d·(256 − a) / 256.
    s = _mm_or_si128(s, _mm_set1_epi32(static_cast<int>(0xff000000u)));
    auto half = [&](__m128i sh, __m128i dh, __m128i ah) {
        __m128i mixed = _mm_add_epi16(_mm_mullo_epi16(sh, ah), _mm_mullo_epi16(dh, _mm_sub_epi16(whole, ah)));
        return _mm_srli_epi16(mixed, 8);
    };
    __m128i low = half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), aLow);
    __m128i high = half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), aHigh);
    return _mm_packus_epi16(low, high);
}
#endif

} // namespace

void blendTexels(const TexelSource& source, int fromX, int fromY, const TexelGrid& target, SDL_Rect area,
                 SDL_Color mod) {
    const bool tinted = mod.r != 255 || mod.g != 255 || mod.b != 255;
    const uint32_t fade = mod.a;
    for (int y = 0; y < area.h; ++y) {
        const uint32_t* from = source.pixels + static_cast<ptrdiff_t>(fromY + y) * source.pitch + fromX;
        uint32_t* to = target.pixels + static_cast<ptrdiff_t>(area.y + y) * target.pitch + area.x;
        int x = 0;
        if (tinted) {
            for (; x < area.w; ++x) {
                uint32_t s = from[x];
                uint32_t r = (s >> 16 & 0xff) * mod.r / 255, g = (s >> 8 & 0xff) * mod.g / 255,
                         b = (s & 0xff) * mod.b / 255;
                to[x] = over((s & 0xff000000u) | r << 16 | g << 8 | b, to[x], fade);
            }
            continue;
        }
#ifdef __SSE2__
        const __m128i fades = _mm_set1_epi32(static_cast<int>(fade));
        for (; x + 4 <= area.w; x += 4) {
            __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
            __m128i* at = reinterpret_cast<__m128i*>(to + x);
            _mm_storeu_si128(at, over4(s, _mm_loadu_si128(at), fades));
        }
#endif
        for (; x < area.w; ++x)
            to[x] = over(from[x], to[x], fade);
    }
}

namespace {

// x / 255 rounded down, exact for 0 ≤ x ≤ 255 · 255 (and inside 16-bit lanes).
inline uint32_t div255(uint32_t x) {
    return (x + 1 + (x >> 8)) >> 8;
}

#ifdef __SSE2__
inline __m128i div255x8(__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}
#endif

} // namespace

void fillTexels(const TexelGrid& target, SDL_Rect area, SDL_Color color) {
    const uint32_t a = color.a;
    if (a == 0)
        return;
    if (a == 255) {
        uint32_t pixel = 0xff000000u | uint32_t{color.r} << 16 | uint32_t{color.g} << 8 | color.b;
        for (int y = 0; y < area.h; ++y)
            std::fill_n(target.pixels + static_cast<ptrdiff_t>(area.y + y) * target.pitch + area.x, area.w, pixel);
        return;
    }
    const uint32_t keep = 255 - a;
    // The colour's share, the same for every pixel: c · a / 255 in each channel, a in alpha.
    const uint32_t r = color.r * a / 255, g = color.g * a / 255, b = color.b * a / 255;
    auto blend = [&](uint32_t d) {
        return (div255((d >> 24) * keep) + a) << 24 | (div255((d >> 16 & 0xff) * keep) + r) << 16 |
               (div255((d >> 8 & 0xff) * keep) + g) << 8 | (div255((d & 0xff) * keep) + b);
    };
#ifdef __SSE2__
    // Lanes in memory order B, G, R, A for two pixels a half.
    const __m128i zero = _mm_setzero_si128();
    const __m128i keeps = _mm_set1_epi16(static_cast<short>(keep));
    const __m128i share = _mm_setr_epi16(static_cast<short>(b), static_cast<short>(g), static_cast<short>(r),
                                         static_cast<short>(a), static_cast<short>(b), static_cast<short>(g),
                                         static_cast<short>(r), static_cast<short>(a));
    auto half = [&](__m128i d) { return _mm_add_epi16(div255x8(_mm_mullo_epi16(d, keeps)), share); };
#endif
    for (int y = 0; y < area.h; ++y) {
        uint32_t* row = target.pixels + static_cast<ptrdiff_t>(area.y + y) * target.pitch + area.x;
        int x = 0;
#ifdef __SSE2__
        for (; x + 4 <= area.w; x += 4) {
            __m128i* at = reinterpret_cast<__m128i*>(row + x);
            __m128i d = _mm_loadu_si128(at);
            __m128i low = half(_mm_unpacklo_epi8(d, zero)), high = half(_mm_unpackhi_epi8(d, zero));
            _mm_storeu_si128(at, _mm_packus_epi16(low, high));
        }
#endif
        for (; x < area.w; ++x)
            row[x] = blend(row[x]);
    }
}

} // namespace purrnal
