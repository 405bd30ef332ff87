/*
 * Tests the year view through the harness, which drags to the calendar page, opens the view and
 * reads its nodes, and tests directly the code that counts moods, writes lunar dates and picks
 * colours. Records go into the store under the journal's keys, between start() and open() or while
 * the view is shown, and come back as a day's share, its log or a trend bar. Further tests follow
 * pictures out to files, saved from the view or written by the program run as its own process.
 */
#include "calendar/YearCanvas.h"
#include "calendar/LunarDayText.h"
#include "calendar/YearMoods.h"
#include "mainscreen/MainControl.h"
#include "platform/art/PictureCatalogue.h"
#include "platform/dates/DateTimeText.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneDump.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Gauge.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "support/Harness.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>

using namespace purrnal;
namespace fs = std::filesystem;

namespace {

// Writes journal record j as the journal writer would, with the day's count and log.
void addRecord(KeyValueStore& store, int j, std::string_view type, const std::string& time) {
    store.setString("AllCatType" + std::to_string(j), type);
    store.setString("AllCatTime" + std::to_string(j), time);
    // Keeps the highest number seen plus one, so adding an earlier record later does not shrink
    // the journal.
    store.setInt("AllCatNumber", std::max(store.getInt("AllCatNumber"), j + 1));
    // A time that cannot be read still leaves a journal record, but no day count and no log; the
    // MoodDays test relies on this.
    if (auto day = parseStoredDate(time)) {
        const std::string key = std::to_string(day->year()) + "-" + std::to_string(day->month()) + "-" +
                                std::to_string(day->day());
        store.setInt(key + "number", store.getInt(key + "number") + 1);
        // Skips the 11 characters of "2024-03-14 " and keeps "09:00:00", so the date in a time
        // given here must have its zeros, though the key has none.
        store.setString(key + "namess", std::string(store.getString(key + "namess")) + time.substr(11) +
                                            " 获得 猫" + std::to_string(j) + "\n");
    }
}

// Tests call start(), put their records into the store and then call open(), so that the view
// finds them when it appears.
class YearView : public testing::Test {
protected:
    void start(DateTime now) {
        HarnessOptions options;
        options.now = now;
        h = std::make_unique<Harness>(options);
        h->restart(); // past the first start's tutorial
    }
    void open() {
        h->drag({900, 960}, {100, 960}); // home → calendar and settings
        h->wait(0.3);
        h->tap("@openYearView");
    }
    // Empty for a day without cats, which is not the same as 0, the share of a day with only heavy
    // moods.
    std::optional<float> share(int month, int day) {
        return h->node("yearDay-" + std::to_string(month) + "-" + std::to_string(day)).get<Gauge>()->value;
    }
    bool marked(int month, int day) {
        return h->node("yearDay-" + std::to_string(month) + "-" + std::to_string(day) + "/Festival")
            .activeSelf();
    }
    int shownDays(int month) {
        int shown = 0;
        // Asks for 31 days in every month: the squares a month has no day for exist too, but are
        // switched off.
        for (int d = 1; d <= 31; ++d)
            shown += h->node("yearDay-" + std::to_string(month) + "-" + std::to_string(d)).activeSelf();
        return shown;
    }

    std::unique_ptr<Harness> h;
};

} // namespace

