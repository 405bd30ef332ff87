// Resident memory after a long session of entries against opening the store they leave, side by side in
// one run. Each side runs in a fresh process of its own (this program, started again to do only that), and
// reports how much its resident memory grew:
//   appends_MiB   one run of 5,000 entries on one day (the day's log, rewritten whole by every entry,
//                 grows to about 150 KB)
//   open_MiB      opening the store those entries left and reading every key once
//   ratio         appends / open: the store's memory follows the live data when it stays near 1 (the target
//                 is at most 2)
#include "ChildMemory.h"
#include "TempFolder.h"
#include "journal/CatJournal.h"
#include "platform/dates/LocaleTexts.h"
#include "platform/store/KeyValueStore.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace purrnal;

namespace {

constexpr int kAppends = 5000;

bool appendEntries(const std::string& path) {
    std::string error;
    auto store = KeyValueStore::open(path, error);
    if (!store)
        return false;
    LocaleTexts texts;
    CatJournal journal(*store, texts);
    // One day: an entry every 15 seconds from just after midnight.
    const DateTime start(2024, 3, 5, 0, 0, 1);
    for (int i = 0; i < kAppends; ++i) {
        if (!journal.append({"开心喵", "开心", 1 + i % 5, "PositiveCat", i % 29, "和朋友去公园，很开心"},
                            start.addSeconds(i * 15)))
            return false;
    }
    return true;
}

bool openAndReadAll(const std::string& path) {
    std::string error;
    auto store = KeyValueStore::open(path, error);
    if (!store)
        return false;
    store->preload("");
    return store->getInt("AllCatNumber") == kAppends;
}

void BM_MemoryAfter5000AppendsAgainstOpen(benchmark::State& state) {
    TempFolder folder;
    const std::string path = folder.path + "/store.db";
    double appends = -1, open = -1;
    for (auto _ : state) {
        appends = growthInProgram({"/proc/self/exe", "--store-memory-child", "appends", path});
        open = growthInProgram({"/proc/self/exe", "--store-memory-child", "open", path});
    }
    if (appends < 0 || open < 0) {
        state.SkipWithError("a measuring child failed");
        return;
    }
    state.counters["appends_MiB"] = appends;
    state.counters["open_MiB"] = open;
    state.counters["ratio"] = appends / std::max(open, 0.01);
}
BENCHMARK(BM_MemoryAfter5000AppendsAgainstOpen)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

namespace purrnal {

// The measuring child of the benchmark above: `purrnal_bench --store-memory-child appends|open STORE`.
int storeMemoryChild(const char* kind, const char* path) {
    if (std::string(kind) == "appends")
        return reportGrowth([&] { return appendEntries(path); });
    return reportGrowth([&] { return openAndReadAll(path); });
}

} // namespace purrnal
