// What a person feels on the home screen with forty cats, on SDL's software renderer at 1080 × 1920:
// - a whole frame of the real diary (update, physics, drawing), with the pile at rest and under a tilt
//   storm, against the floor of blitting the same forty pictures as blended quads;
// - the first drawn frame, from nothing to pixels (store, runtime, diary scene, renderer, fonts,
//   pictures; cold, with an empty picture cache as on the very first start, or warm, with the pictures kept
//   on disk by an earlier start), in this process and as a whole process of its own, against the floor of
//   a software renderer, a font map, one line and one picture read from a PNG (the whole-process runs
//   take turns with the floor program, so each ratio compares two figures taken under the same load);
// - an idle window: the real window loop run offscreen for ten simulated seconds, counting the frames it
//   drew and the share of a core it took.

#include "DiaryRuntime.h"
#include "TempFolder.h"
#include "art/DiaryPictures.h"
#include "mainscreen/MainControl.h"
#include "platform/art/PictureCatalogue.h"
#include "platform/device/DeviceInput.h"
#include "platform/physics/JellyBody.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Screenshot.h"
#include "platform/runtime/FramePacer.h"
#include "platform/runtime/Presenter.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/store/KeyValueStore.h"
#include "scenes/SceneCatalog.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace purrnal {
namespace {

constexpr int kCats = 40;
constexpr double kFrame = 1.0 / 60;

RuntimeConfig homeConfig(const std::string& store) {
    return diaryConfig(store, DateTime{2024, 7, 16, 10, 0});
}

// Cats of every kind and level, as a diary of a few weeks holds them.
void saveCats(Runtime& runtime, int cats = kCats) {
    runtime.store().setInt("Teach", 1); // past the tutorial, as an everyday user
    MainControl& main = *MainControl::of(runtime.scene());
    const char* kinds[3] = {"PositiveCat", "NagetiveCat", "HappyCat"};
    for (int i = 0; i < cats; ++i)
        main.SaveNewCat("开心喵", "开心", 1 + i % 5, kinds[i % 3], i % 6, "");
}

void runFor(Runtime& runtime, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i)
        runtime.runFrame(kFrame, kFrame);
}

struct Home {
    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<Presenter> presenter;
    explicit Home(int cats = kCats) {
        std::string error;
        runtime = Runtime::create(homeConfig(":memory:"), diaryScenes(), error);
        saveCats(*runtime, cats);
        runFor(*runtime, 20); // they fall in and settle
        presenter = Presenter::offscreen(*runtime, error);
        presenter->draw();
    }
};

// A new tilt every second, the sequence seeded alike for every run.
Vec2 stormTilt(int64_t frame) {
    std::mt19937 random(static_cast<uint32_t>(frame / 60));
    std::uniform_real_distribution<float> tilt(-1, 1);
    return {tilt(random), tilt(random)};
}

using Clock = std::chrono::steady_clock;

// Frame times split into update and drawing, how many jelly pictures were drawn anew a frame and the
// share of the screen drawn (a frame like the last costs only the parts that changed).
struct FrameParts {
    double update = 0, draw = 0, area = 0;
    uint64_t redrawsBefore = 0;
    void report(benchmark::State& state, const Home& home) const {
        double n = static_cast<double>(state.iterations());
        state.counters["update_ms"] = update / n;
        state.counters["draw_ms"] = draw / n;
        state.counters["jelly_redraws"] =
            static_cast<double>(home.presenter->backend().meshRedrawCount() - redrawsBefore) / n;
        state.counters["drawn_share"] = area / n / (1080.0 * 1920.0);
    }
};

// Runs one frame and draws it (whole when `whole`, as the first frame after a page change is).
void timedFrame(Home& home, FrameParts& parts, bool whole) {
    if (whole)
        home.presenter->invalidate();
    auto t0 = Clock::now();
    home.runtime->runFrame(kFrame, kFrame);
    auto t1 = Clock::now();
    home.presenter->draw();
    auto t2 = Clock::now();
    parts.update += std::chrono::duration<double, std::milli>(t1 - t0).count();
    parts.draw += std::chrono::duration<double, std::milli>(t2 - t1).count();
    parts.area += static_cast<double>(home.presenter->backend().lastDrawnArea());
}

