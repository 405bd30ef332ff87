// The journal writer against a bare SQLite transaction of the same writes. (The whole home frame is in
// HomeBench.)
#include "DiaryRuntime.h"
#include "TempFolder.h"
#include "journal/CatJournal.h"
#include "mainscreen/MainControl.h"
#include "platform/dates/DateTimeText.h"
#include "platform/dates/LocaleTexts.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/store/KeyValueStore.h"
#include "scenes/SceneCatalog.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <unistd.h>

using namespace purrnal;

namespace {

CatRecord sampleCat(int i) {
    // The level cycles through 1 to 5, so i = 7 gives 3; the other fields stay the same, which
    // keeps the text lengths equal between records.
    return {"开心喵", "开心", 1 + i % 5, "PositiveCat", 13, "和朋友去看海"};
}

// Opening the store happens before the loop, so only appends are timed. They all go to one store
// file, which grows as the run goes on. The folder is declared first and so outlives the store
// inside it.
void BM_SaveNewCat(benchmark::State& state) {
    TempFolder folder;
    std::string error;
    auto store = KeyValueStore::open(folder.path + "/store.db", error);
    LocaleTexts texts;
    CatJournal journal(*store, texts);
    DateTime now(2024, 3, 5, 8, 0);
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(journal.append(sampleCat(i), now.addMinutes(i + 1)));
        ++i;
    }
}
BENCHMARK(BM_SaveNewCat)->Unit(benchmark::kMicrosecond);