TEST_F(YearView, SquaresCarryTheDaysPositiveShare) {
    start({2024, 9, 17, 10, 0});
    KeyValueStore& store = h->store();
    // 14 March: three positive kinds and one negative → 0.75; a deleted cat still counts.
    addRecord(store, 0, "PositiveCat", "2024-03-14 09:00:00");
    addRecord(store, 1, "HappyCat", "2024-03-14 10:00:00");
    addRecord(store, 2, "FestivalCat", "2024-03-14 11:00:00");
    addRecord(store, 3, "FestivalNaviCat", "2024-03-14 12:00:00");
    store.setInt("AllCatDelete1", 1);
    // 2 April: only heavy moods; 31 December 2023 belongs to the year before.
    addRecord(store, 4, "NagetiveCat", "2024-04-02 08:00:00");
    // One minute before the new year: it must not count in 2024, and must appear once 2023 is
    // shown.
    addRecord(store, 5, "PositiveCat", "2023-12-31 23:59:00");
    open();

    EXPECT_EQ(h->text("yearTitle"), "2024年");
    // No share becomes −1, which no real share can be, so a missing value fails the check and does
    // not pass for 0.
    EXPECT_FLOAT_EQ(share(3, 14).value_or(-1), 0.75f);
    EXPECT_FLOAT_EQ(share(4, 2).value_or(-1), 0.f);
    EXPECT_FALSE(share(3, 15));
    EXPECT_FALSE(share(12, 31));
    // The dump gives a day's share as its value, and no value on a day without cats.
    const std::string dump = dumpSceneJson(h->runtime().scene());
    auto dumped = [&](const std::string& name) {
        // Cuts the node's own part out of the dump, from its name to its list of children, so that
        // a value further on is not taken for its own.
        const size_t at = dump.find("\"name\":\"" + name + "\"");
        return at == std::string::npos ? std::string() : dump.substr(at, dump.find("\"children\"", at) - at);
    };
    EXPECT_NE(dumped("yearDay-3-14").find("\"value\":0.75"), std::string::npos) << dumped("yearDay-3-14");
    EXPECT_EQ(dumped("yearDay-3-15").find("\"value\""), std::string::npos) << dumped("yearDay-3-15");
    // 2024 is a leap year; the same check gives 28 for 2023 below.
    EXPECT_EQ(shownDays(2), 29);
    EXPECT_EQ(shownDays(4), 30);
    EXPECT_EQ(shownDays(12), 31);
    EXPECT_TRUE(h->node("yearToday").activeSelf());
    EXPECT_EQ(h->node("yearToday").localPosition().x, h->node("yearDay-9-17").localPosition().x);

    h->tap("@previousYear");
    EXPECT_EQ(h->text("yearTitle"), "2023年");
    EXPECT_EQ(shownDays(2), 28);
    EXPECT_FLOAT_EQ(share(12, 31).value_or(-1), 1.f);
    EXPECT_FALSE(share(3, 14));
    EXPECT_FALSE(h->node("yearToday").activeSelf());
    // Two steps from 2023, over the current year and into the one after it.
    h->tap("@nextYear");
    h->tap("@nextYear");
    EXPECT_EQ(h->text("yearTitle"), "2025年");
    EXPECT_FALSE(share(3, 14)); // a year after today is empty

    // The arrows stop at the years the dates support.
    auto& control = *h->node("YearCanvas").get<YearCanvas>();
    // Jumps straight to the last year, which the arrows would need thousands of taps to reach.
    control.showYear(9999);
    h->tap("@nextYear");
    EXPECT_EQ(h->text("yearTitle"), "9999年");
    control.showYear(1);
    h->tap("@previousYear");
    EXPECT_EQ(h->text("yearTitle"), "1年");

    h->tap("@closeYearView");
    EXPECT_FALSE(h->node("YearCanvas").activeSelf());
}

TEST_F(YearView, ACatSavedWhileTheViewIsOpenShowsOnItsSquareAtOnce) {
    start({2024, 9, 17, 10, 0});
    // Yesterday's square has a cat from the start and serves as the pattern today's square must
    // match at the end.
    addRecord(h->store(), 0, "PositiveCat", "2024-09-16 10:00:00");
    open();
    Node& today = h->node("yearDay-9-17");
    // Size and picture name are copied here because the node changes in place; a reference would
    // show the new look in both halves of the comparison.
    const Vec2 emptyBox = today.get<UiRect>()->size();
    const std::string emptyPicture = today.get<Image>()->picture;
    EXPECT_FALSE(share(9, 17));

    // A cat of the day arrives while the year is shown (an activity's reward, say), in the very frame the
    // view opened.
    ASSERT_TRUE(h->node("Canvas").get<MainControl>()->SaveNewCat("晒太阳喵", "开心喵", 3, "HappyCat", 1, ""));
    // No frame is run between saving and this check, so the save itself has to bring the view up
    // to date.
    EXPECT_FLOAT_EQ(share(9, 17).value_or(-1), 1.f);
    EXPECT_GT(today.get<UiRect>()->size().x, emptyBox.x);
    EXPECT_NE(today.get<Image>()->picture, emptyPicture);
    // The square's picture has the day's colour (premultiplied ARGB; opaque in its middle).
    const Picture& tile = h->runtime().pictures().get(today.get<Image>()->picture);
    const uint32_t middle = tile.pixel(tile.width() / 2, tile.height() / 2);
    // The day's one cat is a positive one, so its share is 1 and the colour that of the top end.
    const Color wanted = moodColour(1);
    // Compares a byte with a channel from 0 to 1, allowing one step of 255 for rounding.
    auto near = [](uint32_t byte, float channel) {
        return std::abs(static_cast<float>(byte) - channel * 255) <= 1;
    };
    // Red is in bits 16 to 23, green in 8 to 15 and blue in the lowest eight. In an opaque pixel
    // premultiplying changes nothing, so the bytes can be compared with the plain colour.
    EXPECT_TRUE(near(middle >> 16 & 0xff, wanted.r) && near(middle >> 8 & 0xff, wanted.g) &&
                near(middle & 0xff, wanted.b))
        << std::hex << middle;
    // The square of a day with cats is drawn like every other one with cats.
    EXPECT_EQ(h->node("yearDay-9-16").get<Image>()->picture, today.get<Image>()->picture);
}

