// What drawing costs on top of bare SDL: a frame of forty cats and twenty labels through the scene
// renderer against the same triangles and textures drawn with SDL calls alone; a picture upload and a
// screenshot. (The diary's own first frame and home frame are in HomeBench.)
// All on SDL's software renderer offscreen (no display needed), at 1080 × 1920.

#include "TempFolder.h"
#include "art/DiaryPictures.h"
#include "platform/art/PictureCatalogue.h"
#include "platform/render/Camera.h"
#include "platform/render/CataloguePictures.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "scenes/GalleryScene.h"

#include <benchmark/benchmark.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

namespace purrnal {
namespace {

constexpr int screenW = 1080, screenH = 1920;
constexpr int catCount = 40, labelCount = 20, rim = 16;

const char* labelTexts[] = {"来看我吗", "今天怎样", "你好呀", "我是好喵", "滚来滚去", "有我在呢", "陪陪你",
                            "你真可爱", "有你真好", "我好圆", "摸摸我吧", "等很久了", "还不摸我", "喵喵喵",
                            "我会消失", "我可爱吗", "这样啊", "嗯呐",     "好呀",     "欢迎"};

std::string catPicture(int i) {
    return i < 29 ? "po-" + std::to_string(i) : "ne-" + std::to_string(i - 29);
}

Vec2 catPlace(int i) {
    return {-4.2f + static_cast<float>(i % 8) * 1.2f, -8.f + static_cast<float>(i / 8) * 3.2f};
}

// Forty fan cats in the World and twenty labels on the canvas.
void buildCats(Scene& scene) {
    Node& world = scene.createRoot("World", Space::World);
    auto& camera = world.addChild("Main Camera").add<Camera>();
    camera.orthographicSize = 9.6f;
    for (int i = 0; i < catCount; ++i) {
        Node& cat = world.addChild("cat");
        Vec2 at = catPlace(i);
        cat.setLocalPosition({at.x, at.y, 0});
        cat.setScale(0.3f);
        auto& mesh = cat.add<MeshRenderer>();
        mesh.picture = catPicture(i);
        mesh.vertices.push_back({});
        mesh.uvs.push_back({0.5f, 0.5f});
        for (int k = 1; k <= rim; ++k) {
            float a =
                std::numbers::pi_v<float> / 2 + static_cast<float>(k) * 2 * std::numbers::pi_v<float> / rim;
            mesh.vertices.push_back({2.24f * std::cos(a), 2.1f * std::sin(a), 0});
            mesh.uvs.push_back({0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
            mesh.triangles.insert(mesh.triangles.end(), {k, 0, k == rim ? 1 : k + 1});
        }
    }
    Node& canvas = scene.createRoot("Canvas", Space::Canvas);
    canvas.add<CanvasScaler>().unitsHigh = screenH;
    for (int i = 0; i < labelCount; ++i) {
        Node& label = canvas.addChild("Label");
        label.setLocalPosition(
            {-270.f + static_cast<float>(i % 2) * 540.f, 900.f - static_cast<float>(i / 2) * 180.f, 0});
        label.add<UiRect>(Vec2{400, 80});
        label.add<Text>(labelTexts[i]).setFontSize(44);
    }
}

struct Rig {
    std::unique_ptr<OffscreenTarget> target;
    std::unique_ptr<RenderBackend> backend;
    Rig() {
        std::string error;
        target = OffscreenTarget::create(screenW, screenH, error);
        backend = std::make_unique<RenderBackend>(target->renderer(), target->surface());
    }
};

// Forty cats and their labels with the real renderer, offscreen, after their first frame.
struct CatsFrame {
    PictureCatalogue catalogue;
    CataloguePictures pictures{catalogue};
    TextRenderer text;
    Rig rig;
    SceneRenderer renderer{*rig.backend, pictures, text};
    Scene scene{"Cats"};
    CatsFrame() {
        addDiaryPictures(catalogue);
        buildCats(scene);
        renderer.render(scene, 0);
    }
};

void BM_FrameSceneRenderer(benchmark::State& state) {
    CatsFrame frame;
    size_t layouts = frame.text.layoutCount();
    for (auto _ : state) {
        frame.renderer.backend().invalidate(); // drawn whole, as after a page change
        frame.renderer.render(frame.scene, 0);
    }
    state.counters["layouts_after_first_frame"] = static_cast<double>(frame.text.layoutCount() - layouts);
}
BENCHMARK(BM_FrameSceneRenderer)->Unit(benchmark::kMillisecond);

// The same frame with every cat's mesh changing a little each frame, as when they all wobble: every
// jelly is drawn anew.
void BM_FrameSceneRendererAllWobbling(benchmark::State& state) {
    CatsFrame frame;
    std::vector<MeshRenderer*> meshes;
    frame.scene.walk([&](Node& node) {
        if (auto* mesh = node.get<MeshRenderer>())
            meshes.push_back(mesh);
    });
    float wobble = 0.05f; // one and a half pixels, past the kept pictures' slack
    for (auto _ : state) {
        wobble = -wobble;
        for (MeshRenderer* mesh : meshes)
            mesh->vertices[1].y += wobble;
        frame.renderer.render(frame.scene, 0);
    }
}
BENCHMARK(BM_FrameSceneRendererAllWobbling)->Unit(benchmark::kMillisecond);

// The same triangles, already in pixels, and the same textures, made beforehand: the floor.
void BM_FrameBareSdl(benchmark::State& state) {
    PictureCatalogue catalogue;
    addDiaryPictures(catalogue);
    TextRenderer text;
    Rig rig;
    SDL_Renderer* r = rig.target->renderer();
    std::vector<SDL_Texture*> cats;
    std::vector<std::vector<SDL_Vertex>> meshes;
    std::vector<int> fan;
    for (int k = 1; k <= rim; ++k)
        fan.insert(fan.end(), {k, 0, k == rim ? 1 : k + 1});
    float ppu = screenH / 19.2f;
    for (int i = 0; i < catCount; ++i) {
        const Picture& p = catalogue.get(catPicture(i));
        SDL_Texture* t =
            SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, p.width(), p.height());
        SDL_UpdateTexture(t, nullptr, p.data(), p.stride());
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        cats.push_back(t);
        Vec2 at = catPlace(i);
        std::vector<SDL_Vertex> v;
        auto put = [&](float x, float y, float u, float w) {
            v.push_back({{screenW / 2.f + (at.x + 0.3f * x) * ppu, screenH / 2.f - (at.y + 0.3f * y) * ppu},
                         {255, 255, 255, 255},
                         {u, 1 - w}});
        };
        put(0, 0, 0.5f, 0.5f);
        for (int k = 1; k <= rim; ++k) {
            float a =
                std::numbers::pi_v<float> / 2 + static_cast<float>(k) * 2 * std::numbers::pi_v<float> / rim;
            put(2.24f * std::cos(a), 2.1f * std::sin(a), 0.5f + 0.5f * std::cos(a),
                0.5f + 0.5f * std::sin(a));
        }
        meshes.push_back(std::move(v));
    }
    std::vector<std::pair<SDL_Texture*, SDL_FRect>> labels;
    for (int i = 0; i < labelCount; ++i) {
        TextRequest request;
        request.spans = {{labelTexts[i], std::nullopt}};
        request.fontPixels = 44;
        request.box = {400, 80};
        TextRaster raster = text.render(request);
        cairo_surface_t* s = raster.surface.get();
        int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
        SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        SDL_UpdateTexture(t, nullptr, cairo_image_surface_get_data(s), cairo_image_surface_get_stride(s));
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        float cx = screenW / 2.f - 270.f + static_cast<float>(i % 2) * 540.f;
        float cy = screenH / 2.f - 900.f + static_cast<float>(i / 2) * 180.f;
        labels.push_back({t,
                          {cx - 200 + raster.offset.x, cy - 40 + raster.offset.y, static_cast<float>(w),
                           static_cast<float>(h)}});
    }
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 47, 28, 32, 255);
        SDL_RenderClear(r);
        for (int i = 0; i < catCount; ++i)
            SDL_RenderGeometry(r, cats[static_cast<size_t>(i)], meshes[static_cast<size_t>(i)].data(),
                               rim + 1, fan.data(), static_cast<int>(fan.size()));
        for (auto& [t, rect] : labels)
            SDL_RenderCopyF(r, t, nullptr, &rect);
        SDL_RenderFlush(r);
    }
    for (SDL_Texture* t : cats)
        SDL_DestroyTexture(t);
    for (auto& [t, rect] : labels)
        SDL_DestroyTexture(t);
}
BENCHMARK(BM_FrameBareSdl)->Unit(benchmark::kMillisecond);

// For reference: the gallery's first frame, catalogue pictures drawn on first use included.
void BM_StartupGalleryFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        PictureCatalogue catalogue;
        addDiaryPictures(catalogue);
        CataloguePictures pictures(catalogue);
        Rig rig;
        TextRenderer text;
        SceneRenderer renderer(*rig.backend, pictures, text);
        Scene scene("Gallery");
        scene.services().provide(&catalogue);
        buildGalleryScene(scene);
        renderer.render(scene, 0);
        benchmark::DoNotOptimize(rig.target->pixel(540, 960));
    }
}
BENCHMARK(BM_StartupGalleryFirstFrame)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace purrnal

