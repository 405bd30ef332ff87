/*
 * Tests the cat journal against a fresh key-value store, looking both at what the journal returns
 * and at the raw keys it writes. An appended cat gets a screen slot and a permanent record, linked
 * by an index, and counters and per-day logs are kept beside them. The first tests cover those
 * writes, the fading of levels, compaction and comforting. The later ones damage single keys and
 * check that checkJournal reports it, that append refuses counters it cannot use, and that
 * repairJournal mends what can be worked out from the records.
 */
#include "journal/CatJournal.h"
#include "journal/CatType.h"
#include "journal/JournalCheck.h"
#include "platform/dates/DateTimeText.h"
#include "platform/dates/LocaleTexts.h"
#include "platform/store/KeyValueStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>

using namespace purrnal;

namespace {

// Holds a journal over a store that tests also read and write directly. The journal works on the
// same store and texts, so it is declared last and destroyed first.
class CatJournalTest : public testing::Test {
protected:
    // Also called by hand inside loops, to give each case an empty journal whose numbering starts
    // at 0 again. A failed open returns before the store is dereferenced.
    void SetUp() override {
        std::string error;
        store = KeyValueStore::open(":memory:", error);
        ASSERT_TRUE(store) << error;
        journal = std::make_unique<CatJournal>(*store, texts);
    }
    // Fills in a fixed mood and story, for tests that care about type, level, time or sprite. The
    // result is the new record's index, or nullopt if append refuses.
    std::optional<int> add(const char* type, int level, DateTime when, int sprite = 3,
                           const char* name = "开心喵") {
        return journal->append({name, "开心", level, type, sprite, "story"}, when);
    }
    void expectSound() {
        auto problems = checkJournal(*store);
        // The message is evaluated only when the check fails, so front is not called on an empty
        // list.
        EXPECT_TRUE(problems.empty()) << problems.front();
    }

    LocaleTexts texts;
    std::unique_ptr<KeyValueStore> store;
    std::unique_ptr<CatJournal> journal;
};

} // namespace

TEST_F(CatJournalTest, FirstAppendWritesSlotRecordAndCounters) {
    DateTime now(2024, 3, 5, 15, 30);
    // The returned 0 is the record's index. Keys starting with AllCat belong to the record,
    // CatName0 and CatIndex0 to the screen slot, and CatIndex0 links the slot to its record.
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
    // 25 hours after the first cat and 24 after the second, so a whole day has passed by either
    // measure. The jump back three days below neither lowers the count nor adds to it.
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
    // The day in these keys has no leading zeros: 5 March 2024 is 2024-3-5. Both cats share the
    // date, so the second adds its line to the log instead of replacing the first.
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
    // Both calls name the same index, the FestivalCat, and each deletion counter still ends at 1.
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
    // The minutes of creation do not count: a cat made at 15:30 loses its first level at 15:00 the
    // next day, not at 15:30, and still has it at 14:59. In the last case the clock stands four
    // days before creation, which must not raise the level above 5.
    const Case cases[] = {
        {3, {2024, 3, 5, 15, 30}, {2024, 3, 6, 14, 59}, 3}, {3, {2024, 3, 5, 15, 30}, {2024, 3, 6, 15, 0}, 2},
        {3, {2024, 3, 5, 15, 30}, {2024, 3, 7, 15, 0}, 1},  {3, {2024, 3, 5, 15, 30}, {2024, 3, 8, 15, 0}, 0},
        {1, {2024, 3, 5, 23, 10}, {2024, 3, 6, 22, 59}, 1}, {1, {2024, 3, 5, 23, 10}, {2024, 3, 6, 23, 0}, 0},
        {5, {2024, 3, 5, 10, 0}, {2024, 3, 1, 10, 0}, 5}, // clock set back: capped at 5
    };
    for (const Case& c : cases) {
        // Starts over with an empty store, so that slot 0 is the cat of this case.
        SetUp();
        add("PositiveCat", c.level, c.created);
        EXPECT_EQ(journal->remainingLevel(0, c.now), c.remaining) << toStoredText(c.now);
    }
}