TEST_F(YearView, FestivalsAreMarkedAndTheTappedDayShowsItsLunarDateAndLog) {
    start({2025, 12, 1, 10, 0});
    addRecord(h->store(), 0, "PositiveCat", "2025-01-29 09:15:00");
    addRecord(h->store(), 1, "NagetiveCat", "2025-01-29 20:00:00");
    open();

    // 春节, 清明 and 中秋 of 2025; 2 January 2025 is an ordinary day.
    EXPECT_TRUE(marked(1, 29));
    EXPECT_TRUE(marked(4, 4));
    EXPECT_TRUE(marked(10, 6));
    EXPECT_FALSE(marked(1, 2));

    h->tap("yearDay-1-29");
    // The order is fixed: the count, then the lunar date with the festival after the dot, then the
    // log as stored.
    EXPECT_EQ(h->text("yearDayText"), "2025年1月29日 你一共记录了2只猫猫\n农历正月初一 · 春节\n"
                                      "09:15:00 获得 猫0\n20:00:00 获得 猫1\n");
    EXPECT_TRUE(h->node("yearPicked").activeSelf());
    h->tap("yearDay-1-2");
    // Without a festival the dot goes too, and without a log the text ends after the lunar date.
    EXPECT_EQ(h->text("yearDayText"), "2025年1月2日 你一共记录了0只猫猫\n农历腊月初三\n");
}

TEST_F(YearView, ALongDayLogIsCutBetweenLinesAndSaysWhatIsLeft) {
    start({2024, 9, 17, 10, 0});
    // Forty lines, from 10:00:00 to 10:39:00, more than the view has room for.
    for (int j = 0; j < 40; ++j)
        addRecord(h->store(), j, "PositiveCat",
                  "2024-09-16 10:" + std::string(j < 10 ? "0" : "") + std::to_string(j) + ":00");
    open();
    h->tap("yearDay-9-16");
    const std::string text = h->text("yearDayText");
    EXPECT_NE(text.find("你一共记录了40只猫猫"), std::string::npos);
    // The heading holds these words as well, so the search starts 10 bytes before the end. They
    // take nine bytes in UTF-8, which leaves room for at most one byte after them: the note on
    // what is left must close the text.
    EXPECT_NE(text.find("只猫猫", text.size() - 10), std::string::npos) << text;
    EXPECT_NE(text.find("……还有"), std::string::npos) << text;
    // The last record is among those cut off.
    EXPECT_EQ(text.find("10:39:00"), std::string::npos);
}