// Arg 1: every frame drawn whole; 0: as the window draws them.
void BM_HomeFrameAtRest(benchmark::State& state) {
    Home home;
    FrameParts parts{.redrawsBefore = home.presenter->backend().meshRedrawCount()};
    for (auto _ : state)
        timedFrame(home, parts, state.range(0) != 0);
    parts.report(state, home);
}
BENCHMARK(BM_HomeFrameAtRest)->ArgName("whole")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_HomeFrameTiltStorm(benchmark::State& state) {
    Home home;
    FrameParts parts{.redrawsBefore = home.presenter->backend().meshRedrawCount()};
    int64_t frame = 0;
    for (auto _ : state) {
        Vec2 tilt = stormTilt(frame++);
        home.runtime->input().setAcceleration({tilt.x, tilt.y, 0});
        timedFrame(home, parts, state.range(0) != 0);
    }
    parts.report(state, home);
}
BENCHMARK(BM_HomeFrameTiltStorm)
    ->ArgName("whole")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);

// The floor: the same forty pictures, each blitted at its cat's drawn size with blending, on a cleared
// software renderer.
void BM_HomeFrameFloorQuadBlits(benchmark::State& state) {
    Home home;
    Scene& scene = home.runtime->scene();
    const Camera* camera = nullptr;
    scene.walk([&](Node& node) {
        if (!camera && node.get<Camera>())
            camera = node.get<Camera>();
    });
    float ppu = 1920.f / (2 * camera->orthographicSize);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    std::vector<std::pair<SDL_Texture*, SDL_FRect>> quads;
    scene.walk([&](Node& node) {
        const JellyBody* jelly = node.get<JellyBody>();
        if (!jelly || !node.parent() || node.parent()->name() != "catCanvas")
            return;
        const Picture& p = home.runtime->pictures().get(jelly->picture());
        SDL_Texture* t =
            SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, p.width(), p.height());
        SDL_UpdateTexture(t, nullptr, p.data(), p.stride());
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        Vec2 size = jelly->pictureSize() * jelly->scale() * ppu;
        Vec2 at = jelly->centerPosition() - camera->node().worldPosition().xy();
        quads.push_back({t, {540 + at.x * ppu - size.x / 2, 960 - at.y * ppu - size.y / 2, size.x, size.y}});
    });
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 166, 132, 90, 255);
        SDL_RenderClear(r);
        for (auto& [t, rect] : quads)
            SDL_RenderCopyF(r, t, nullptr, &rect);
        SDL_RenderFlush(r);
    }
    state.counters["quads"] = static_cast<double>(quads.size());
    for (auto& [t, rect] : quads)
        SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_HomeFrameFloorQuadBlits)->Unit(benchmark::kMillisecond);

// The window loop's pacing over ten seconds of an untouched home screen with N cats, twenty seconds
// after they dropped in: the time each frame really takes is measured, the waits between frames are
// simulated. Reports the share of a core the loop used and how many frames it ran and drew.
void BM_IdleWindow(benchmark::State& state) {
    Home home(static_cast<int>(state.range(0)));
    double busy = 0, updating = 0, frames = 0, drawn = 0, area = 0;
    for (auto _ : state) {
        FramePacer pacer;
        double simulated = 0, delta = kFrame;
        while (simulated < 10) {
            auto t0 = Clock::now();
            home.runtime->runFrame(delta, delta);
            updating += std::chrono::duration<double>(Clock::now() - t0).count();
            bool drew = home.presenter->draw();
            double took = std::chrono::duration<double>(Clock::now() - t0).count();
            double wait = pacer.waitAfterFrame(drew, home.runtime->idleFor(), true, took);
            busy += took, frames += 1, drawn += drew;
            area += static_cast<double>(home.presenter->backend().lastDrawnArea());
            double elapsed = took + wait;
            simulated += elapsed;
            delta = pacer.resting() ? std::max(elapsed, 1.0 / 240) : std::clamp(elapsed, 1.0 / 240, 1.0 / 20);
        }
    }
    double runs = static_cast<double>(state.iterations());
    state.counters["core_share_percent"] = 100 * busy / (10 * runs);
    state.counters["update_share_percent"] = 100 * updating / (10 * runs);
    state.counters["frames_run"] = frames / runs;
    state.counters["frames_drawn"] = drawn / runs;
    // The share of the screen a drawn frame drew, on average.
    state.counters["drawn_share"] = drawn > 0 ? area / drawn / (1080.0 * 1920.0) : 0;
}
BENCHMARK(BM_IdleWindow)
    ->ArgName("cats")
    ->Arg(0)
    ->Arg(20)
    ->Arg(40)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// A store file with forty cats on the screen, written once for the start-up runs.
