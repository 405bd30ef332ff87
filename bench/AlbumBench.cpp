// The album over a journal of 5,000 records: a page refresh at the start and at the end of the journal
// and a search over the whole range, each next to the bare store reads that the same work needs.
#include "DiaryRuntime.h"
#include "TempFolder.h"
#include "album/MemorCanvas.h"
#include "journal/CatJournal.h"
#include "journal/CatType.h"
#include "platform/dates/DateTimeText.h"
#include "platform/dates/LocaleTexts.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/store/KeyValueStore.h"
#include "scenes/SceneCatalog.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>
#include <unistd.h>

using namespace purrnal;

namespace {

constexpr int kRecords = 5000;

struct AlbumFixture {
    // Declared first, so it goes last: the runtime closes the store before the folder is removed.
    TempFolder folder;
    std::unique_ptr<Runtime> runtime;
    MemorCanvas* album = nullptr;

    AlbumFixture() {
        fill(folder.path + "/album.db");
        runtime = startDiary(diaryConfig(folder.path + "/album.db", DateTime(2024, 3, 5, 12, 0)));
        runtime->runFrame(1.0 / 60, 1.0 / 60);
        album = runtime->scene().find("MemorCanvas")->get<MemorCanvas>();
    }

    // Five thousand records over two years, one in three negative, one in ten deleted.
    static void fill(const std::string& path) {
        std::string error;
        auto store = KeyValueStore::open(path, error);
        LocaleTexts texts;
        CatJournal journal(*store, texts);
        auto batch = store->batch();
        DateTime first(2022, 3, 5, 8, 0);
        for (int i = 0; i < kRecords; ++i) {
            const char* type = i % 3 == 1 ? "NagetiveCat" : "PositiveCat";
            journal.append({"开心喵", "开心", 1 + i % 5, type, i % 29, "和朋友去看海"},
                           first.addHours(3 * i));
            if (i % 10 == 7)
                journal.remove(i);
        }
        journal.compact({});
        store->setInt("Teach", 1);
    }

    KeyValueStore& store() { return runtime->store(); }

    // Lets the search reset that every refresh schedules run, outside the timed part.
    void settle(benchmark::State& state, int64_t iteration) {
        if (iteration % 256 != 255)
            return;
        state.PauseTiming();
        runtime->runFrame(0.3, 0.3);
        state.ResumeTiming();
    }
};

void freshCatOnPage(benchmark::State& state, bool lastPage) {
    AlbumFixture f;
    f.album->refushNumber();
    const int page = lastPage ? f.album->allPage : 1;
    int64_t n = 0;
    for (auto _ : state) {
        f.album->page = page;
        f.album->freshCat();
        f.settle(state, n++);
    }
}

// Turning between pages 1 and 2: every slot changes what it shows.
void BM_AlbumTurnBetweenPagesOneAndTwo(benchmark::State& state) {
    AlbumFixture f;
    int64_t n = 0;
    for (auto _ : state) {
        f.album->page = 1 + static_cast<int>(n % 2);
        f.album->freshCat();
        f.settle(state, n++);
    }
}

void BM_AlbumFreshCatFirstPage(benchmark::State& state) {
    freshCatOnPage(state, false);
}
void BM_AlbumFreshCatLastPage(benchmark::State& state) {
    freshCatOnPage(state, true);
}

// The reads a journal page needs: the deletion flag of every record up to the page's end, then the name,
// type, picture index and comfort flag of the twelve it shows, plus the three counters of the page count.
void bareReadsForPage(benchmark::State& state, bool lastPage) {
    AlbumFixture f;
    KeyValueStore& s = f.store();
    f.album->refushNumber();
    const int page = lastPage ? f.album->allPage : 1;
    for (auto _ : state) {
        const int total = s.getInt("AllCatNumber");
        int visible = 0;
        const int first = (page - 1) * MemorCanvas::SlotCount;
        for (int i = 0; i < total && visible < first + MemorCanvas::SlotCount; ++i) {
            if (s.getInt(CatJournal::key("AllCatDelete", i)) == 1)
                continue;
            if (visible++ >= first) {
                benchmark::DoNotOptimize(s.getString(CatJournal::key("AllCatName", i)));
                benchmark::DoNotOptimize(s.getString(CatJournal::key("AllCatType", i)));
                benchmark::DoNotOptimize(s.getInt(CatJournal::key("AllCatSprite", i)));
                benchmark::DoNotOptimize(s.getInt(CatJournal::key("CatAnwei", i)));
            }
        }
        benchmark::DoNotOptimize(s.getInt("DlelteCatNumber") + s.getInt("SaveHappyCat") +
                                 s.getInt("DlelteHappyCatNumber"));
    }
}

void BM_BareReadsFirstPage(benchmark::State& state) {
    bareReadsForPage(state, false);
}
void BM_BareReadsLastPage(benchmark::State& state) {
    bareReadsForPage(state, true);
}

void BM_AlbumPickCatsWholeRange(benchmark::State& state) {
    AlbumFixture f;
    f.runtime->runFrame(0.3, 0.3);
    const DateTime start = f.album->StartPickTime;
    const DateTime end = f.album->EndPickTime;
    for (auto _ : state) {
        f.album->StartPickTime = start;
        f.album->EndPickTime = end;
        f.album->pickCats();
    }
}

// The reads a search over every record needs: its time, deletion flag, level and type, and the twelve
// records of result page 1.
void BM_BareReadsPickCatsWholeRange(benchmark::State& state) {
    AlbumFixture f;
    KeyValueStore& s = f.store();
    for (auto _ : state) {
        const int total = s.getInt("AllCatNumber");
        for (int i = 0; i < total; ++i) {
            benchmark::DoNotOptimize(parseStoredText(s.getString(CatJournal::key("AllCatTime", i))));
            if (s.getInt(CatJournal::key("AllCatDelete", i)) == 1)
                continue;
            benchmark::DoNotOptimize(s.getInt(CatJournal::key("AllCatNickLevel", i)));
            benchmark::DoNotOptimize(isNegativeType(s.getString(CatJournal::key("AllCatType", i))));
        }
        for (int i = 0; i < MemorCanvas::SlotCount; ++i) {
            benchmark::DoNotOptimize(s.getString(CatJournal::key("AllCatName", i)));
            benchmark::DoNotOptimize(s.getInt(CatJournal::key("AllCatSprite", i)));
            benchmark::DoNotOptimize(s.getInt(CatJournal::key("CatAnwei", i)));
        }
    }
}

BENCHMARK(BM_AlbumFreshCatFirstPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareReadsFirstPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AlbumTurnBetweenPagesOneAndTwo)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AlbumFreshCatLastPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareReadsLastPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AlbumPickCatsWholeRange)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareReadsPickCatsWholeRange)->Unit(benchmark::kMicrosecond);

} // namespace