TEST_F(YearView, TrendComparesTheLastWeekWithTheOneBefore) {
    start({2024, 9, 30, 12, 0});
    KeyValueStore& store = h->store();
    // Runs on through both loops, so that the records are numbered without a gap or a repeat.
    int j = 0;
    // 17 to 21 September: one good cat in four; 24 to 30 September: every cat good. A gap between.
    for (int day = 17; day <= 21; ++day) {
        addRecord(store, j++, "PositiveCat", "2024-09-" + std::to_string(day) + " 09:00:00");
        for (int k = 0; k < 3; ++k)
            addRecord(store, j++, "NagetiveCat", "2024-09-" + std::to_string(day) + " 10:00:00");
    }
    for (int day = 24; day <= 30; ++day)
        addRecord(store, j++, "HappyCat", "2024-09-" + std::to_string(day) + " 09:00:00");
    open();
    // The last 7 days are 24 to 30 September and the 7 before them 17 to 23. Their means are 1 and
    // 0.25; the 22nd and 23rd have no cats.
    EXPECT_EQ(h->text("trendText"), "最近7天比之前7天更积极");
    // Oldest first: 1 September is bar 0, today bar 29; days without cats are gaps.
    EXPECT_FALSE(h->node("trendBar0").activeSelf());
    // Bar 16 is 17 September, with one good cat in four.
    EXPECT_FLOAT_EQ(h->node("trendBar16").get<Gauge>()->value.value_or(-1), 0.25f);
    // Bar 21 is 22 September, in the gap between the two runs of days.
    EXPECT_FALSE(h->node("trendBar21").activeSelf());
    EXPECT_FLOAT_EQ(h->node("trendBar29").get<Gauge>()->value.value_or(-1), 1.f);
    // The height follows the share: a full day stands taller than a quarter.
    EXPECT_GT(h->node("trendBar29").get<UiRect>()->size().y, h->node("trendBar16").get<UiRect>()->size().y);
}

TEST(MoodTrend, SentenceFollowsTheWeeksMeanShares) {
    struct Case {
        float before, recent;
        const char* sentence;
    };
    // A before of −1 stands for an earlier week without cats, where no comparison can be made. A
    // step from 0.5 to 0.55 is still about the same; one of 0.1 is not.
    const Case cases[] = {
        {0.2f, 0.8f, "最近7天比之前7天更积极"},
        {0.9f, 0.3f, "最近7天比之前7天更低落"},
        {0.5f, 0.55f, "最近7天比之前7天差不多"},
        {0.5f, 0.6f, "最近7天比之前7天更积极"}, // the threshold itself counts as a change
        {-1, 0.8f, "记满两周，就能看出最近7天和之前7天的变化"},
    };
    const DateTime today{2024, 9, 30};
    for (const Case& c : cases) {
        MoodDays days;
        // One day of each week, 20 cats, made to the share wanted.
        auto fill = [&](DateTime day, float share) {
            for (int k = 0; k < 20; ++k)
                days.add(day, k < static_cast<int>(share * 20 + 0.5f) ? "PositiveCat" : "NagetiveCat");
        };
        if (c.before >= 0)
            fill(today.addDays(-9), c.before);
        // Two days back is 28 September, in the last week; nine days back is the 21st, in the week
        // before.
        fill(today.addDays(-2), c.recent);
        EXPECT_EQ(moodTrend(days, today).sentence, c.sentence) << c.before << " → " << c.recent;
    }
}