TEST_F(CatJournalTest, ALevelChangeCountsFromTheHourOfTheChange) {
    DateTime created(2024, 3, 5, 8, 0);
    add("NagetiveCat", 1, created);
    journal->changeLevel(0, 4, created.addDays(2).addHours(6)); // 7 March 14:00
    // Level 4 set on 7 March at 14:00 has dropped on the 8th and the 9th but not yet on the 10th
    // at 13:59, which leaves 2. Counting from the creation hour, 8:00, would give a different
    // result.
    EXPECT_EQ(journal->remainingLevel(0, DateTime(2024, 3, 10, 13, 59)), 2);
    EXPECT_EQ(journal->remainingLevel(0, DateTime(2024, 3, 11, 14, 0)), 0);
    journal->changeLevel(0, 0, DateTime(2024, 3, 8, 9, 0));
    // A level set to 0 stays at 0 and does not go negative.
    EXPECT_EQ(journal->remainingLevel(0, DateTime(2024, 3, 8, 9, 1)), 0);
}

TEST_F(CatJournalTest, UnreadableSlotTimeGivesNoLevel) {
    add("PositiveCat", 3, DateTime(2024, 3, 5, 8, 0));
    store->setString("CatTime0", "garbage");
    // An unreadable time gives nullopt and not 0, so a caller can tell it from a level that has
    // run out.
    EXPECT_EQ(journal->remainingLevel(0, DateTime(2024, 3, 5, 9, 0)), std::nullopt);
}

TEST_F(CatJournalTest, CompactionKeepsTheLivingSlotsInOrder) {
    DateTime now(2024, 3, 5, 8, 0);
    for (int i = 0; i < 6; ++i)
        add("PositiveCat", 1, now, i, ("喵" + std::to_string(i)).c_str());
    // The list names the slots that stay: 0, 2, 3 and 5 become 0 to 3. Records are not renumbered,
    // so each link must move with its slot; the new slot 3 still points at record 5.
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
    // The return value tells whether this was the first relief, by either method. A later one
    // still adds to the log.
    EXPECT_FALSE(journal->stroke(0, now.addHours(1)));
    const std::string first = texts.longDate(now) + " " + texts.longTime(now) + "被安慰一次：\n别难过";
    const std::string second = texts.longDate(now) + " " + texts.longTime(now.addHours(1)) + "被摸摸一次\n";
    // The log belongs to the record and the CatAnwei0 flag to the slot. Entries are joined by a
    // newline, and the stroke entry ends with one of its own.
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
    // Comfort changes the picture only for the negative types here. NagetiveCat keeps its sprite
    // and switches to the relieved set, while a comforted FestivalNaviCat stays in its set and
    // goes from 7 to 6. A comforted PositiveCat looks the same as before.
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
    // Stops the test before the indexing below if the count is wrong. The problems come in a fixed
    // order here: counters, then slots, then days.
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_NE(problems[0].find("SaveHappyCat"), std::string::npos);
    EXPECT_NE(problems[1].find("slot 0"), std::string::npos);
    EXPECT_NE(problems[2].find("2024-3-5number"), std::string::npos);
}

namespace {

// A journal of four cats over two days, with a comfort log and a deletion, that a case then damages.
void fillJournal(CatJournal& journal) {
    // Two cats fall on 5 March (9:00 and 11:00) and two on 6 March (11:00 and 12:00), and three of
    // the four count as happy. The damage cases quote these numbers, so a change here must be
    // carried over to their messages. The removal leaves NowCatNumber at 4.
    const DateTime first(2024, 3, 5, 9, 0);
    journal.append({"甲喵", "开心", 3, "PositiveCat", 1, "晒太阳"}, first);
    journal.append({"乙喵", "难过", 2, "NagetiveCat", 4, "下雨了"}, first.addHours(2));
    journal.append({"丙喵", "平静", 4, "PositiveCat", 2, ""}, first.addHours(26));
    journal.append({"丁喵", "开心", 5, "FestivalPosiCat", 6, "过节"}, first.addHours(27));
    journal.comfort(1, "抱抱", first.addHours(3));
    journal.remove(2);
}

// Every record's name, story, time and comfort log, which the repair must leave as they were.
std::vector<std::string> recordTexts(const KeyValueStore& store) {
    std::vector<std::string> texts;
    // Covers the four records of fillJournal and no more, so a cat appended later does not show up
    // in the comparison.
    for (int j = 0; j < 4; ++j) {
        for (CatJournal::Field field :
             {CatJournal::Field::Name, CatJournal::Field::Think, CatJournal::Field::Time})
            texts.emplace_back(store.getString(CatJournal::recordKey(field, j)));
        texts.emplace_back(store.getString(CatJournal::key(CatJournal::ComfortLogPrefix, j)));
    }
    return texts;
}

} // namespace

