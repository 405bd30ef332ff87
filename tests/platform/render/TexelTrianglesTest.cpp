#include "platform/render/TexelTriangles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

using namespace purrnal;

namespace {

SDL_Vertex corner(float x, float y, float u, float v) {
    return {{x, y}, {255, 255, 255, 255}, {u, v}};
}

} // namespace

// A picture copied onto an upright box of whole pixels lands texel for texel: a 4 × 4 picture over
// 40 × 40 pixels is 10 × 10 blocks, and nothing outside the box is touched.
TEST(TexelTriangles, AnUprightBoxTakesItsTexelsInBlocks) {
    std::vector<uint32_t> texels(16), grid(48 * 48, 0);
    for (uint32_t i = 0; i < 16; ++i)
        texels[i] = 0xff000000u | i;
    SDL_Vertex box[4] = {corner(4, 4, 0, 0), corner(44, 4, 1, 0), corner(44, 44, 1, 1), corner(4, 44, 0, 1)};
    int indices[6] = {0, 1, 2, 0, 2, 3};
    copyTexelTriangles({texels.data(), 4, 4, 4}, {grid.data(), 48, 48, 48}, box, indices, 6);
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 48; ++x) {
            bool inside = x >= 4 && x < 44 && y >= 4 && y < 44;
            uint32_t want = inside ? 0xff000000u | static_cast<uint32_t>((y - 4) / 10 * 4 + (x - 4) / 10) : 0;
            ASSERT_EQ(grid[static_cast<size_t>(y * 48 + x)], want) << x << "," << y;
        }
    }
}

// A fan of triangles sharing edges covers the pixels whose centres lie inside its outline, every one of
// them: no seam between neighbours, nothing outside.
TEST(TexelTriangles, AFanLeavesNoSeams) {
    constexpr int rim = 16, size = 120;
    std::vector<uint32_t> texel{0xffffffffu}, grid(size * size, 0);
    std::vector<SDL_Vertex> fan{corner(60.3f, 58.7f, 0.5f, 0.5f)};
    std::vector<int> indices;
    for (int k = 0; k < rim; ++k) {
        float a = 2 * std::numbers::pi_v<float> * static_cast<float>(k) / rim;
        fan.push_back(corner(60.3f + 50.6f * std::cos(a), 58.7f + 47.2f * std::sin(a), 0.5f, 0.5f));
        indices.insert(indices.end(), {0, k + 1, k == rim - 1 ? 1 : k + 2});
    }
    copyTexelTriangles({texel.data(), 1, 1, 1}, {grid.data(), size, size, size}, fan.data(), indices.data(),
                       indices.size());
    // Corners drop their fraction, as the software renderer's do; a centre inside the outline by more
    // than a rounding's worth is covered, one outside it is not.
    auto side = [&](float px, float py, int k) {
        const SDL_FPoint& a = fan[static_cast<size_t>(k + 1)].position;
        const SDL_FPoint& b = fan[static_cast<size_t>(k == rim - 1 ? 1 : k + 2)].position;
        float ax = std::floor(a.x), ay = std::floor(a.y), bx = std::floor(b.x), by = std::floor(b.y);
        return ((bx - ax) * (py - ay) - (by - ay) * (px - ax)) / std::hypot(bx - ax, by - ay);
    };
    int holes = 0, spills = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float inside = INFINITY;
            for (int k = 0; k < rim; ++k)
                inside =
                    std::min(inside, side(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, k));
            bool covered = grid[static_cast<size_t>(y * size + x)] != 0;
            holes += inside > 0.01f && !covered;
            spills += inside < -0.01f && covered;
        }
    }
    EXPECT_EQ(holes, 0);
    EXPECT_EQ(spills, 0);
}

// Blending a picture over the screen gives source-over with straight alpha, the fade and tint applied
// to each texel first, within two levels of the exact result (the blender rounds by shifts, as SDL's
// does); clear texels leave the screen alone.
TEST(TexelTriangles, BlendingIsSourceOverWithinTwoLevels) {
    struct Case {
        const char* name;
        uint32_t texel, under;
        SDL_Color mod;
    } cases[] = {{"opaque", 0xff336699u, 0xffccaa88u, {255, 255, 255, 255}},
                 {"half clear", 0x80336699u, 0xffccaa88u, {255, 255, 255, 255}},
                 {"clear", 0x00336699u, 0xffccaa88u, {255, 255, 255, 255}},
                 {"faded", 0xff336699u, 0xffccaa88u, {255, 255, 255, 100}},
                 {"tinted and faded over a clear screen", 0xc0f0e0d0u, 0x00000000u, {128, 200, 255, 180}}};
    for (const Case& c : cases) {
        std::vector<uint32_t> texels(3 * 2, c.texel), grid(5 * 4, c.under);
        blendTexels({texels.data(), 3, 2, 3}, 1, 0, {grid.data(), 5, 4, 5}, {2, 1, 2, 2}, c.mod);
        double alpha = (c.texel >> 24) / 255.0 * c.mod.a / 255.0;
        auto channel = [](uint32_t p, int shift) { return static_cast<double>(p >> shift & 0xff); };
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 5; ++x) {
                uint32_t got = grid[static_cast<size_t>(y * 5 + x)];
                if (x < 2 || x > 3 || y < 1 || y > 2) {
                    EXPECT_EQ(got, c.under) << c.name << ": outside the area";
                    continue;
                }
                const double tint[3] = {c.mod.b / 255.0, c.mod.g / 255.0, c.mod.r / 255.0};
                for (int k = 0; k < 3; ++k) {
                    double want =
                        channel(c.texel, 8 * k) * tint[k] * alpha + channel(c.under, 8 * k) * (1 - alpha);
                    EXPECT_NEAR(channel(got, 8 * k), want, 2) << c.name << " channel " << k;
                }
                double wantAlpha = 255 * alpha + channel(c.under, 24) * (1 - alpha);
                EXPECT_NEAR(channel(got, 24), wantAlpha, 2) << c.name << " alpha";
            }
        }
    }
}