const std::string& fortyCatStore() {
    // In a folder of its own, removed when the benchmarks end.
    static TempFolder folder;
    static std::string path = [] {
        std::string file = folder.path + "/forty.store";
        std::string error;
        auto runtime = Runtime::create(homeConfig(file), diaryScenes(), error);
        saveCats(*runtime);
        return file;
    }();
    return path;
}

// Cold: the pictures are drawn (and kept in an empty cache folder, as on the very first start); warm: they
// are read from the folder an earlier start filled.
void BM_FirstFrameOfTheDiary(benchmark::State& state) {
    const std::string& store = fortyCatStore();
    bool warm = state.range(0) != 0;
    TempFolder folder;
    std::string cache = folder.path + "/pictures";
    auto start = [&] {
        RuntimeConfig config = homeConfig(store);
        config.pictureCache = cache;
        std::string error;
        auto runtime = Runtime::create(config, diaryScenes(), error);
        runtime->runFrame(kFrame, kFrame);
        auto presenter = Presenter::offscreen(*runtime, error);
        presenter->draw();
        benchmark::DoNotOptimize(presenter.get());
    };
    if (warm)
        start();
    for (auto _ : state) {
        if (!warm) {
            state.PauseTiming();
            std::filesystem::remove_all(cache);
            state.ResumeTiming();
        }
        start();
    }
}
BENCHMARK(BM_FirstFrameOfTheDiary)->ArgName("warm")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A cat picture as a PNG file, the floor's one picture read from disk.
const std::string& onePng() {
    static TempFolder folder;
    static std::string path = [] {
        PictureCatalogue catalogue;
        addDiaryPictures(catalogue);
        CairoSurfacePtr drawing = catalogue.render("po-3");
        std::string file = folder.path + "/one.png";
        cairo_surface_write_to_png(drawing.get(), file.c_str());
        return file;
    }();
    return path;
}

// The floor's one frame: a software renderer, a font map, one line laid out and drawn, one picture read
// from `picturePng`, both uploaded and shown. `done` sees the drawn surface before everything is freed;
// its result is returned.
template <class Done> int drawFloorFrame(const char* picturePng, Done done) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    PangoFontMap* map = pango_cairo_font_map_new();
    PangoContext* context = pango_font_map_create_context(map);
    PangoLayout* layout = pango_layout_new(context);
    PangoFontDescription* font = pango_font_description_from_string("Noto Sans CJK SC");
    pango_font_description_set_absolute_size(font, 48 * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, "每一种心情，都会变成一只猫", -1);
    int w = 0, h = 0;
    pango_layout_get_pixel_size(layout, &w, &h);
    cairo_surface_t* text = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(text);
    pango_cairo_show_layout(cr, layout);
    cairo_destroy(cr);
    cairo_surface_flush(text);
    cairo_surface_t* picture = cairo_image_surface_create_from_png(picturePng);
    SDL_SetRenderDrawColor(r, 166, 132, 90, 255);
    SDL_RenderClear(r);
    for (cairo_surface_t* s : {text, picture}) {
        int sw = cairo_image_surface_get_width(s), sh = cairo_image_surface_get_height(s);
        SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, sw, sh);
        SDL_UpdateTexture(t, nullptr, cairo_image_surface_get_data(s), cairo_image_surface_get_stride(s));
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_FRect dst{140, 900, static_cast<float>(sw), static_cast<float>(sh)};
        SDL_RenderCopyF(r, t, nullptr, &dst);
        SDL_RenderFlush(r);
        SDL_DestroyTexture(t);
    }
    int result = done(surface);
    cairo_surface_destroy(picture);
    cairo_surface_destroy(text);
    pango_font_description_free(font);
    g_object_unref(layout);
    g_object_unref(context);
    g_object_unref(map);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
    return result;
}