// Each crafted store: what the check must name, whether the writer still appends, and the repair mends it.
TEST_F(CatJournalTest, CheckNamesWhatTheDiaryCannotUseAndTheRepairMendsIt) {
    // One way to damage the store. The reported text must open one of the check's messages, and
    // appends tells whether the writer still accepts a cat before the repair.
    struct Case {
        const char* name;
        std::function<void(KeyValueStore&)> damage;
        const char* reported;
        bool appends;
    };
    // The first seven cases spoil AllCatNumber or NowCatNumber, the counters append depends on, so
    // it must refuse. With a count of 2, for example, the next cat would land on the existing
    // record 2. The other cases leave both counters intact, and appending goes on.
    const Case cases[] = {
        {"record count as text", [](KeyValueStore& s) { s.setString("AllCatNumber", "four"); },
         "AllCatNumber holds \"four\", not a whole number", false},
        {"negative record count", [](KeyValueStore& s) { s.setInt("AllCatNumber", -5); },
         "AllCatNumber is -5, a negative count; the records stop at 4", false},
        {"record count past the records", [](KeyValueStore& s) { s.setInt("AllCatNumber", INT_MAX); },
         "AllCatNumber is 2147483647 but the records stop at 4", false},
        {"record count short of the records", [](KeyValueStore& s) { s.setInt("AllCatNumber", 2); },
         "a record stands at 2, past AllCatNumber", false},
        {"slot count as text", [](KeyValueStore& s) { s.setString("NowCatNumber", "7"); },
         "NowCatNumber holds \"7\", not a whole number", false},
        {"slot count past the slots", [](KeyValueStore& s) { s.setInt("NowCatNumber", INT_MAX); },
         "NowCatNumber is 2147483647 but the screen slots stop at 4", false},
        {"negative slot count", [](KeyValueStore& s) { s.setInt("NowCatNumber", -1); },
         "NowCatNumber is -1, a negative count", false},
        {"slot time", [](KeyValueStore& s) { s.setString("CatTime0", "garbage"); },
         "slot 0 has an unreadable CatTime0 \"garbage\"", true},
        {"slot level", [](KeyValueStore& s) { s.setInt("CatLevel2", 9); },
         "slot 2 has CatLevel2 9, outside 1..5", true},
        {"slot link as text", [](KeyValueStore& s) { s.setString("CatIndex1", "1"); },
         "slot 1 links to record \"1\", outside the journal", true},
        {"slot link negative", [](KeyValueStore& s) { s.setInt("CatIndex3", -2); },
         "slot 3 links to record -2, outside the journal", true},
        {"record level", [](KeyValueStore& s) { s.setInt("AllCatNickLevel0", 0); },
         "record 0 has level 0, outside 1..5", true},
        {"change stamp", [](KeyValueStore& s) { s.setString("AllCatChangeTime1", "soon"); },
         "record 1 has an unreadable AllCatChangeTime1 \"soon\"", true},
        {"day count as text", [](KeyValueStore& s) { s.setString("2024-3-5number", "2"); },
         "2024-3-5number is \"2\" but 2 record(s) fall on that day", true},
        {"day log short", [](KeyValueStore& s) { s.setString("2024-3-6namess", ""); },
         "2024-3-6namess has fewer lines than the 2 record(s) of that day", true},
        {"counters",
         [](KeyValueStore& s) {
             // Two counters are spoiled at once, one with a wrong number and one with text. Only
             // the first has its message compared, but the repair has to mend both for the check
             // to pass.
             s.setInt("SaveHappyCat", 40);
             s.setString("DlelteCatNumber", "x");
         },
         "SaveHappyCat is 40 but the records give 3", true},
        {"recording days",
         [](KeyValueStore& s) {
             s.setInt("SaveDays", 0);
             s.setString("SaveTime", "later");
         },
         "SaveDays is 0 but the records fall on 2 day(s)", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        fillJournal(*journal);
        // Checked before the damage, so that whatever is reported afterwards comes from the damage
        // alone.
        expectSound();
        // Drafts are the panels' own keys and never count as damage.
        store->setString("DraftEmotionStory", "还没写完");
        const std::vector<std::string> before = recordTexts(*store);
        c.damage(*store);

        const std::vector<std::string> problems = checkJournal(*store);
        // The expected text has to stand at the start of some message. One kind of damage may
        // raise several problems, and their order does not matter here.
        EXPECT_TRUE(std::ranges::any_of(problems, [&](const std::string& p) {
            return p.find(c.reported) == 0;
        })) << (problems.empty() ? "sound" : problems.front());
        EXPECT_EQ(journal->appendProblem().empty(), c.appends) << journal->appendProblem();

        EXPECT_EQ(journalRepairRefusal(*store), "");
        const JournalRepair repair = repairJournal(*store, texts);
        EXPECT_EQ(repair.refusal, "");
        EXPECT_FALSE(repair.changes.empty());
        expectSound();
        EXPECT_EQ(recordTexts(*store), before);
        EXPECT_EQ(store->getString("DraftEmotionStory"), "还没写完");
        // The new cat must get index 4, right after the four records, whatever the damaged count
        // said. That shows the repair took the count from the records.
        ASSERT_EQ(journal->append({"戊喵", "开心", 1, "PositiveCat", 0, ""}, DateTime(2024, 3, 7, 8, 0)), 4);
        expectSound();
    }
}

TEST_F(CatJournalTest, DamagedCountersNeverLetTheWriterOverwriteOrOverflow) {
    fillJournal(*journal);
    struct Case {
        const char* counter;
        StoreValue value;
        const char* problem;
    };
    const Case cases[] = {
        {"AllCatNumber", std::string("abc"), "AllCatNumber holds the text \"abc\", not a whole number"},
        {"AllCatNumber", 0, "AllCatNumber is 0 but record 0 already exists"},
        {"AllCatNumber", -5, "AllCatNumber is -5, a negative count"},
        {"AllCatNumber", INT_MAX, "AllCatNumber is 2147483647, too large to count one more"},
        {"AllCatNumber", 9, "AllCatNumber is 9 but the records stop at 4"},
        {"NowCatNumber", INT_MAX, "NowCatNumber is 2147483647, too large to count one more"},
        {"NowCatNumber", 6, "NowCatNumber is 6 but the screen slots stop at 4"},
    };
    // All cases share this one journal, and the snapshot proves at the end that no refused append
    // left a trace.
    const auto untouched = store->entries();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        if (const int* number = std::get_if<int>(&c.value))
            store->setInt(c.counter, *number);
        else
            store->setString(c.counter, std::get<std::string>(c.value));
        // Taken after the damage, so the comparison below sees only what append itself might
        // write.
        const auto damaged = store->entries();
        EXPECT_EQ(
            journal->append({"新喵", "开心", 1, "PositiveCat", 0, "新的故事"}, DateTime(2024, 3, 8, 8, 0)),
            std::nullopt);
        EXPECT_EQ(journal->appendProblem(), c.problem);
        EXPECT_TRUE(store->entries() == damaged) << "a refused entry wrote something";
        // Both counters stand at 4 after fillJournal, so the same value restores either one and
        // also turns a text value back into a number.
        store->setInt(c.counter, 4);
    }
    EXPECT_TRUE(store->entries() == untouched);
}

