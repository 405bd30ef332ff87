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
    indices.clear();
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
// blended over what lies below, tinted, and folded over itself. Its own rasteriser may pick the
// neighbouring texel where SDL's does not, so the pictures are alike on average, not texel for texel.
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
        double total = 0;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 200; ++x) {
                auto a = direct.rgb(x, y), b = kept.rgb(x, y);
                for (int i = 0; i < 3; ++i)
                    total += std::abs(a[i] - b[i]);
            }
        }
        EXPECT_LE(total / (200 * 200 * 3), 2.5) << c.name;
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
    backend.invalidate();
    EXPECT_TRUE(frame({0, 1, 0, 1}));
    EXPECT_FALSE(frame({0, 1, 0, 1}));
}

// A texture made again under a freed one's id holds other pixels: a frame naming the id is drawn anew.
TEST(RenderBackend, ATextureMadeAgainUnderTheSameIdIsDrawnAnew) {
    RenderRig rig;
    RenderBackend& backend = *rig.backend;
    uint8_t white[4] = {255, 255, 255, 255}, black[4] = {0, 0, 0, 255};
    auto frame = [&](TextureId texture) {
        backend.beginFrame();
        backend.fill({0, 0, 1, 1});
        backend.drawQuad(texture, {Vec2{10, 10}, {50, 10}, {50, 50}, {10, 50}}, {0, 0}, {1, 1}, {1, 1, 1, 1});
        return backend.endFrame();
    };
    TextureId first = backend.createTexture(white, 1, 1, 4);
    EXPECT_TRUE(frame(first));
    backend.destroyTexture(first);
    TextureId second = backend.createTexture(black, 1, 1, 4);
    ASSERT_EQ(second, first) << "the freed id is given again";
    EXPECT_TRUE(frame(second));
    EXPECT_EQ(rig.rgb(30, 30), (std::array<int, 3>{0, 0, 0}));
}

// Frames drawn only where they changed look exactly as the same frames drawn whole: meshes that move and
// wobble, a fading card, a scaled picture cut by a change, clipped drawing, and calls that come and go.
TEST(RenderBackend, AFrameDrawnInPartsLooksAsDrawnWhole) {
    RenderRig parts(320, 320), whole(320, 320);
    TextureId blob[2];
    int rig = 0;
    for (RenderRig* r : {&parts, &whole}) {
        addBlob(*r);
        auto pixels = r->pictures.pixels("blob");
        blob[rig++] = r->backend->createTexture(pixels->data, pixels->width, pixels->height, pixels->stride);
    }
    auto draw = [&](RenderBackend& backend, TextureId texture, int step) {
        float t = static_cast<float>(step);
        std::vector<DrawVertex> vertices;
        std::vector<int> indices;
        backend.beginFrame();
        backend.fill({0.3f, 0.5f, 0.2f, 1});
        // A scaled picture that the moving mesh crosses now and then.
        backend.drawQuad(texture, {Vec2{150, 20}, {277, 20}, {277, 147}, {150, 147}}, {0, 0}, {1, 1},
                         {1, 1, 1, 1});
        fan(60 + 7.3f * t, 80 + 0.4f * t, 40 + (step % 3 == 0 ? 3.f : 0.f), {1, 1, 1, 1}, false, vertices,
            indices);
        backend.drawMesh(1, texture, vertices, indices);
        fan(240, 240, 45, {1, 1, 1, 1}, step == 4, vertices, indices);
        backend.drawMesh(2, texture, vertices, indices);
        // A card that fades in, then goes.
        if (step < 6)
            backend.drawQuad(0, {Vec2{20, 200}, {140, 200}, {140, 260}, {20, 260}}, {0, 0}, {1, 1},
                             {1, 1, 1, 0.15f * t});
        backend.pushClip({100 + 5 * step, 150, 60, 60});
        backend.drawQuad(0, {Vec2{90, 140}, {200, 140}, {200, 220}, {90, 220}}, {0, 0}, {1, 1},
                         {0.8f, 0.2f, 0.4f, 0.7f});
        backend.popClip();
        return backend.endFrame();
    };
    for (int step = 0; step < 10; ++step) {
        whole.backend->invalidate();
        draw(*parts.backend, blob[0], step);
        draw(*whole.backend, blob[1], step);
        if (step > 0) {
            EXPECT_LT(parts.backend->lastDrawnArea(), 320 * 320) << "step " << step << " was drawn in part";
        }
        int differing = 0;
        for (int y = 0; y < 320; ++y) {
            for (int x = 0; x < 320; ++x)
                differing += parts.rgb(x, y) != whole.rgb(x, y);
        }
        EXPECT_EQ(differing, 0) << "step " << step;
    }
}

