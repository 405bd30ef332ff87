// The store against bare SQLite and a bare hash map, each pair measured side by side in one run:
//   BM_StoreBatch26 / BM_BareSqliteTxn26          one user action: 26 writes in one transaction
//   BM_StoreReadInt / BM_UnorderedMapFind         one read of a present key the store remembers
//   BM_StoreOpen100k / BM_BareSqliteLoad100k      opening a store of 100,000 keys, against reading them all
// BM_StoreReadMissing reads a key remembered as absent; BM_StoreFirstRead reads a key of a 100,000-key file
// for the first time (one indexed query); BM_StoreOpen100kRead160 opens that file and reads what the home
// screen reads of forty cats. BM_BareSqliteTxn26Normal and BM_BareQuickCheck100k are for reference: the
// price of synchronous=FULL over NORMAL, and of the integrity check that open does not run.

#include "platform/store/KeyValueStore.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

using namespace purrnal;
namespace fs = std::filesystem;

namespace {

// Times a key-value store on disk and in memory, with bare SQLite or a hash map doing comparable
// work beside it. The write benchmarks each get a fresh temporary folder, and the cached-read ones
// a store in memory. The open and first-read ones share one large file, built on first use and
// closed again before they open it. Key lists and shared data are made before the timed loops.
// Folders are declared ahead of the stores inside them, so a store is closed before its folder is
// deleted.
class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "purrnal-bench-XXXXXX").string();
        // mkdtemp replaces the six X's in place, so the string must be writable; afterwards it
        // holds the real folder name.
        if (!::mkdtemp(pattern.data()))
            std::abort();
        m_path = pattern;
    }
    // Two copies would both delete the same folder, the first while the other still used it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir() {
        // With an error code remove_all reports failure instead of throwing, which matters in a
        // destructor.
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    std::string file(const std::string& name) const { return (m_path / name).string(); }

private:
    fs::path m_path;
};

// Despite the name, a failed open doesn't end the program: the run is marked as skipped and null
// comes back. Callers that read or write through the store must return on null first.
std::unique_ptr<KeyValueStore> openOrDie(const std::string& path, benchmark::State& state) {
    std::string error;
    auto store = KeyValueStore::open(path, error);
    if (!store)
        state.SkipWithError(error.c_str());
    return store;
}

// The keys one appended cat writes: its screen slot, its journal record, the counters and the day's log.
struct ActionKey {
    const char* prefix;
    bool isInt;
};
// Thirteen integers and thirteen texts. Keep the size in step with the list: with fewer entries it
// would still compile, but the rest would have null prefixes, from which actionKey can't build a
// string.
constexpr ActionKey kActionKeys[26] = {
    {"CatName", false},          {"CatNickName", false},    {"CatLevel", true},
    {"CatType", false},          {"CatSprite", true},       {"CatThink", false},
    {"CatTime", false},          {"CatIndex", true},        {"AllCatName", false},
    {"AllCatNickName", false},   {"AllCatNickLevel", true}, {"AllCatType", false},
    {"AllCatSprite", true},      {"AllCatThink", false},    {"AllCatTime", false},
    {"AllCatAnwei", false},      {"CatAnwei", true},        {"AllCatChangeLevel", true},
    {"AllCatChangeTime", false}, {"AllCatDelete", true},    {"AllCatNumber", true},
    {"NowCatNumber", true},      {"SaveDays", true},        {"SaveHappyCat", true},
    {"2024-3-5number", true},    {"2024-3-5namess", false},
};

// Prefix and index are simply joined: CatName with index 3 gives CatName3. The write benchmarks
// raise the index each round, so every round writes 26 new keys and the table keeps growing.
std::string actionKey(const ActionKey& k, int64_t index) {
    return std::string(k.prefix) + std::to_string(index);
}

std::string actionText(int64_t index) {
    return "今天和朋友去公园，很开心 " + std::to_string(index);
}