TEST_F(CatJournalTest, RepairRefusesDamagedRecordsAndChangesNothing) {
    fillJournal(*journal);
    // The happy count could be worked out again from the records, but a record's own time could
    // not. The refusal covers the whole store, so even the mendable counter stays at 40.
    store->setInt("SaveHappyCat", 40);
    store->setString("AllCatTime2", "someday");
    const auto before = store->entries();
    EXPECT_NE(journalRepairRefusal(*store).find("record 2 has an unreadable AllCatTime2"), std::string::npos);
    const JournalRepair repair = repairJournal(*store, texts);
    EXPECT_NE(repair.refusal, "");
    EXPECT_TRUE(repair.changes.empty());
    EXPECT_TRUE(store->entries() == before);
}

TEST_F(CatJournalTest, WalksDrivenByAHugeCountCostWhatTheRecordsCost) {
    fillJournal(*journal);
    // Both counts are set to the largest int, so a loop that trusted them would take some two
    // billion steps. The walks have to stop at the four entries that exist. No time is measured; a
    // walk led by the count would show as a test that hardly ends.
    store->setInt("AllCatNumber", INT_MAX);
    store->setInt("NowCatNumber", INT_MAX);
    EXPECT_EQ(journal->recordCount(), 4);
    EXPECT_EQ(journal->slotCount(), 4);
    EXPECT_FALSE(checkJournal(*store).empty());
}
