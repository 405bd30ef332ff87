// How long the picture catalogue takes to draw. A picture is drawn on first use, inside a frame, so the
// slowest pictures must stay well inside one frame at 60 Hz: "budget" is the time of one drawing as a share
// of 16.7 ms (0.5 = half a frame).
#include "art/DiaryPictures.h"
#include "art/PictureSets.h"
#include "platform/art/PictureCatalogue.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

using namespace purrnal;

namespace {

constexpr double FrameSeconds = 1.0 / 60;

using Clock = std::chrono::steady_clock;

// Wall time of one iteration as a share of a 60 Hz frame.
void reportBudget(benchmark::State& state, Clock::time_point start) {
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.counters["budget"] = seconds / static_cast<double>(state.iterations()) / FrameSeconds;
}

void BM_MakeCatalogue(benchmark::State& state) {
    for (auto _ : state) {
        PictureCatalogue catalogue;
        addDiaryPictures(catalogue);
        benchmark::DoNotOptimize(catalogue.names().size());
    }
}
BENCHMARK(BM_MakeCatalogue)->Unit(benchmark::kMicrosecond);

// One named picture, drawn again and again (fonts already loaded).
void BM_DrawPicture(benchmark::State& state, std::string name) {
    PictureCatalogue catalogue;
    addDiaryPictures(catalogue);
    catalogue.render(name);
    Clock::time_point start = Clock::now();
    for (auto _ : state)
        benchmark::DoNotOptimize(catalogue.render(name));
    reportBudget(state, start);
}
// The slowest ones: festival cats with a flower crown or a birthday cake and their ribbon text, a cat with
// outlined "zzz" text.
BENCHMARK_CAPTURE(BM_DrawPicture, festival_324_flower_crown, std::string("festival-324"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawPicture, festival_266_birthday, std::string("festival-266"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawPicture, festival_334_mid_autumn, std::string("festival-334"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawPicture, ne_34_fatigue_text, std::string("ne-34"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawPicture, activity_22_bath, std::string("activity-22"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawPicture, heart_frame_0, std::string("heart-frame-0"))->Unit(benchmark::kMillisecond);

// The very first festival cat of a run: a fresh catalogue, so the font map is made and Noto Sans CJK is
// loaded inside this one drawing.
void BM_FirstFestivalCat(benchmark::State& state) {
    Clock::time_point start = Clock::now();
    for (auto _ : state) {
        PictureCatalogue catalogue;
        addDiaryPictures(catalogue);
        benchmark::DoNotOptimize(&catalogue.get("festival-334"));
    }
    reportBudget(state, start);
}
BENCHMARK(BM_FirstFestivalCat)->Unit(benchmark::kMillisecond);

// Every picture once, kept as the catalogue keeps them; "bytes" is the pixel memory they then hold.
void BM_DrawWholeCatalogue(benchmark::State& state) {
    double bytes = 0;
    size_t pictures = 0;
    for (auto _ : state) {
        PictureCatalogue catalogue;
        addDiaryPictures(catalogue);
        pictures = catalogue.names().size();
        bytes = 0;
        for (const std::string& name : catalogue.names()) {
            const Picture& picture = catalogue.get(name);
            bytes += static_cast<double>(picture.stride()) * picture.height();
        }
    }
    state.counters["bytes"] =
        benchmark::Counter(bytes, benchmark::Counter::kDefaults, benchmark::Counter::kIs1024);
    state.counters["pictures"] = static_cast<double>(pictures);
}
BENCHMARK(BM_DrawWholeCatalogue)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