// The floor in-process: the floor's frame, again and again.
void BM_FirstFrameFloor(benchmark::State& state) {
    const std::string& png = onePng();
    for (auto _ : state) {
        drawFloorFrame(png.c_str(), [](SDL_Surface* surface) {
            benchmark::DoNotOptimize(static_cast<uint32_t*>(surface->pixels)[960 * 1080 + 540]);
            return 0;
        });
    }
}
BENCHMARK(BM_FirstFrameFloor)->Unit(benchmark::kMillisecond);

// Runs a program to its end; its wall time in milliseconds, or a negative number when it could not start
// or failed.
double timedRun(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    auto start = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    bool ok = waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    return ok ? ms : -1;
}

double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::vector<std::string> floorProgram(const TempFolder& folder) {
    return {"/proc/self/exe", "--first-frame-floor", onePng(), folder.path + "/floor.png"};
}

// The whole process, from exec to its first frame of the diary with forty cats written as a PNG, cold (the
// pictures drawn and kept in an empty cache folder, as on the first start) or warm (read from the folder an
// earlier start filled). Each iteration also runs the floor program, so the two are measured side by side
// under the same load: the counters are the medians of both and their ratio.
void BM_FirstFrameWholeProcess(benchmark::State& state) {
    bool warm = state.range(0) != 0;
    TempFolder folder;
    std::string cache = folder.path + "/pictures";
    std::vector<std::string> diary = {
        PURRNAL_BINARY,        "--headless", "--store", fortyCatStore(), "--now",
        "2024-07-16 10:00:00", "--frames",   "1",       "--screenshot",  folder.path + "/shot.png",
        "--picture-cache",     cache};
    if (warm && timedRun(diary) < 0)
        state.SkipWithError("purrnal failed");
    std::vector<double> diaryTimes, floorTimes;
    for (auto _ : state) {
        if (!warm)
            std::filesystem::remove_all(cache);
        double diaryMs = timedRun(diary), floorMs = timedRun(floorProgram(folder));
        if (diaryMs < 0 || floorMs < 0) {
            state.SkipWithError("purrnal or the floor program failed");
            break;
        }
        state.SetIterationTime(diaryMs / 1000);
        diaryTimes.push_back(diaryMs), floorTimes.push_back(floorMs);
    }
    state.counters["diary_median_ms"] = median(diaryTimes);
    state.counters["floor_median_ms"] = median(floorTimes);
    state.counters["ratio"] = median(diaryTimes) / std::max(median(floorTimes), 1e-9);
}
BENCHMARK(BM_FirstFrameWholeProcess)
    ->ArgName("warm")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(2);

void BM_FirstFrameWholeProcessFloor(benchmark::State& state) {
    TempFolder folder;
    for (auto _ : state) {
        double ms = timedRun(floorProgram(folder));
        if (ms < 0) {
            state.SkipWithError("the floor program failed");
            break;
        }
        state.SetIterationTime(ms / 1000);
    }
}
BENCHMARK(BM_FirstFrameWholeProcessFloor)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

// The floor program: SDL, a software renderer, a font map, one line, one picture read from a PNG, drawn
// and written as a PNG screenshot the way the program writes its own.
int firstFrameFloorProgram(const char* picturePng, const char* shot) {
    return drawFloorFrame(picturePng, [shot](SDL_Surface* surface) {
        std::string error;
        return writePng(shot, static_cast<const uint32_t*>(surface->pixels), surface->w, surface->h,
                        surface->pitch, error)
                   ? 0
                   : 1;
    });
}

} // namespace purrnal
