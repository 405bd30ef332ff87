// The year of moods against its floors, each pair measured side by side in one run:
//   BM_OpenYearView20000 / BM_BareYearKeyReads20000   opening the view over 20,000 records (every record's
//       type and time, the shares, the festivals of the year, the squares and the trend) against reading
//       the same keys through the store alone; every iteration on a freshly opened store and a fresh view
//   BM_DrawYearViewOwn / BM_DrawHome40Cats   what drawing the year view adds to a frame (each iteration
//       draws the view's frame and the same frame without the view, one after the other, and counts the
//       difference, so the load of the machine falls on both alike), against a frame of the home screen
//       with 40 living cats: the same app and store, offscreen at 1080 × 1920 on SDL's software renderer.
//       BM_DrawYearView and BM_DrawPageUnderYearView are the two whole frames.

#include "DiaryRuntime.h"
#include "TempFolder.h"
#include "calendar/YearCanvas.h"
#include "journal/CatJournal.h"
#include "platform/dates/DateTimeText.h"
#include "platform/dates/LocalClock.h"
#include "platform/dates/LocaleTexts.h"
#include "platform/runtime/AppDriver.h"
#include "platform/runtime/Presenter.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/store/KeyValueStore.h"
#include "scenes/SceneCatalog.h"
#include "scenes/YearView.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

using namespace purrnal;

namespace {

constexpr int kRecords = 20000;
const DateTime kNow(2026, 9, 17, 10, 0);

// A store file with 20,000 records over the four years before kNow (the last 40 still on the home screen),
// written through the journal so that every key is as the app writes it.
class YearFile {
public:
    YearFile() {
        std::string error;
        auto store = KeyValueStore::open(path(), error);
        if (!store)
            std::abort();
        LocaleTexts texts;
        CatJournal journal(*store, texts);
        auto batch = store->batch();
        for (int j = 0; j < kRecords; ++j) {
            const bool living = j >= kRecords - 40;
            const DateTime at = living ? kNow.addSeconds(-60 * (kRecords - j))
                                       : kNow.addDays(-1460 + j * 1450 / kRecords).addSeconds(j % 3600);
            CatRecord record;
            record.name = "开心喵";
            record.nickname = "开心";
            record.level = 5;
            record.type = j % 3 == 0 ? "NagetiveCat" : "PositiveCat";
            record.sprite = j % 29;
            journal.append(record, at);
        }
        store->setInt("Teach", 1);
    }
    std::string path() const { return m_folder.path + "/store.db"; }

private:
    TempFolder m_folder;
};

const YearFile& yearFile() {
    static const YearFile file;
    return file;
}

std::unique_ptr<KeyValueStore> openCold(benchmark::State& state) {
    std::string error;
    auto store = KeyValueStore::open(yearFile().path(), error);
    if (!store)
        state.SkipWithError(error.c_str());
    return store;
}

// The year view as the page builds it, on a bare scene with only the services it reads.
struct BareYearView {
    explicit BareYearView(KeyValueStore& store) {
        Node& page = scene.createRoot("SetUpdateCanvas");
        control = buildYearView(page, 450, 800).get<YearCanvas>();
        scene.services().provide(&clock);
        scene.services().provide(&texts);
        scene.services().provide(&store);
    }
    Scene scene{"bench"};
    LocalClock clock = LocalClock::simulated(kNow);
    LocaleTexts texts;
    YearCanvas* control = nullptr;
};

void BM_OpenYearView20000(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto store = openCold(state);
        auto view = std::make_unique<BareYearView>(*store);
        state.ResumeTiming();
        view->control->openYearView();
        state.PauseTiming();
        view.reset();
        store.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenYearView20000)->Unit(benchmark::kMillisecond);

void BM_BareYearKeyReads20000(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto store = openCold(state);
        state.ResumeTiming();
        const int count = store->getInt("AllCatNumber");
        store->preload("AllCatType");
        store->preload("AllCatTime");
        size_t bytes = 0;
        for (int j = 0; j < count; ++j) {
            bytes += store->getString(CatJournal::key("AllCatType", j)).size();
            bytes += store->getString(CatJournal::key("AllCatTime", j)).size();
        }
        benchmark::DoNotOptimize(bytes);
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BareYearKeyReads20000)->Unit(benchmark::kMillisecond);

enum class Shown { Home, Year, PageUnderYear, YearOwn };

// The whole app on the bench store, settled, drawn offscreen: the home screen, the year view, or the
// frame of the year view without the view itself (the page it lies on), so that the view's own cost is
// the difference of the last two.
void drawFrames(benchmark::State& state, Shown shown) {
    std::string error;
    auto runtime = Runtime::create(diaryConfig(yearFile().path(), kNow), diaryScenes(), error);
    auto presenter = runtime ? Presenter::offscreen(*runtime, error) : nullptr;
    if (!presenter) {
        state.SkipWithError(error.c_str());
        return;
    }
    AppDriver driver(*runtime);
    driver.frames(120);
    if (shown != Shown::Home) {
        // Home → the calendar page, then its year.
        const bool opened = driver.drag({900, 960}, {100, 960}, 0.3, error);
        driver.wait(0.5);
        if (!opened || !driver.tap("@openYearView", error)) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    driver.frames(2);
    Node* view = driver.findControl("YearCanvas");
    if (shown == Shown::PageUnderYear)
        view->setActive(false);
    presenter->draw();
    if (shown == Shown::YearOwn) {
        using Clock = std::chrono::steady_clock;
        auto timed = [&] {
            const auto from = Clock::now();
            presenter->invalidate();
            presenter->draw();
            return std::chrono::duration<double>(Clock::now() - from).count();
        };
        for (auto _ : state) {
            view->setActive(true);
            const double whole = timed();
            view->setActive(false);
            const double under = timed();
            state.SetIterationTime(std::max(0.0, whole - under));
        }
        return;
    }
    // Every frame drawn whole: an unchanged frame would otherwise be skipped, and its cost is the question.
    for (auto _ : state) {
        presenter->invalidate();
        presenter->draw();
    }
}

void BM_DrawYearView(benchmark::State& state) {
    drawFrames(state, Shown::Year);
}
BENCHMARK(BM_DrawYearView)->Unit(benchmark::kMillisecond);

void BM_DrawYearViewOwn(benchmark::State& state) {
    drawFrames(state, Shown::YearOwn);
}
BENCHMARK(BM_DrawYearViewOwn)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_DrawPageUnderYearView(benchmark::State& state) {
    drawFrames(state, Shown::PageUnderYear);
}
BENCHMARK(BM_DrawPageUnderYearView)->Unit(benchmark::kMillisecond);

void BM_DrawHome40Cats(benchmark::State& state) {
    drawFrames(state, Shown::Home);
}
BENCHMARK(BM_DrawHome40Cats)->Unit(benchmark::kMillisecond);

} // namespace
