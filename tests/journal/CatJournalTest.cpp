#include "journal/CatJournal.h"
#include "journal/CatType.h"
#include "journal/JournalCheck.h"
#include "platform/dates/DateTimeText.h"
#include "platform/dates/LocaleTexts.h"
#include "platform/store/KeyValueStore.h"

#include <gtest/gtest.h>

using namespace purrnal;

namespace {

class CatJournalTest : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        store = KeyValueStore::open(":memory:", error);
        ASSERT_TRUE(store) << error;
        journal = std::make_unique<CatJournal>(*store, texts);
    }
    std::optional<int> add(const char* type, int level, DateTime when, int sprite = 3, const char* name = "开心喵") {
        return journal->append({name, "开心", level, type, sprite, "story"}, when);
    }
    void expectSound() {
        auto problems = checkJournal(*store);
        EXPECT_TRUE(problems.empty()) << problems.front();
    }

    LocaleTexts texts;
    std::unique_ptr<KeyValueStore> store;
    std::unique_ptr<CatJournal> journal;
};

} // namespace

TEST_F(CatJournalTest, FirstAppendWritesSlotRecordAndCounters) {
    DateTime now(2024, 3, 5, 15, 30);
    EXPECT_EQ(add("PositiveCat", 3, now), 0);
    EXPECT_EQ(store->getString("CatName0"), "开心喵");
    EXPECT_EQ(store->getInt("CatIndex0"), 0);
    EXPECT_EQ(store->getString("AllCatThink0"), "story");
    EXPECT_EQ(store->getInt("AllCatNickLevel0"), 3);
    EXPECT_EQ(store->getInt("NowCatNumber"), 1);
    EXPECT_EQ(store->getInt("AllCatNumber"), 1);
    EXPECT_EQ(store->getInt("SaveDays"), 1);
    EXPECT_EQ(store->getString("SaveTime"), store->getString("AllCatTime0"));
    EXPECT_EQ(store->getInt("SaveHappyCat"), 1);
    expectSound();
}

TEST_F(CatJournalTest, RecordingDaysCountOnlyAfterAWholeDayAndNeverBackwards) {
    DateTime first(2024, 3, 5, 10, 0);
    add("NagetiveCat", 2, first);
    add("NagetiveCat", 2, first.addHours(1));
    EXPECT_EQ(store->getInt("SaveDays"), 1);
    add("NagetiveCat", 2, first.addHours(25));
    EXPECT_EQ(store->getInt("SaveDays"), 2);
    add("NagetiveCat", 2, first.addDays(-3)); // the clock was set back
    EXPECT_EQ(store->getInt("SaveDays"), 2);
    EXPECT_EQ(store->getInt("SaveHappyCat"), 0);
}

TEST_F(CatJournalTest, PerDayCountAndLogGrowWithEachCatOfTheDay) {
    DateTime morning(2024, 3, 5, 9, 5), evening(2024, 3, 5, 21, 0);
    add("PositiveCat", 1, morning, 1, "甲喵");
    add("PositiveCat", 1, evening, 1, "乙喵");
    EXPECT_EQ(store->getInt("2024-3-5number"), 2);
    EXPECT_EQ(store->getString("2024-3-5namess"),
              texts.longTime(morning) + " 获得 甲喵\n" + texts.longTime(evening) + " 获得 乙喵\n");
}

TEST_F(CatJournalTest, OnlyPositiveTypesCountAsHappyButFestivalCatDeletesAsHappy) {
    DateTime now(2024, 1, 1, 12);
    add("FestivalPosiCat", 1, now);
    add("FestivalCat", 1, now);
    add("HappyCat", 1, now);
    EXPECT_EQ(store->getInt("SaveHappyCat"), 2);
    journal->remove(1);
    journal->remove(1);
    EXPECT_EQ(store->getInt("DlelteCatNumber"), 1);
    EXPECT_EQ(store->getInt("DlelteHappyCatNumber"), 1);
    expectSound();
}

TEST_F(CatJournalTest, RemainingLevelDropsAtTheHourOfCreationEachDay) {
    struct Case {
        int level;
        DateTime created;
        DateTime now;
        int remaining;
    };
    const Case cases[] = {
        {3, {2024, 3, 5, 15, 30}, {2024, 3, 6, 14, 59}, 3}, {3, {2024, 3, 5, 15, 30}, {2024, 3, 6, 15, 0}, 2},
        {3, {2024, 3, 5, 15, 30}, {2024, 3, 7, 15, 0}, 1},  {3, {2024, 3, 5, 15, 30}, {2024, 3, 8, 15, 0}, 0},
        {1, {2024, 3, 5, 23, 10}, {2024, 3, 6, 22, 59}, 1}, {1, {2024, 3, 5, 23, 10}, {2024, 3, 6, 23, 0}, 0},
        {5, {2024, 3, 5, 10, 0}, {2024, 3, 1, 10, 0}, 5}, // clock set back: capped at 5
    };
    for (const Case& c : cases) {
        SetUp();
        add("PositiveCat", c.level, c.created);
        EXPECT_EQ(journal->remainingLevel(0, c.now), c.remaining) << toStoredText(c.now);
    }
}

