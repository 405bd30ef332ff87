// Resident memory after a long session of entries against opening the store they leave, side by side in
// one run. Each side runs in a child process forked from the same state, and reports how much its resident
// memory grew:
//   appends_MiB   one run of 5,000 entries on one day (the day's log, rewritten whole by every entry,
//                 grows to about 150 KB)
//   open_MiB      opening the store those entries left and reading every key once
//   ratio         appends / open: the store's memory follows the live data when it stays near 1 (the target
//                 is at most 2)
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

double residentMiB() {
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Runs `work` in a forked child and returns how much the child's resident memory grew (MiB); -1 on failure.
template <class Work> double growthInChild(Work&& work) {
    int pipe[2];
    if (::pipe(pipe) != 0)
        return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipe[0]);
        const double before = residentMiB();
        const bool ok = work();
        const double growth = ok ? residentMiB() - before : -1;
        (void)!::write(pipe[1], &growth, sizeof growth);
        ::_exit(0);
    }
    ::close(pipe[1]);
    double growth = -1;
    if (::read(pipe[0], &growth, sizeof growth) != sizeof growth)
        growth = -1;
    ::close(pipe[0]);
    ::waitpid(pid, nullptr, 0);
    return growth;
}

struct Folder {
    std::string path;
    Folder() {
        std::string name = (std::filesystem::temp_directory_path() / "purrnal-memory-XXXXXX").string();
        if (::mkdtemp(name.data()))
            path = name;
    }
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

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
    Folder folder;
    const std::string path = folder.path + "/store.db";
    double appends = -1, open = -1;
    for (auto _ : state) {
        appends = growthInChild([&] { return appendEntries(path); });
        open = growthInChild([&] { return openAndReadAll(path); });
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
