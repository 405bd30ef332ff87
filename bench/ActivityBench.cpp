// The activity panel: opening it with 200 activities in the list (the store read cold, then the tiles
// built) against building the same 200 tiles from activities already in memory; the target is at most
// 1.5 times, and BM_OpenOverBuild200 gives the ratio. And a countdown frame: the display text changes
// once in 60 frames, so the 59 frames between two ticks lay no text out (`text_changes_per_second` is 1).

#include "DiaryRuntime.h"
#include "TempFolder.h"
#include "activities/ActivityList.h"
#include "activities/HappyCatControl.h"
#include "mainscreen/CanvasPage.h"
#include "mainscreen/MainControl.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Text.h"
#include "scenes/SceneCatalog.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <stdexcept>

namespace purrnal {
namespace {

constexpr int kActivities = 200;

std::vector<Activity> twoHundred() {
    std::vector<Activity> all;
    for (int i = 0; i < kActivities; ++i) {
        Activity a;
        a.name = "活动" + std::to_string(i);
        a.introduce = "慢慢来，一起做一件让心情变好的小事喵~";
        a.minutes = 1 + i % 45;
        a.icon = i % 50;
        a.finished = i % 3 != 0;
        a.stars = i % 6;
        a.ratings = i % 7;
        a.custom = i % 5 == 0;
        all.push_back(a);
    }
    return all;
}

struct Panel {
    TempFolder folder;
    std::unique_ptr<Runtime> runtime;

    Panel() {
        runtime = startDiary(diaryConfig(folder.path + "/store.db", DateTime(2024, 3, 5, 12, 0)));
        runtime->store().setInt("Teach", 1);
        ActivityList(runtime->store()).writeAll(twoHundred());
    }
    /// A fresh process on the same store: reopened from its file, nothing remembered. Not timed.
    HappyCatControl& reopen(benchmark::State& state) {
        state.PauseTiming();
        std::string error;
        if (!runtime->restart(error))
            state.SkipWithError(error.c_str());
        state.ResumeTiming();
        return control();
    }
    HappyCatControl& control() {
        Node* page = MainControl::of(runtime->scene())->canvasPage(CanvasPage::Activities);
        return *page->get<HappyCatControl>();
    }
};

void BM_OpenPanel200FromStore(benchmark::State& state) {
    Panel panel;
    for (auto _ : state) {
        panel.reopen(state).refreshHappyCat();
        panel.runtime->scene().flushDestroys();
    }
}
// Each run reopens the store untimed; a long minimum time keeps the two comparable on a busy machine.
BENCHMARK(BM_OpenPanel200FromStore)->Unit(benchmark::kMillisecond)->MinTime(1);

void BM_BuildTiles200FromMemory(benchmark::State& state) {
    Panel panel;
    const std::vector<Activity> activities = twoHundred();
    for (auto _ : state) {
        panel.reopen(state).showActivities(activities);
        panel.runtime->scene().flushDestroys();
    }
}
BENCHMARK(BM_BuildTiles200FromMemory)->Unit(benchmark::kMillisecond)->MinTime(1);

// The two above side by side, each iteration timing one of each, so that a busy machine slows both alike:
// the counter `open_over_build` is the target's ratio.
void BM_OpenOverBuild200(benchmark::State& state) {
    Panel panel;
    const std::vector<Activity> activities = twoHundred();
    using Clock = std::chrono::steady_clock;
    Clock::duration open{}, build{};
    for (auto _ : state) {
        HappyCatControl& first = panel.reopen(state);
        Clock::time_point t0 = Clock::now();
        first.refreshHappyCat();
        panel.runtime->scene().flushDestroys();
        open += Clock::now() - t0;
        HappyCatControl& second = panel.reopen(state);
        t0 = Clock::now();
        second.showActivities(activities);
        panel.runtime->scene().flushDestroys();
        build += Clock::now() - t0;
    }
    state.counters["open_over_build"] =
        std::chrono::duration<double>(open).count() / std::chrono::duration<double>(build).count();
}
BENCHMARK(BM_OpenOverBuild200)->Unit(benchmark::kMillisecond)->MinTime(1);

void BM_ReadList200(benchmark::State& state) {
    Panel panel;
    for (auto _ : state) {
        panel.reopen(state);
        benchmark::DoNotOptimize(ActivityList(panel.runtime->store()).readAll());
    }
}
BENCHMARK(BM_ReadList200)->Unit(benchmark::kMillisecond);

void BM_CountdownSecond(benchmark::State& state) {
    Panel panel;
    Runtime& runtime = *panel.runtime;
    HappyCatControl& control = panel.control();
    control.node().setActive(true);
    runtime.runFrame(1.0 / 60, 1.0 / 60);
    Node* first =
        control.CatItemCanvas.get()->childCount() ? &control.CatItemCanvas.get()->childAt(0) : nullptr;
    if (!first) {
        state.SkipWithError("no tile");
        return;
    }
    control.happyCatButtonDown(*first);
    control.totalTime = 45 * 60;
    control.StartCountTime();
    const Text& display = *control.CountDownText.get()->get<Text>();
    long changes = 0, seconds = 0;
    for (auto _ : state) {
        for (int frame = 0; frame < 60; ++frame) {
            const unsigned before = display.revision();
            runtime.runFrame(1.0 / 60, 1.0 / 60);
            changes += display.revision() != before;
        }
        ++seconds;
    }
    state.counters["text_changes_per_second"] = static_cast<double>(changes) / static_cast<double>(seconds);
}
BENCHMARK(BM_CountdownSecond)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace purrnal