// A bare connection set up as the store sets up its own, with the same table.
sqlite3* openBare(const std::string& path, const char* synchronous) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                    nullptr);
    // Exclusive locking is set before WAL is first used, which lets SQLite keep the WAL index in
    // ordinary memory instead of a shared-memory file.
    sqlite3_exec(db, "PRAGMA locking_mode = EXCLUSIVE; PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, synchronous, nullptr, nullptr, nullptr);
    // WITHOUT ROWID keeps the rows in the primary key's own tree, so finding a key takes one
    // search. In a STRICT table an ANY column stores a value as given, without converting it, and
    // the check then admits integers and texts alone.
    sqlite3_exec(db,
                 "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL "
                 "CHECK (typeof(value) IN ('integer', 'text'))) STRICT, WITHOUT ROWID",
                 nullptr, nullptr, nullptr);
    return db;
}

void BM_StoreBatch26(benchmark::State& state) {
    TempDir dir;
    auto store = openOrDie(dir.file("purrnal.db"), state);
    if (!store)
        return;
    int64_t index = 0;
    for (auto _ : state) {
        // The batch lives for one iteration, so its end falls within the measured time. Building
        // the keys and texts is timed too, as it is in bareTxn26, so that cost weighs on both
        // sides.
        auto batch = store->batch();
        for (const ActionKey& k : kActionKeys) {
            if (k.isInt)
                store->setInt(actionKey(k, index), static_cast<int>(index));
            else
                store->setString(actionKey(k, index), actionText(index));
        }
        ++index;
    }
}
BENCHMARK(BM_StoreBatch26)->Unit(benchmark::kMicrosecond);

// The three statements are prepared once, outside the timed loop, and reused through reset; the
// measured time holds binding, stepping and string building, but no SQL parsing.
void bareTxn26(benchmark::State& state, const char* synchronous) {
    TempDir dir;
    sqlite3* db = openBare(dir.file("bare.db"), synchronous);
    sqlite3_stmt *begin, *commit, *upsert;
    sqlite3_prepare_v2(db, "BEGIN", -1, &begin, nullptr);
    sqlite3_prepare_v2(db, "COMMIT", -1, &commit, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO kv (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = "
                       "excluded.value",
                       -1, &upsert, nullptr);
    int64_t index = 0;
    for (auto _ : state) {
        sqlite3_step(begin);
        sqlite3_reset(begin);
        for (const ActionKey& k : kActionKeys) {
            const std::string key = actionKey(k, index);
            sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            // Declared outside the branch because SQLITE_STATIC makes SQLite keep the pointer
            // without copying: key and text must both live until the step below is done.
            std::string text;
            if (k.isInt) {
                sqlite3_bind_int(upsert, 2, static_cast<int>(index));
            } else {
                text = actionText(index);
                sqlite3_bind_text(upsert, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
            }
            if (sqlite3_step(upsert) != SQLITE_DONE)
                state.SkipWithError(sqlite3_errmsg(db));
            // A stepped statement must be reset before it can be bound again. Reset keeps the old
            // bindings, whose strings are about to die, so each round has to bind both parameters
            // anew before stepping.
            sqlite3_reset(upsert);
        }
        if (sqlite3_step(commit) != SQLITE_DONE)
            state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_reset(commit);
        ++index;
    }
    // Statements go before the connection, since sqlite3_close refuses to close while any are left
    // unfinalized.
    sqlite3_finalize(begin);
    sqlite3_finalize(commit);
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}

void BM_BareSqliteTxn26(benchmark::State& state) {
    bareTxn26(state, "PRAGMA synchronous = FULL");
}
BENCHMARK(BM_BareSqliteTxn26)->Unit(benchmark::kMicrosecond);

// Under WAL, NORMAL leaves out the sync of the log at each commit that FULL makes, and syncs at
// checkpoints instead.
void BM_BareSqliteTxn26Normal(benchmark::State& state) {
    bareTxn26(state, "PRAGMA synchronous = NORMAL");
}
BENCHMARK(BM_BareSqliteTxn26Normal)->Unit(benchmark::kMicrosecond);

// 20,000 keys, about a thousand cats' worth, read in a shuffled order.
std::vector<std::string> readKeys() {
    std::vector<std::string> keys;
    for (int i = 0; i < 20000; ++i)
        keys.push_back("AllCatSprite" + std::to_string(i));
    // The fixed seed gives the store and the hash map the same order of reads, so their times can
    // be compared.
    std::shuffle(keys.begin(), keys.end(), std::mt19937(42));
    return keys;
}

void BM_StoreReadInt(benchmark::State& state) {
    const std::vector<std::string> keys = readKeys();
    auto store = openOrDie(":memory:", state);
    if (!store)
        return;
    {
        // The inner block ends the batch before the first timed read.
        auto batch = store->batch();
        for (size_t i = 0; i < keys.size(); ++i)
            store->setInt(keys[i], static_cast<int>(i));
    }
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->getInt(keys[i]));
        // Wraps without a division: after index 19,999 comes 0.
        i = i + 1 == keys.size() ? 0 : i + 1;
    }
}
BENCHMARK(BM_StoreReadInt);