// The same keys and values as one append, written by hand in one transaction with prepared statements.
void BM_BareSqliteSaveNewCat(benchmark::State& state) {
    TempFolder folder;
    sqlite3* db = nullptr;
    sqlite3_open((folder.path + "/bare.db").c_str(), &db);
    // WAL with synchronous=FULL syncs the log at each commit, so a durable write is part of the
    // measured cost. Exclusive locking is set before WAL mode, which lets SQLite keep the WAL
    // index in its own memory instead of a shared file.
    sqlite3_exec(db,
                 "PRAGMA locking_mode=EXCLUSIVE; PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                 "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT, WITHOUT ROWID;",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    // Prepared once, so SQL parsing stays out of the timing. Parameter 2 appears twice, so one
    // binding serves both the insert and the update of an existing key.
    sqlite3_prepare_v2(db,
                       "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = ?2",
                       -1, &upsert, nullptr);
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_prepare_v2(db, "BEGIN", -1, &begin, nullptr);
    sqlite3_prepare_v2(db, "COMMIT", -1, &commit, nullptr);
    LocaleTexts texts;
    DateTime now(2024, 3, 5, 8, 0);
    int n = 0;
    std::string log;
    auto put = [&](const std::string& key, auto value) {
        // The key is bound without a copy: the caller's string lives until put returns, and the
        // step has run by then. The next call binds a new key before it steps again.
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        // The choice is made at compile time, because an int has no data() or size() and the text
        // branch would not compile for it.
        if constexpr (std::is_same_v<decltype(value), int>)
            sqlite3_bind_int(upsert, 2, value);
        else
            sqlite3_bind_text(upsert, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        sqlite3_step(upsert);
        // A stepped statement must be reset before it accepts new bindings.
        sqlite3_reset(upsert);
    };
    for (auto _ : state) {
        CatRecord cat = sampleCat(n);
        DateTime moment = now.addMinutes(n + 1);
        std::string stamp = toStoredText(moment);
        // One transaction holds all twenty upserts of a record, so they share a single sync at the
        // commit instead of paying for one each.
        sqlite3_step(begin);
        sqlite3_reset(begin);
        for (const char* prefix : {"CatName", "AllCatName"})
            put(CatJournal::key(prefix, n), cat.name);
        for (const char* prefix : {"CatNickName", "AllCatNickName"})
            put(CatJournal::key(prefix, n), cat.nickname);
        for (const char* prefix : {"CatType", "AllCatType"})
            put(CatJournal::key(prefix, n), cat.type);
        for (const char* prefix : {"CatThink", "AllCatThink"})
            put(CatJournal::key(prefix, n), cat.think);
        for (const char* prefix : {"CatTime", "AllCatTime"})
            put(CatJournal::key(prefix, n), stamp);
        put(CatJournal::key("CatLevel", n), cat.level);
        put(CatJournal::key("CatSprite", n), cat.sprite);
        put(CatJournal::key("CatIndex", n), n);
        put(CatJournal::key("AllCatNickLevel", n), cat.level);
        put(CatJournal::key("AllCatSprite", n), cat.sprite);
        put(std::string("AllCatNumber"), n + 1);
        put(std::string("2024-3-5number"), n + 1);
        // The day's log is kept in memory and stored whole under one key, so this value gains a
        // line with each iteration and later writes carry more text.
        log += texts.longTime(moment) + " 获得 " + cat.name + "\n";
        put(std::string("2024-3-5namess"), log);
        put(std::string("SaveHappyCat"), n + 1);
        put(std::string("NowCatNumber"), n + 1);
        sqlite3_step(commit);
        sqlite3_reset(commit);
        ++n;
    }
    // Statements go before the connection, since sqlite3_close refuses to close while any are
    // unfinalized.
    sqlite3_finalize(upsert);
    sqlite3_finalize(begin);
    sqlite3_finalize(commit);
    sqlite3_close(db);
}
BENCHMARK(BM_BareSqliteSaveNewCat)->Unit(benchmark::kMicrosecond);

// A store holding 40 living cats and, with `history`, that many older records of earlier days.
std::string prepareStore(const std::string& folder, int history) {
    std::string path = folder + "/diary-" + std::to_string(history) + ".db";
    std::string error;
    auto store = KeyValueStore::open(path, error);
    LocaleTexts texts;
    CatJournal journal(*store, texts);
    DateTime old(2020, 1, 1, 9, 0);
    // One record an hour: 5000 of them run from 1 January to 27 July 2020, well before the living
    // cats' day.
    for (int i = 0; i < history; ++i)
        journal.append(sampleCat(i), old.addHours(i));
    // Runs between the two batches, so it sees the old records but none of the forty appended
    // below.
    journal.compact({});
    DateTime today(2024, 3, 5, 8, 0);
    // Minutes 8:00 to 8:39 lie before the noon at which startUp begins its local time. Sprites
    // wrap after 28, so the last cat, i = 39, gets 10.
    for (int i = 0; i < 40; ++i)
        journal.append({"开心喵", "开心", 5, "PositiveCat", i % 29, ""}, today.addMinutes(i));
    store->setInt("Teach", 1);
    // Only the path is handed back; the local store goes out of scope here, before startUp opens
    // the same file.
    return path;
}

// The store is built once, outside the timing. Each iteration then covers creating the runtime,
// its first frame and its destruction, which comes before the next iteration opens the file again.
void startUp(benchmark::State& state, int history) {
    TempFolder folder;
    std::string path = prepareStore(folder.path, history);
    const RuntimeConfig config = diaryConfig(path, DateTime(2024, 3, 5, 12, 0));
    for (auto _ : state) {
        auto runtime = startDiary(config);
        runtime->runFrame(1.0 / 60, 1.0 / 60);
        benchmark::DoNotOptimize(runtime.get());
    }
}

void BM_StartUp40Cats(benchmark::State& state) {
    startUp(state, 0);
}
// Differs from the run above only in its history, so the gap between the two figures is what 5000
// old records add to a start.
void BM_StartUp40CatsAnd5000Records(benchmark::State& state) {
    startUp(state, 5000);
}
BENCHMARK(BM_StartUp40Cats)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUp40CatsAnd5000Records)->Unit(benchmark::kMillisecond);

} // namespace
