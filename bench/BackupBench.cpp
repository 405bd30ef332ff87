// Backup of a journal of 20,000 cats against the store alone, side by side in one run:
//   Export: export_ms   the backup document of the whole store, written to a file
//           read_ms     reading every key of the same store (one range read)
//           ratio       export / read (the target is at most 3)
//   Import: import_ms   reading and checking the file, restoring it into an empty store in one batch and
//                       checking the journal there
//           write_ms    writing the same keys into an empty store in one batch
//           ratio       import / write (the target is at most 3)
//   CsvMemory: growth of resident memory while the CSV of 2,000 and of 20,000 cats is written, each in a
//           child process, beside the size of the larger CSV: the growth stays flat while the file grows
//           tenfold (the target: proportional to one record, not to the file)
#include "ChildMemory.h"
#include "TempFolder.h"
#include "backup/BackupExport.h"
#include "backup/BackupImport.h"
#include "journal/CatJournal.h"
#include "platform/dates/LocaleTexts.h"
#include "platform/store/KeyValueStore.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

using namespace purrnal;

namespace {

constexpr int kCats = 20000;

std::string fileIn(const TempFolder& folder, const char* name) {
    return folder.path + "/" + name;
}

// A journal of `cats` records, two hours apart, with stories, comforts and deletions as people leave them.
bool makeJournal(const std::string& path, int cats) {
    std::string error;
    auto store = KeyValueStore::open(path, error);
    if (!store)
        return false;
    LocaleTexts texts;
    CatJournal journal(*store, texts);
    auto batch = store->batch();
    const DateTime start(2019, 1, 1, 8, 0);
    for (int i = 0; i < cats; ++i) {
        const bool sad = i % 3 == 0;
        const CatRecord record{"猫猫" + std::to_string(i),
                               sad ? "难过" : "开心",
                               1 + i % 5,
                               sad ? "NagetiveCat" : "PositiveCat",
                               i % 29,
                               i % 4 == 0 ? "今天和朋友去看海，风很大，\"下次还去\"。" : ""};
        const auto j = journal.append(record, DateTime::fromLocalSeconds(start.localSeconds() + i * 7200));
        if (!j)
            return false;
        if (sad && i % 2 == 0)
            journal.stroke(*j, DateTime::fromLocalSeconds(start.localSeconds() + i * 7200 + 60));
        if (i % 50 == 0)
            journal.remove(*j);
    }
    return true;
}

const TempFolder& journalFolder() {
    static const TempFolder folder;
    static const bool made = makeJournal(fileIn(folder, "journal.db"), kCats) &&
                             makeJournal(fileIn(folder, "small.db"), kCats / 10);
    if (!made)
        std::fprintf(stderr, "backup bench: cannot make the journal\n");
    return folder;
}

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void Export(benchmark::State& state) {
    const TempFolder& folder = journalFolder();
    std::string error;
    double exportMs = 0, readMs = 0;
    for (auto _ : state) {
        auto t = std::chrono::steady_clock::now();
        {
            auto store =
                KeyValueStore::open(fileIn(folder, "journal.db"), error, KeyValueStore::Access::ReadOnly);
            benchmark::DoNotOptimize(store->entries());
        }
        readMs += millisecondsSince(t);
        t = std::chrono::steady_clock::now();
        {
            auto store =
                KeyValueStore::open(fileIn(folder, "journal.db"), error, KeyValueStore::Access::ReadOnly);
            if (!exportBackup(*store, DateTime(2024, 9, 17), fileIn(folder, "backup.json"), error))
                state.SkipWithError(error.c_str());
        }
        exportMs += millisecondsSince(t);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["export_ms"] = exportMs / n;
    state.counters["read_ms"] = readMs / n;
    state.counters["ratio"] = exportMs / readMs;
}
BENCHMARK(Export)->Unit(benchmark::kMillisecond)->Iterations(3);

void Import(benchmark::State& state) {
    const TempFolder& folder = journalFolder();
    std::string error;
    {
        auto store =
            KeyValueStore::open(fileIn(folder, "journal.db"), error, KeyValueStore::Access::ReadOnly);
        if (!exportBackup(*store, DateTime(2024, 9, 17), fileIn(folder, "backup.json"), error))
            state.SkipWithError(error.c_str());
    }
    std::vector<std::pair<std::string, StoreValue>> keys;
    {
        auto store =
            KeyValueStore::open(fileIn(folder, "journal.db"), error, KeyValueStore::Access::ReadOnly);
        keys = store->entries();
    }
    LocaleTexts texts;
    double importMs = 0, writeMs = 0;
    int run = 0;
    for (auto _ : state) {
        const std::string written = fileIn(folder, "written.db") + std::to_string(run);
        const std::string imported = fileIn(folder, "imported.db") + std::to_string(run++);
        auto t = std::chrono::steady_clock::now();
        {
            auto store = KeyValueStore::open(written, error);
            auto batch = store->batch();
            for (const auto& [key, value] : keys) {
                if (const int* number = std::get_if<int>(&value))
                    store->setInt(key, *number);
                else
                    store->setString(key, std::get<std::string>(value));
            }
        }
        writeMs += millisecondsSince(t);
        t = std::chrono::steady_clock::now();
        {
            auto store = KeyValueStore::open(imported, error);
            auto backup = readBackupFile(fileIn(folder, "backup.json"), error);
            if (!backup || !importBackup(*store, texts, *backup, DateTime(2024, 9, 17), error))
                state.SkipWithError(error.c_str());
        }
        importMs += millisecondsSince(t);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["import_ms"] = importMs / n;
    state.counters["write_ms"] = writeMs / n;
    state.counters["ratio"] = importMs / writeMs;
}
BENCHMARK(Import)->Unit(benchmark::kMillisecond)->Iterations(3);

// How much resident memory a child process grows by while it writes the CSV of `store`; -1 on failure.
double csvGrowthInChild(const std::string& store, const std::string& csv) {
    return growthInChild([&] {
        std::string error;
        auto opened = KeyValueStore::open(store, error, KeyValueStore::Access::ReadOnly);
        return opened && exportCsv(*opened, csv, error);
    });
}

void CsvMemory(benchmark::State& state) {
    const TempFolder& folder = journalFolder();
    double small = 0, large = 0;
    for (auto _ : state) {
        small = csvGrowthInChild(fileIn(folder, "small.db"), fileIn(folder, "small.csv"));
        large = csvGrowthInChild(fileIn(folder, "journal.db"), fileIn(folder, "journal.csv"));
    }
    state.counters["growth_MiB_2000"] = small;
    state.counters["growth_MiB_20000"] = large;
    state.counters["csv_MiB_20000"] =
        static_cast<double>(std::filesystem::file_size(fileIn(folder, "journal.csv"))) / (1024.0 * 1024.0);
}
BENCHMARK(CsvMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