void BM_StoreReadMissing(benchmark::State& state) {
    std::vector<std::string> keys = readKeys();
    auto store = openOrDie(":memory:", state);
    if (!store)
        return;
    // This untimed pass asks the empty store for every key once, so the timed reads below are all
    // repeated misses.
    for (const std::string& k : keys)
        benchmark::DoNotOptimize(store->getString(k));
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->getString(keys[i]));
        i = i + 1 == keys.size() ? 0 : i + 1;
    }
}
BENCHMARK(BM_StoreReadMissing);

void BM_UnorderedMapFind(benchmark::State& state) {
    const std::vector<std::string> keys = readKeys();
    std::unordered_map<std::string, int> map;
    for (size_t i = 0; i < keys.size(); ++i)
        map.emplace(keys[i], static_cast<int>(i));
    size_t i = 0;
    for (auto _ : state) {
        // The result of find is used unchecked, which holds because every key was put into the map
        // above.
        benchmark::DoNotOptimize(map.find(keys[i])->second);
        i = i + 1 == keys.size() ? 0 : i + 1;
    }
}
BENCHMARK(BM_UnorderedMapFind);

// The four keys of a living cat's screen slot that the home screen reads at start-up.
constexpr ActionKey kSlotKeys[4] = {
    {"CatName", false}, {"CatType", false}, {"CatLevel", true}, {"CatSprite", true}};
// Forty slots of four keys each make the 160 keys that BM_StoreOpen100kRead160 reads.
constexpr int kSlots = 40;

// A store of 100,000 journal keys, half integers and half texts, and forty screen slots, written once for the
// open and first-read benchmarks.
class LargeStore {
public:
    LargeStore() : m_path(m_dir.file("large.db")) {
        std::string error;
        auto store = KeyValueStore::open(m_path, error);
        if (!store)
            std::abort();
        // Declared after the store, so the batch ends first and the store closes next, both before
        // the constructor returns. The loops write 2 × 50,000 journal keys and 40 × 4 slot keys,
        // 100,160 rows in all.
        auto batch = store->batch();
        for (int i = 0; i < 50000; ++i) {
            store->setInt("AllCatSprite" + std::to_string(i), i);
            store->setString("AllCatName" + std::to_string(i), "开心的小猫 " + std::to_string(i));
        }
        for (int i = 0; i < kSlots; ++i) {
            for (const ActionKey& k : kSlotKeys) {
                if (k.isInt)
                    store->setInt(actionKey(k, i), i);
                else
                    store->setString(actionKey(k, i), actionText(i));
            }
        }
    }
    const std::string& path() const { return m_path; }

private:
    // Must stay above m_path: members are initialised in order of declaration, and the path is
    // made from this folder.
    TempDir m_dir;
    std::string m_path;
};

