#include "RenderFixture.h"

#include <cmath>
#include <numbers>

using namespace purrnal;
using purrnal::test::RenderRig;

namespace {

// A picture with soft, half transparent edges and a gradient, so any texel mix-up shows.
void addBlob(RenderRig& rig) {
    rig.pictures.add("blob", 64, 64, [](cairo_t* cr) {
        cairo_pattern_t* g = cairo_pattern_create_radial(32, 32, 4, 32, 32, 32);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.8, 0.2, 1);
        cairo_pattern_add_color_stop_rgba(g, 0.7, 0.2, 0.4, 0.9, 0.8);
        cairo_pattern_add_color_stop_rgba(g, 1, 0.2, 0.4, 0.9, 0);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
    });
}

// A fan of `rim` triangles around (cx, cy); `fold` pushes one rim vertex across its neighbour.
void fan(float cx, float cy, float radius, Color colour, bool fold, std::vector<DrawVertex>& vertices,
         std::vector<int>& indices) {
    constexpr int rim = 12;
    vertices = {{{cx, cy}, {0.5f, 0.5f}, colour}};
    for (int k = 0; k < rim; ++k) {
        float a = 2 * std::numbers::pi_v<float> * float(k) / rim;
        if (fold && k == 3)
            a += 2.5f * std::numbers::pi_v<float> / rim;
        vertices.push_back({{cx + radius * std::cos(a), cy + radius * std::sin(a)},
                            {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)},
                            colour});
        indices.insert(indices.end(), {k + 1, 0, k == rim - 1 ? 1 : k + 2});
    }
}

} // namespace

// A mesh kept as a picture of its own must look as its triangles drawn straight onto the screen do,
// blended over what lies below, tinted, and folded over itself.
TEST(RenderBackend, MeshesLookLikeTheirTrianglesDrawnDirectly) {
    struct Case {
        const char* name;
        Color colour;
        bool fold;
    } cases[] = {{"plain", {1, 1, 1, 1}, false},
                 {"tinted, half faded", {1, 0.6f, 0.6f, 0.5f}, false},
                 {"folded", {1, 1, 1, 1}, true}};
    for (const Case& c : cases) {
        RenderRig direct, kept;
        addBlob(direct), addBlob(kept);
        std::vector<DrawVertex> vertices;
        std::vector<int> indices;
        fan(100.3f, 90.6f, 70, c.colour, c.fold, vertices, indices);
        for (RenderRig* rig : {&direct, &kept}) {
            auto pixels = rig->pictures.pixels("blob");
            TextureId texture =
                rig->backend->createStraightTexture(pixels->data, pixels->width, pixels->height, pixels->stride);
            rig->backend->beginFrame();
            rig->backend->fill({0.3f, 0.5f, 0.2f, 1});
            rig->backend->drawQuad(0, {Vec2{40, 40}, {160, 40}, {160, 160}, {40, 160}}, {0, 0}, {1, 1},
                                   {0.9f, 0.1f, 0.1f, 1});
            if (rig == &direct)
                rig->backend->drawTriangles(texture, vertices, indices);
            else
                rig->backend->drawMesh(7, texture, vertices, indices);
            rig->backend->endFrame();
        }
        int worst = 0;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 200; ++x) {
                auto a = direct.rgb(x, y), b = kept.rgb(x, y);
                for (int i = 0; i < 3; ++i)
                    worst = std::max(worst, std::abs(a[i] - b[i]));
            }
        }
        EXPECT_LE(worst, 2) << c.name;
    }
}

// A frame like the last one drawn is not drawn again; a change, a new texture or a redraw request is.
TEST(RenderBackend, AnUnchangedFrameIsNotDrawnAgain) {
    RenderRig rig;
    RenderBackend& backend = *rig.backend;
    auto frame = [&](Color colour) {
        backend.beginFrame();
        backend.fill({0, 0, 0, 1});
        backend.drawQuad(0, {Vec2{10, 10}, {50, 10}, {50, 50}, {10, 50}}, {0, 0}, {1, 1}, colour);
        return backend.endFrame();
    };
    SDL_Renderer* r = rig.target->renderer();
    auto scribble = [&] {
        SDL_SetRenderDrawColor(r, 0, 0, 255, 255);
        SDL_Rect dot{20, 20, 4, 4};
        SDL_RenderFillRect(r, &dot);
        SDL_RenderFlush(r);
    };
    EXPECT_TRUE(frame({1, 0, 0, 1}));
    scribble();
    EXPECT_FALSE(frame({1, 0, 0, 1}));
    EXPECT_EQ(rig.rgb(21, 21), (std::array<int, 3>{0, 0, 255})) << "the unchanged frame drew nothing";
    EXPECT_TRUE(frame({0, 1, 0, 1}));
    EXPECT_EQ(rig.rgb(21, 21), (std::array<int, 3>{0, 255, 0}));
    uint8_t white[4] = {255, 255, 255, 255};
    backend.destroyTexture(backend.createTexture(white, 1, 1, 4));
    EXPECT_TRUE(frame({0, 1, 0, 1})) << "textures changed";
    backend.invalidate();
    EXPECT_TRUE(frame({0, 1, 0, 1}));
    EXPECT_FALSE(frame({0, 1, 0, 1}));
}