namespace purrnal {
namespace {

// One cat picture made a texture through the backend (the picture already holds the textures' form), against
// SDL's bare upload of the same pixels; and for reference the same picture from Cairo's premultiplied
// pixels, as text rasters are uploaded (converted and bled on the way).
void BM_PictureUpload(benchmark::State& state) {
    PictureCatalogue catalogue;
    addDiaryPictures(catalogue);
    const Picture& p = catalogue.get("po-3");
    Rig rig;
    for (auto _ : state)
        rig.backend->destroyTexture(
            rig.backend->createStraightTexture(p.data(), p.width(), p.height(), p.stride()));
    state.counters["pixels"] = p.width() * p.height();
}
BENCHMARK(BM_PictureUpload)->Unit(benchmark::kMillisecond);

void BM_PictureUploadFromPremultiplied(benchmark::State& state) {
    PictureCatalogue catalogue;
    addDiaryPictures(catalogue);
    CairoSurfacePtr drawing = catalogue.render("po-3");
    cairo_surface_t* s = drawing.get();
    Rig rig;
    for (auto _ : state)
        rig.backend->destroyTexture(
            rig.backend->createTexture(cairo_image_surface_get_data(s), cairo_image_surface_get_width(s),
                                       cairo_image_surface_get_height(s), cairo_image_surface_get_stride(s)));
}
BENCHMARK(BM_PictureUploadFromPremultiplied)->Unit(benchmark::kMillisecond);

void BM_PictureUploadFloorBareSdl(benchmark::State& state) {
    PictureCatalogue catalogue;
    addDiaryPictures(catalogue);
    const Picture& p = catalogue.get("po-3");
    Rig rig;
    SDL_Renderer* r = rig.target->renderer();
    for (auto _ : state) {
        SDL_Texture* t =
            SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, p.width(), p.height());
        SDL_UpdateTexture(t, nullptr, p.data(), p.stride());
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_DestroyTexture(t);
    }
}
BENCHMARK(BM_PictureUploadFloorBareSdl)->Unit(benchmark::kMillisecond);

// A 1080 × 1920 screenshot of forty cats and their labels, written as a PNG.
void BM_Screenshot(benchmark::State& state) {
    CatsFrame frame;
    TempFolder folder;
    std::string path = folder.path + "/shot.png", error;
    for (auto _ : state)
        frame.rig.target->writePng(path, error);
}
BENCHMARK(BM_Screenshot)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace purrnal