TEST(MoodDays, LeavesOutUnreadableTimesAndStopsAtTheJournalsEnd) {
    std::string error;
    auto store = KeyValueStore::open(":memory:", error);
    ASSERT_TRUE(store) << error;
    addRecord(*store, 0, "PositiveCat", "2024-03-14 09:00:00");
    addRecord(*store, 1, "NagetiveCat", "yesterday");
    addRecord(*store, 2, "NagetiveCat", "2024-02-30 09:00:00");
    // Written directly because addRecord() would store a time with it.
    store->setString("AllCatType3", "PositiveCat"); // its time is missing
    store->setInt("AllCatNumber", 2'000'000'000);   // a count far past the records
    const MoodDays days = MoodDays::read(*store);
    // The word, 30 February and the missing time make three. The numbers after record 3, where
    // nothing is stored, are not counted as unreadable.
    EXPECT_EQ(days.unreadable(), 3);
    EXPECT_EQ(days.day({2024, 3, 14}).total, 1);
    EXPECT_EQ(days.day({2024, 3, 14}).positive, 1);
    EXPECT_EQ(days.day({2024, 3, 15}).total, 0);

    // Record 0 is still in the store, but a negative count means a journal with nothing in it.
    store->setInt("AllCatNumber", -5);
    EXPECT_EQ(MoodDays::read(*store).day({2024, 3, 14}).total, 0);
}

TEST(LunarDayText, WritesTheLunarDateInWords) {
    // Unlike the numbers from SolarToLunar(), the words tell a leap month apart: 22 March 2023
    // carries "闰". The 11th and 12th months have names of their own, and a day before the
    // calendar's range gives an empty text.
    const std::pair<DateTime, const char*> cases[] = {
        {{2025, 1, 29}, "农历正月初一"},   {{2025, 1, 28}, "农历腊月廿九"}, {{2024, 9, 17}, "农历八月十五"},
        {{2023, 3, 22}, "农历闰二月初一"}, {{2023, 4, 20}, "农历三月初一"}, {{2024, 2, 9}, "农历腊月三十"},
        {{2024, 12, 1}, "农历冬月初一"},   {{2024, 2, 29}, "农历正月二十"}, {{1899, 6, 1}, ""},
    };
    for (const auto& [day, text] : cases)
        EXPECT_EQ(lunarDayText(day), text) << day.year() << "-" << day.month() << "-" << day.day();
}

TEST(MoodColour, RunsFromBlueThroughGreyToOrange) {
    const Color low = moodColour(0), middle = moodColour(0.5f), high = moodColour(1);
    EXPECT_GT(low.b, low.r);
    EXPECT_GT(high.r, high.b);
    // The middle is lighter than the blue end, so the run passes through a pale grey and not a
    // dark one.
    EXPECT_GT(middle.r + middle.g + middle.b, low.r + low.g + low.b);
    // A share above 1 gets the colour of 1.
    const Color outside = moodColour(7);
    EXPECT_EQ(outside.r, high.r);
}

namespace {

bool isPng(const fs::path& file) {
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f)
        return false;
    unsigned char head[8] = {};
    // A file with fewer than eight bytes fails here, even if its first four are right.
    const bool read = std::fread(head, 1, 8, f) == 8;
    std::fclose(f);
    return read && head[0] == 0x89 && head[1] == 'P' && head[2] == 'N' && head[3] == 'G';
}

int runPurrnal(const std::string& arguments) {
    // The program's path is put in quotes here in case it has spaces; callers quote the paths in
    // their arguments themselves. Output is dropped, as only the exit code counts.
    const int status =
        std::system(("'" + std::string(PURRNAL_BINARY) + "' " + arguments + " >/dev/null 2>&1").c_str());
    // system() returns a wait status, not the exit code. A program ended by a signal gives −1,
    // which none of the expected codes equals.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST_F(YearView, SavedPicturesGoToThePicturesFolderAndNeverReplaceOne) {
    TempFolder folder("year");
    // Only named, not made: the first save has to create the folder.
    const fs::path pictures = folder.path() / "Bilder";
    ::setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
    start({2024, 9, 17, 10, 0});
    addRecord(h->store(), 0, "PositiveCat", "2024-03-14 09:00:00");
    open();
    h->tap("@saveYearPicture");
    EXPECT_EQ(h->text("savedText"), "已保存到 " + (pictures / "purrnal-2024.png").string());
    // The same year again: the name gets "-2" and the first picture stays.
    h->tap("@saveYearPicture");
    EXPECT_EQ(h->text("savedText"), "已保存到 " + (pictures / "purrnal-2024-2.png").string());
    EXPECT_TRUE(isPng(pictures / "purrnal-2024.png"));
    EXPECT_TRUE(isPng(pictures / "purrnal-2024-2.png"));

    // A folder that cannot be made: the view says why, and nothing is written.
    const fs::path blocker = folder.path() / "file";
    // An ordinary file where a folder would have to be, so making "inside" below it fails whatever
    // rights the user running the test has.
    std::FILE* f = std::fopen(blocker.c_str(), "w");
    ASSERT_TRUE(f);
    std::fclose(f);
    ::setenv("XDG_PICTURES_DIR", (blocker / "inside").c_str(), 1);
    // The variable changed while the app was running, so the folder has to be looked up at each
    // save.
    h->tap("@saveYearPicture");
    // rfind() with position 0 looks only at the start of the text; the reason after the colon is
    // left open.
    EXPECT_EQ(h->text("savedText").rfind("没能保存：", 0), 0u) << h->text("savedText");
    ::unsetenv("XDG_PICTURES_DIR");
}

// The exit code tells the outcomes apart: 0 for a picture written, 1 for a file already there, 2
// for arguments that make no sense.
TEST(YearPictureCommand, WritesANewPngOnlyForAValidYear) {
    TempFolder folder("year");
    const fs::path picture = folder.path() / "year.png";
    EXPECT_EQ(runPurrnal("--year-picture 2026 '" + picture.string() + "' --store :memory:"), 0);
    EXPECT_TRUE(isPng(picture));
    const auto size = fs::file_size(picture);
    // An earlier picture is kept as it is.
    EXPECT_EQ(runPurrnal("--year-picture 2025 '" + picture.string() + "' --store :memory:"), 1);
    EXPECT_EQ(fs::file_size(picture), size);
    // One below and one above the years 1 to 9999, a word, and a number that is not whole.
    for (const char* year : {"0", "10000", "twenty", "2026.5"})
        EXPECT_EQ(runPurrnal(std::string("--year-picture ") + year + " '" +
                             (folder.path() / "b.png").string() + "' --store :memory:"),
                  2)
            << year;
    // A year without a file to write to is refused in the same way.
    EXPECT_EQ(runPurrnal("--year-picture 2026"), 2);
    EXPECT_FALSE(fs::exists(folder.path() / "b.png"));
}

TEST_F(YearView, LeftOpenPastMidnightTheRingAndTrendMoveOn) {
    start({2024, 12, 31, 23, 59});
    addRecord(h->store(), 0, "PositiveCat", "2024-12-31 09:00:00");
    open();
    EXPECT_EQ(h->node("yearToday").localPosition().x, h->node("yearDay-12-31").localPosition().x);
    EXPECT_TRUE(h->node("trendBar29").activeSelf());
    // Moves the clock over midnight with the view left open, and the frames that follow give it
    // the chance to notice.
    h->setNow({2025, 1, 1, 0, 1});
    h->frames(2);
    EXPECT_FALSE(h->node("yearToday").activeSelf()); // 2024 is still shown; today is in 2025
    EXPECT_FALSE(h->node("trendBar29").activeSelf());
    // The bars have moved by one day: 31 December, with its cat, went from bar 29 to bar 28, and
    // bar 29 is now 1 January, still without one.
    EXPECT_TRUE(h->node("trendBar28").activeSelf());
}

namespace {

// How many screen pixels a box of `side` canvas units covers once the renderer cuts it to whole pixels.
int coveredPixels(Harness& h, float side, Vec2 screen) {
    const float unitsPerPixel = h.node("Canvas").get<CanvasScaler>()->unitsPerPixel(screen);
    // The cast drops the fraction: at 0.9 units per pixel a side of 10 units comes to 11.1 and
    // covers 11 pixels.
    return static_cast<int>(side / unitsPerPixel);
}

} // namespace

// The squares and marks are copied pixel for pixel only when a box covers exactly its
// picture's pixels; otherwise the renderer falls back to a slow, blurred scaled copy.
TEST(YearViewPictures, FitTheirBoxesPixelForPixelAtEveryScreenSize) {
    for (const Vec2 screen : {Vec2{1080, 1920}, Vec2{1170, 2532}, Vec2{1536, 2048}}) {
        HarnessOptions options;
        options.screenSize = screen;
        Harness h(options);
        h.restart();
        addRecord(h.store(), 0, "PositiveCat", "2024-09-16 10:00:00");
        // The same drag as in open(), as parts of the screen: on 1080 × 1920 it runs from about x
        // = 896 to 97 at a height of 960.
        h.drag({screen.x * 0.83f, screen.y / 2}, {screen.x * 0.09f, screen.y / 2});
        h.wait(0.3);
        h.tap("@openYearView");
        int checked = 0;
        // A square with a cat, one without and a festival mark, which can differ in picture and in
        // box size.
        for (const char* name : {"yearDay-9-16", "yearDay-9-15", "yearDay-2-10/Festival"}) {
            Node& node = h.node(name);
            const std::string& picture = node.get<Image>()->picture;
            ASSERT_FALSE(picture.empty()) << name;
            const auto info = h.runtime().pictures().info(picture);
            ASSERT_TRUE(info) << picture;
            const Vec2 box = node.get<UiRect>()->size();
            // The sides must be equal, not merely close: one pixel more or less already means a
            // scaled copy.
            EXPECT_EQ(coveredPixels(h, box.x, screen), info->width) << name << " at " << screen.x;
            EXPECT_EQ(coveredPixels(h, box.y, screen), info->height) << name << " at " << screen.x;
            ++checked;
        }
        EXPECT_EQ(checked, 3);
    }
}