TEST_F(CatJournalTest, ALevelChangeCountsFromTheHourOfTheChange) {
    DateTime created(2024, 3, 5, 8, 0);
    add("NagetiveCat", 1, created);
    journal->changeLevel(0, 4, created.addDays(2).addHours(6)); // 7 March 14:00
    EXPECT_EQ(journal->remainingLevel(0, DateTime(2024, 3, 10, 13, 59)), 2);
    EXPECT_EQ(journal->remainingLevel(0, DateTime(2024, 3, 11, 14, 0)), 0);
    journal->changeLevel(0, 0, DateTime(2024, 3, 8, 9, 0));
    EXPECT_EQ(journal->remainingLevel(0, DateTime(2024, 3, 8, 9, 1)), 0);
}

TEST_F(CatJournalTest, UnreadableSlotTimeGivesNoLevel) {
    add("PositiveCat", 3, DateTime(2024, 3, 5, 8, 0));
    store->setString("CatTime0", "garbage");
    EXPECT_EQ(journal->remainingLevel(0, DateTime(2024, 3, 5, 9, 0)), std::nullopt);
}

TEST_F(CatJournalTest, CompactionKeepsTheLivingSlotsInOrder) {
    DateTime now(2024, 3, 5, 8, 0);
    for (int i = 0; i < 6; ++i)
        add("PositiveCat", 1, now, i, ("喵" + std::to_string(i)).c_str());
    journal->compact({0, 2, 3, 5});
    EXPECT_EQ(store->getInt("NowCatNumber"), 4);
    for (int n = 0; n < 4; ++n)
        EXPECT_EQ(store->getString(CatJournal::key("CatName", n)),
                  store->getString(CatJournal::key("AllCatName", journal->slot(n).journalIndex)));
    EXPECT_EQ(journal->slot(3).journalIndex, 5);
    EXPECT_EQ(journal->slot(1).sprite, 2);
    expectSound();
}

TEST_F(CatJournalTest, ComfortAndStrokeAppendEntriesAndOnlyTheFirstRelieves) {
    DateTime now(2024, 3, 5, 8, 0);
    add("NagetiveCat", 3, now);
    EXPECT_TRUE(journal->comfort(0, "别难过", now));
    EXPECT_FALSE(journal->stroke(0, now.addHours(1)));
    const std::string first = texts.longDate(now) + " " + texts.longTime(now) + "被安慰一次：\n别难过";
    const std::string second = texts.longDate(now) + " " + texts.longTime(now.addHours(1)) + "被摸摸一次\n";
    EXPECT_EQ(store->getString("AllCatAnwei0"), first + "\n" + second);
    EXPECT_EQ(store->getInt("CatAnwei0"), 1);
    EXPECT_EQ(journal->picture(0), (CatPicture{CatPicture::Set::NegativeRelieved, 3}));
}

TEST(CatPicture, FollowsTypeAndComfort) {
    using Set = CatPicture::Set;
    struct Case {
        const char* type;
        int sprite;
        bool comforted;
        CatPicture picture;
    };
    const Case cases[] = {
        {"HappyCat", 22, false, {Set::Activity, 22}},
        {"PositiveCat", 13, true, {Set::Positive, 13}},
        {"NagetiveCat", 3, false, {Set::Negative, 3}},
        {"NagetiveCat", 3, true, {Set::NegativeRelieved, 3}},
        {"FestivalNaviCat", 7, true, {Set::Festival, 6}},
        {"FestivalNaviCat", 335, false, {Set::Festival, 335}},
        {"FestivalPosiCat", 334, false, {Set::Festival, 334}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pictureOfRecord(c.type, c.sprite, c.comforted), c.picture) << c.type << c.sprite;
}

TEST_F(CatJournalTest, CheckReportsBrokenCountersAndLinks) {
    add("PositiveCat", 3, DateTime(2024, 3, 5, 8, 0));
    store->setInt("SaveHappyCat", 4);
    store->setInt("CatIndex0", 7);
    store->setInt("2024-3-5number", 3);
    auto problems = checkJournal(*store);
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_NE(problems[0].find("SaveHappyCat"), std::string::npos);
    EXPECT_NE(problems[1].find("slot 0"), std::string::npos);
    EXPECT_NE(problems[2].find("2024-3-5number"), std::string::npos);
}