// A kept mesh is drawn again only when its shape changed by more than the slack: moved by whole or part
// pixels it is the same picture, moved elsewhere.
TEST(RenderBackend, AMeshThatOnlyMovedKeepsItsPicture) {
    struct Case {
        const char* name;
        float dx, dy, stretch;
        bool redrawn;
    } cases[] = {{"a third of a pixel", 0.3f, 0.2f, 0, false},
                 {"twelve and a half pixels", 12.5f, -3.4f, 0, false},
                 {"stretched by a fifth of a pixel", 0, 0, 0.2f, false},
                 {"stretched by two pixels", 0, 0, 2, true}};
    for (const Case& c : cases) {
        RenderRig rig;
        addBlob(rig);
        auto pixels = rig.pictures.pixels("blob");
        TextureId texture =
            rig.backend->createTexture(pixels->data, pixels->width, pixels->height, pixels->stride);
        std::vector<DrawVertex> vertices;
        std::vector<int> indices;
        auto frame = [&](float dx, float dy, float stretch) {
            fan(90 + dx, 90 + dy, 50 + stretch, {1, 1, 1, 1}, false, vertices, indices);
            rig.backend->beginFrame();
            rig.backend->fill({0, 0, 0, 1});
            rig.backend->drawMesh(3, texture, vertices, indices);
            rig.backend->endFrame();
        };
        frame(0, 0, 0);
        uint64_t before = rig.backend->meshRedrawCount();
        frame(c.dx, c.dy, c.stretch);
        EXPECT_EQ(rig.backend->meshRedrawCount() > before, c.redrawn) << c.name;
        // Wherever it stands, the picture is where the mesh is: the blob's bright middle under its centre.
        EXPECT_GT(rig.rgb(static_cast<int>(90 + c.dx), static_cast<int>(90 + c.dy))[0], 200) << c.name;
    }
}

// Rectangles the backend fills on the screen itself are SDL's to the bit: opaque and blended (the faintest
// and the nearly opaque included), at fractional corners and sizes, partly off the screen and clipped, over
// noise, so every channel value below is met.
TEST(RenderBackend, FillsOnTheScreenAreSdlsExactly) {
    RenderRig own(160, 120), sdl(160, 120);
    auto sdlBackend = std::make_unique<RenderBackend>(sdl.target->renderer());
    std::vector<uint32_t> noise(160 * 120);
    uint32_t state = 7;
    for (uint32_t& p : noise) {
        state = state * 1664525u + 1013904223u;
        p = state | 0xff000000u;
    }
    auto draw = [&](RenderBackend& backend) {
        TextureId under =
            backend.createTexture(reinterpret_cast<const uint8_t*>(noise.data()), 160, 120, 160 * 4);
        backend.beginFrame();
        backend.fill({0.2f, 0.4f, 0.6f, 1});
        backend.drawQuad(under, {Vec2{0, 0}, {160, 0}, {160, 120}, {0, 120}}, {0, 0}, {1, 1}, {1, 1, 1, 1});
        struct Box {
            float x, y, w, h;
            Color color;
        } boxes[] = {{10.6f, 5.2f, 40.7f, 30.9f, {0.9f, 0.1f, 0.5f, 0.5f}},
                     {-7.5f, 60.5f, 30.2f, 80.f, {0.1f, 0.8f, 0.3f, 1 / 255.f}},
                     {100.f, 90.f, 90.f, 50.f, {1, 1, 1, 254 / 255.f}},
                     {70.3f, 20.f, 0.4f, 20.f, {0.5f, 0.5f, 0.1f, 1}},
                     {30.f, 40.f, 100.f, 50.f, {0.3f, 0.2f, 0.9f, 0.3f}}};
        for (const Box& b : boxes)
            backend.drawQuad(0, {Vec2{b.x, b.y}, {b.x + b.w, b.y}, {b.x + b.w, b.y + b.h}, {b.x, b.y + b.h}},
                             {0, 0}, {1, 1}, b.color);
        backend.pushClip({50, 50, 60, 40});
        backend.fill({0.7f, 0.3f, 0.1f, 0.6f});
        backend.popClip();
        backend.endFrame();
    };
    draw(*own.backend);
    draw(*sdlBackend);
    int differing = 0;
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 160; ++x)
            differing += own.target->pixel(x, y) != sdl.target->pixel(x, y);
    }
    EXPECT_EQ(differing, 0);
}
