// The calendar's month against the store's own reads, each pair measured side by side in one run, every
// iteration on a freshly opened store so that each key costs its first (indexed) read:
//   BM_MonthGridDraw31 / BM_BarePointReads31             drawing a 31-day month: one read a day
//   BM_CalendarSummaryAndMonth / BM_BarePointReads34     the summary: three counters, then today's month
// The store holds three years of days, so the reads search a file of realistic size.

#include "TempFolder.h"
#include "calendar/CalendarControl.h"
#include "calendar/MonthGrid.h"
#include "platform/dates/LocalClock.h"
#include "platform/scene/Scene.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace purrnal;

namespace {

constexpr int kYear = 2024;
constexpr int kMonth = 3; // 31 days

// A store file with a count and a log for every day of 2022 to 2024, and the journal's counters.
class CalendarFile {
public:
    CalendarFile() {
        std::string error;
        auto store = KeyValueStore::open(path(), error);
        if (!store)
            std::abort();
        auto batch = store->batch();
        for (int year = 2022; year <= 2024; ++year) {
            for (int month = 1; month <= 12; ++month) {
                for (int day = 1; day <= daysInMonth(year, month); ++day) {
                    const std::string key = MonthGrid::dayKey(year, month, day);
                    store->setInt(key + "number", day % 9);
                    store->setString(key + "namess", "10:00:00 获得 开心喵\n");
                }
            }
        }
        store->setInt("AllCatNumber", 4000);
        store->setInt("SaveDays", 1000);
        store->setInt("SaveHappyCat", 2500);
    }
    std::string path() const { return m_folder.path + "/store.db"; }

private:
    TempFolder m_folder;
};

const CalendarFile& calendarFile() {
    static const CalendarFile file;
    return file;
}

std::unique_ptr<KeyValueStore> openCold(benchmark::State& state) {
    std::string error;
    auto store = KeyValueStore::open(calendarFile().path(), error);
    if (!store)
        state.SkipWithError(error.c_str());
    return store;
}

// A calendar of 42 cells as the page builds it, on a bare scene with only the services it reads.
struct Calendar {
    Calendar() {
        Node& root = scene.createRoot("calendarCanvas");
        control = &root.add<CalendarControl>();
        control->TotalText = &root.addChild("TotalText");
        control->TotalText.get()->add<Text>();
        control->nowDateText = &root.addChild("nowDateText");
        control->nowDateText.get()->add<Text>();
        control->downText = &root.addChild("downText");
        control->downText.get()->add<Text>();
        for (int i = 0; i < 42; ++i) {
            Node& cell = root.addChild("dateItem" + std::to_string(i));
            cell.add<Image>();
            cell.addChild("Text").add<Text>();
            cell.addChild("Image");
            control->dateItem.push_back(&cell);
        }
        scene.services().provide(&clock);
    }
    Scene scene{"bench"};
    LocalClock clock = LocalClock::simulated(DateTime(kYear, kMonth, 17, 10, 0));
    CalendarControl* control = nullptr;
};

void barePointReads(benchmark::State& state, bool withCounters) {
    std::vector<std::string> keys;
    if (withCounters)
        keys = {"AllCatNumber", "SaveDays", "SaveHappyCat"};
    for (int day = 1; day <= 31; ++day)
        keys.push_back(MonthGrid::dayKey(kYear, kMonth, day) + "number");
    for (auto _ : state) {
        state.PauseTiming();
        auto store = openCold(state);
        state.ResumeTiming();
        int sum = 0;
        for (const std::string& key : keys)
            sum += store->getInt(key);
        benchmark::DoNotOptimize(sum);
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
}

void BM_MonthGridDraw31(benchmark::State& state) {
    Calendar calendar;
    const std::vector<float> tints = MonthGrid::defaultTints();
    for (auto _ : state) {
        state.PauseTiming();
        auto store = openCold(state);
        state.ResumeTiming();
        MonthGrid::draw(calendar.control->dateItem, {kYear, kMonth}, *store, tints,
                        DateTime(kYear, kMonth, 17));
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MonthGridDraw31);

void BM_BarePointReads31(benchmark::State& state) {
    barePointReads(state, false);
}
BENCHMARK(BM_BarePointReads31);

void BM_CalendarSummaryAndMonth(benchmark::State& state) {
    Calendar calendar;
    for (auto _ : state) {
        state.PauseTiming();
        auto store = openCold(state);
        calendar.scene.services().provide(store.get());
        state.ResumeTiming();
        calendar.control->reFreshTotal();
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CalendarSummaryAndMonth);

void BM_BarePointReads34(benchmark::State& state) {
    barePointReads(state, true);
}
BENCHMARK(BM_BarePointReads34);

} // namespace