// The static is built on the first call and lasts until the program exits, when its folder is
// removed. Benchmarks call this before their loops, so the building isn't timed, and they must
// leave the contents as they are for the others.
const LargeStore& largeStore() {
    static const LargeStore store;
    return store;
}

void BM_StoreOpen100k(benchmark::State& state) {
    const std::string& path = largeStore().path();
    for (auto _ : state) {
        // The store goes out of scope in each iteration, so closing it is timed along with
        // opening.
        auto store = openOrDie(path, state);
        benchmark::DoNotOptimize(store.get());
    }
}
BENCHMARK(BM_StoreOpen100k)->Unit(benchmark::kMicrosecond);

void BM_StoreOpen100kRead160(benchmark::State& state) {
    const std::string& path = largeStore().path();
    std::vector<std::string> keys;
    for (int i = 0; i < kSlots; ++i) {
        for (const ActionKey& k : kSlotKeys)
            keys.push_back(actionKey(k, i));
    }
    for (auto _ : state) {
        auto store = openOrDie(path, state);
        if (!store)
            return;
        size_t bytes = 0;
        // Each key is asked for both as text and as integer, whatever its kind, so 160 keys make
        // 320 calls. The sum gives the results a use, so that the reads can't be optimised away.
        for (const std::string& k : keys)
            bytes += store->getString(k).size() + static_cast<size_t>(store->getInt(k));
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_StoreOpen100kRead160)->Unit(benchmark::kMicrosecond);

// Every journal key of the large store once, in a shuffled order; the store is opened again (untimed) when
// all have been read, so each timed read is a first one.
void BM_StoreFirstRead(benchmark::State& state) {
    const std::string& path = largeStore().path();
    std::vector<std::string> keys;
    for (int i = 0; i < 50000; ++i) {
        keys.push_back("AllCatSprite" + std::to_string(i));
        keys.push_back("AllCatName" + std::to_string(i));
    }
    std::shuffle(keys.begin(), keys.end(), std::mt19937(7));
    std::unique_ptr<KeyValueStore> store;
    // Starting at the end makes the first iteration open the store; after that it is reopened once
    // every 100,000 reads.
    size_t i = keys.size();
    for (auto _ : state) {
        if (i == keys.size()) {
            state.PauseTiming();
            // The old store is closed first; assignment alone would open the new one while the old
            // still held the file.
            store.reset();
            store = openOrDie(path, state);
            i = 0;
            state.ResumeTiming();
            if (!store)
                return;
        }
        benchmark::DoNotOptimize(store->hasKey(keys[i++]));
    }
}
BENCHMARK(BM_StoreFirstRead);

void BM_BareSqliteLoad100k(benchmark::State& state) {
    const std::string& path = largeStore().path();
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db, "SELECT key, value FROM kv", -1, &select, nullptr);
        size_t bytes = 0;
        while (sqlite3_step(select) == SQLITE_ROW) {
            bytes += static_cast<size_t>(sqlite3_column_bytes(select, 0));
            // The type is asked for before the value is read, since a column call that converts
            // the value would leave the type undefined. The loop touches both columns of every
            // row, and opening, preparing and closing are timed as well.
            if (sqlite3_column_type(select, 1) == SQLITE_INTEGER)
                bytes += static_cast<size_t>(sqlite3_column_int(select, 1));
            else
                bytes += static_cast<size_t>(sqlite3_column_bytes(select, 1));
        }
        benchmark::DoNotOptimize(bytes);
        sqlite3_finalize(select);
        sqlite3_close(db);
    }
}
BENCHMARK(BM_BareSqliteLoad100k)->Unit(benchmark::kMillisecond);

void BM_BareQuickCheck100k(benchmark::State& state) {
    const std::string& path = largeStore().path();
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        // With no callback the result rows are dropped, but sqlite3_exec still runs the check to
        // its end; only its time is of interest.
        sqlite3_exec(db, "PRAGMA quick_check", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
}
BENCHMARK(BM_BareQuickCheck100k)->Unit(benchmark::kMillisecond);

} // namespace
