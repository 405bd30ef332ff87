/*
 * Checks the album screen by putting records into the journal, redrawing, and reading back what
 * the scene shows. The usual path is add or addMany, which write only the journal, then refresh,
 * which redraws the slots, then openAlbum before taps and slides, and at the end label or
 * shownNames against expected text. Fixture tests share the harness in h, whose clock starts at a
 * fixed moment. The search range is filled in by a reset that follows a refresh with a short
 * delay, which is why several tests wait 0.3 before they search. Two tests do without the fixture:
 * one calls aliveText directly, the other scrolls a long story.
 */
#include "album/MemorCanvas.h"
#include "album/ScrollingText.h"
#include "calendar/CalendarChangeTimeControl.h"
#include "journal/CatJournal.h"
#include "mainscreen/MainControl.h"
#include "platform/dates/DateTimeText.h"
#include "platform/dates/LocaleTexts.h"
#include "platform/scene/Scene.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/Harness.h"

#include <gtest/gtest.h>

using namespace purrnal;

namespace {

// Each test starts with an empty journal, because SetUp builds a new harness through start().
class Album : public testing::Test {
protected:
    void SetUp() override { start(); }
    // May be called again in the middle of a test to begin with an empty store and counters at
    // zero; the deletion test does so for each cat kind. The old harness dies when h is assigned,
    // so references taken from it must not be used afterwards.
    void start(DateTime now = {2024, 9, 17, 10, 0}) {
        HarnessOptions options;
        options.now = now;
        h = std::make_unique<Harness>(options);
        // A returning user: the first run's tutorial is behind them.
        h->store().setInt("Teach", 1);
        // The flag goes into a store that the running scene has already started with, so the scene
        // is started again to come up with it set.
        h->restart();
    }
    MainControl& main() { return *h->node("Canvas").get<MainControl>(); }
    // Looked up in the scene at each call instead of being kept, since start() and restart()
    // replace the scene behind it.
    MemorCanvas& album() { return *h->node("MemorCanvas").get<MemorCanvas>(); }
    CalendarChangeTimeControl& picker() {
        return *h->node("MemorCanvas/Calendar").get<CalendarChangeTimeControl>();
    }

    /// Appends a record as the journal writer does, at `time`, without telling the screens.
    int add(std::string_view type, DateTime time, int level = 3, int sprite = 2, std::string name = "") {
        // The count before the append is the index the new record gets. The default name carries
        // that index, so an expected name such as 猫12 tells which record a slot shows.
        const int j = main().journal().recordCount();
        if (name.empty())
            name = "猫" + std::to_string(j);
        std::optional<int> index =
            main().journal().append({name, "开心", level, std::string(type), sprite, "故事"}, time);
        EXPECT_TRUE(index) << main().journal().appendProblem();
        // A failed append has already been reported above; -1 lets the helper return without
        // reading an empty optional.
        return index.value_or(-1);
    }
    // Records lie one hour apart in rising order from 1 September 09:00. The order matters to the
    // search, which stops at the first record past the end of the range. With 26 records the last
    // one falls on 2 September 10:00.
    void addMany(int count, std::string_view type = "PositiveCat") {
        for (int i = 0; i < count; ++i)
            add(type, DateTime(2024, 9, 1, 9, 0).addHours(i));
    }
    void refresh() { album().freshCat(); }
    void openAlbum() {
        // The drag to the right brings the album page in, and the wait lets it come to rest at x 0
        // before a test taps or slides something on it.
        h->drag({100, 900}, {1000, 900}, 0.4);
        h->wait(0.5);
    }

    Node& slot(int k) { return *album().MemorCatItem[size_t(k)].get(); }
    // A slot counts as filled when its cat picture is active; the slot node itself is not asked.
    bool shown(int k) { return slot(k).find("background/cat")->activeSelf(); }
    std::string nameIn(int k) { return slot(k).find("background/name/Text")->get<Text>()->text(); }
    // Gives one entry for each slot, with "-" for an empty one, so a comparison also proves that
    // the remaining slots are empty.
    std::vector<std::string> shownNames() {
        std::vector<std::string> out;
        for (int k = 0; k < MemorCanvas::SlotCount; ++k)
            out.push_back(shown(k) ? nameIn(k) : "-");
        return out;
    }
    std::string label() { return h->text("numberShow"); }
    // The path is resolved below MemorCanvas, so a node of the same name on another screen cannot
    // answer.
    bool active(const char* path) { return h->node("MemorCanvas").find(path)->activeSelf(); }

    std::unique_ptr<Harness> h;
};

// Builds the value to compare with shownNames(): the given names first, then "-" up to SlotCount.
// names({}) therefore means a page with no cat at all.
std::vector<std::string> names(std::initializer_list<const char*> shown) {
    std::vector<std::string> out(shown.begin(), shown.end());
    out.resize(MemorCanvas::SlotCount, "-");
    return out;
}

} // namespace

TEST_F(Album, AnEmptyJournalShowsTheHintAndPageOneOfZero) {
    EXPECT_TRUE(active("NoCat"));
    EXPECT_FALSE(active("Content"));
    EXPECT_FALSE(active("Pick"));
    // The page number starts at 1 even when there are no pages. Both arrows stay active here,
    // whereas a single full page hides the first one.
    EXPECT_EQ(label(), "1/0");
    EXPECT_EQ(album().allPage, 0);
    EXPECT_TRUE(album().ArrowButton[0].get()->activeSelf());
    EXPECT_TRUE(album().ArrowButton[1].get()->activeSelf());
}

TEST_F(Album, TwelveCatsFitOnePageAndAThirteenthOpensPageTwo) {
    addMany(12);
    refresh();
    EXPECT_EQ(label(), "1/1");
    EXPECT_FALSE(album().ArrowButton[0].get()->activeSelf());
    EXPECT_FALSE(active("NoCat"));
    EXPECT_TRUE(active("Content"));

    // Record 12 is the first that does not fit: 13 records at 12 a page make 2 pages.
    addMany(1);
    refresh();
    EXPECT_EQ(label(), "1/2");
    EXPECT_TRUE(album().ArrowButton[1].get()->activeSelf());
    openAlbum();
    h->tap("@right");
    EXPECT_EQ(label(), "2/2");
    EXPECT_EQ(shownNames(), names({"猫12"}));
    // A tap past the last page changes nothing, and the second of the two left taps below does the
    // same at page 1.
    h->tap("@right");
    EXPECT_EQ(label(), "2/2");
    h->tap("@left");
    h->tap("@left");
    EXPECT_EQ(label(), "1/2");
    EXPECT_EQ(nameIn(11), "猫11");
}

// No refresh() here: SaveNewCat must itself cause the redraw, unlike add().
TEST_F(Album, ANewCatFromTheJournalWriterShowsAtOnce) {
    main().SaveNewCat("新来的喵", "开心", 2, "PositiveCat", 4, "");
    EXPECT_FALSE(active("NoCat"));
    EXPECT_EQ(label(), "1/1");
    EXPECT_EQ(shownNames(), names({"新来的喵"}));
    EXPECT_EQ(slot(0).find("background/cat")->get<Image>()->picture, "po-4");
}

TEST_F(Album, SlotsShowEachKindsPictureWithItsScale) {
    add("PositiveCat", {2024, 9, 1, 9, 0}, 3, 4);
    // A negative cat changes to its negood picture after a stroke and keeps its number, here 7.
    // The festival kind instead changes number once comforted: sprite 9 is drawn as festival-9
    // before and festival-8 after.
    const int comforted = add("NagetiveCat", {2024, 9, 1, 10, 0}, 3, 7);
    main().journal().stroke(comforted, {2024, 9, 2, 10, 0});
    add("FestivalNaviCat", {2024, 9, 1, 11, 0}, 3, 9);
    const int festivalComforted = add("FestivalNaviCat", {2024, 9, 1, 12, 0}, 3, 9);
    main().journal().comfort(festivalComforted, "抱抱", {2024, 9, 2, 10, 0});
    add("HappyCat", {2024, 9, 1, 13, 0}, 3, 5);
    add("PositiveCat", {2024, 9, 1, 14, 0}, 3, 400); // a damaged record
    refresh();
    // One picture for each record above, in order of adding. Sprite 400 has no picture, so the
    // slot falls back to ui-missing and still counts as filled.
    const char* expected[] = {"po-4", "negood-7", "festival-9", "festival-8", "activity-5", "ui-missing"};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(slot(k).find("background/cat")->get<Image>()->picture, expected[k]) << k;
    // The scale depends on the kind: the positive cat is narrowed in x, the activity cat is
    // lowered in y, and the festival cat is scaled evenly.
    EXPECT_EQ(slot(0).find("background/cat")->scale(), (Vec3{0.6903238f, 0.78586f, 0.78586f}));
    EXPECT_EQ(slot(2).find("background/cat")->scale(), (Vec3{0.78586f, 0.78586f, 0.78586f}));
    EXPECT_EQ(slot(4).find("background/cat")->scale(), (Vec3{0.78586f, 0.67799675f, 0.78586f}));
}

// pickType adds 1 while negative cats are hidden and 2 while positive ones are, so the three taps
// give 1, 3 and 2. HappyCat and FestivalCat go with the positive kinds, FestivalNaviCat with the
// negative. The cats left over move together from slot 0 without gaps.
TEST_F(Album, KindTogglesPackTheirCatsAndBothOffHidesEverySlot) {
    const char* types[] = {"PositiveCat", "NagetiveCat", "HappyCat", "FestivalNaviCat", "FestivalCat"};
    for (int i = 0; i < 5; ++i)
        add(types[i], DateTime(2024, 9, 1, 9, 0).addHours(i));
    refresh();
    openAlbum();
    h->tap("@naviButtonDown");
    EXPECT_EQ(album().pickType, 1);
    EXPECT_EQ(shownNames(), names({"猫0", "猫2", "猫4"}));
    EXPECT_EQ(h->node("posiAndNaviButton1").get<Image>()->picture, "ui-album-negative-off");

    h->tap("@posiButtonDown");
    EXPECT_EQ(album().pickType, 3);
    EXPECT_EQ(shownNames(), names({}));
    EXPECT_EQ(h->node("posiAndNaviButton0").get<Image>()->picture, "ui-album-positive-off");
    // An empty slot's button is disabled too, so a tap there cannot open a cat that is filtered
    // out.
    EXPECT_FALSE(slot(0).get<Button>()->enabled);

    h->tap("@naviButtonDown");
    EXPECT_EQ(album().pickType, 2);
    EXPECT_EQ(shownNames(), names({"猫1", "猫3"}));
    EXPECT_EQ(h->node("posiAndNaviButton1").get<Image>()->picture, "ui-album-negative-on");
}

TEST_F(Album, DeletingACatPullsTheNextOneUpAndCountsItsKind) {
    struct Case {
        const char* type;
        int deleted;
        int deletedHappy;
    };
    // The happy counter rises for PositiveCat and FestivalCat and stays at 0 for the two negative
    // kinds, while the total counter rises for all four.
    for (Case c : {Case{"PositiveCat", 1, 1}, Case{"NagetiveCat", 1, 0}, Case{"FestivalNaviCat", 1, 0},
                   Case{"FestivalCat", 1, 1}}) {
        SCOPED_TRACE(c.type);
        start();
        // Dated 08:00 so that it comes before the 09:00 start of addMany and the journal stays in
        // time order.
        add(c.type, {2024, 9, 1, 8, 0});
        addMany(12);
        refresh();
        openAlbum();
        EXPECT_EQ(label(), "1/2");
        h->tap("MemorCatItem0");
        EXPECT_TRUE(h->node("InfoCanvas").activeSelf());
        h->tap("@openDeleteConfirm");
        h->tap("@DeleteCatConfirm");
        // Deleting only marks the record: its flag becomes 1 while AllCatNumber stays 13, so the
        // later records keep their indices. The slots skip the marked one, which moves 猫1 to slot
        // 0 and 猫12 to slot 11 and leaves a single page.
        EXPECT_EQ(h->store().getInt("AllCatDelete0"), 1);
        EXPECT_EQ(h->store().getInt("DlelteCatNumber"), c.deleted);
        EXPECT_EQ(h->store().getInt("DlelteHappyCatNumber"), c.deletedHappy);
        EXPECT_EQ(h->store().getInt("AllCatNumber"), 13);
        EXPECT_FALSE(h->node("InfoCanvas").activeSelf());
        EXPECT_FALSE(h->node("DeleteConfirm").activeSelf());
        EXPECT_EQ(label(), "1/1");
        EXPECT_EQ(nameIn(0), "猫1");
        EXPECT_EQ(nameIn(11), "猫12");
    }
}

TEST_F(Album, DeletingTheOnlyCatOfTheLastPageStepsBackAPage) {
    addMany(13);
    refresh();
    openAlbum();
    h->tap("@right");
    h->tap("MemorCatItem0");
    h->tap("@openDeleteConfirm");
    // Cancelling must count nothing and must leave the detail view open, as the delete button is
    // tapped again right after.
    h->tap("@closeDeleteConfirm");
    EXPECT_EQ(h->store().getInt("DlelteCatNumber"), 0);
    h->tap("@openDeleteConfirm");
    h->tap("@DeleteCatConfirm");
    // Page 2 no longer exists once its one cat is gone, so the view has to fall back to page 1
    // instead of showing an empty page.
    EXPECT_EQ(label(), "1/1");
    EXPECT_EQ(nameIn(11), "猫11");
}

TEST_F(Album, ThePageJumpClampsAnyWholeNumberAndIgnoresTheRest) {
    addMany(30);
    refresh();
    openAlbum();
    struct Case {
        const char* typed;
        const char* label;
    };
    // The cases build on each other, since ignored input keeps the page of the case before: "abc",
    // empty text and "1.5" stay on the 2 typed first. The number with twenty digits is too large
    // for an integer type and still lands on the last page, -7 and 0 land on page 1, and spaces
    // around a number are accepted.
    for (Case c :
         {Case{"2", "2/3"}, Case{"abc", "2/3"}, Case{"", "2/3"}, Case{"1.5", "2/3"},
          Case{"99999999999999999999", "3/3"}, Case{"-7", "1/3"}, Case{" 2 ", "2/3"}, Case{"0", "1/3"}}) {
        SCOPED_TRACE(c.typed);
        h->type("inputPage", c.typed);
        h->tap("@getpageNumber");
        EXPECT_EQ(label(), c.label);
    }
}

TEST_F(Album, TheSearchTruncatesToWholeDaysAndStopsAtTheFirstRecordPastTheEnd) {
    add("PositiveCat", {2024, 9, 1, 12, 0}, 2); // 0: before the start by less than a day: in
    add("NagetiveCat", {2024, 9, 2, 10, 0}, 4); // 1: in
    add("PositiveCat", {2024, 9, 3, 9, 59}, 3); // 2: a day after the end but 09:59: in
    add("PositiveCat", {2024, 9, 3, 10, 0}, 3); // 3: a whole day past the end: the scan stops
    add("PositiveCat", {2024, 9, 2, 11, 0}, 3); // 4: out of order, never reached
    refresh();
    // Lets the reset that follows the refresh run first; otherwise it would replace the range set
    // below with the times of the first and last records.
    h->wait(0.3);
    // Differences are cut to whole days toward zero. Record 0 is 12 hours before the start, which
    // gives 0 days, so it is in. Record 2 is 23 h 59 min after the end, also 0 days. Record 3 is
    // exactly 24 hours after, which gives 1 day and ends the scan.
    album().StartPickTime = {2024, 9, 2, 0, 0};
    album().EndPickTime = {2024, 9, 2, 10, 0};
    album().pickCats();
    EXPECT_TRUE(album().isPicking);
    EXPECT_EQ(album().PickCatIndex, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(album().HappyCatIndex, (std::vector<int>{0, 2}));
    EXPECT_EQ(album().SadCatIndex, (std::vector<int>{1}));
    EXPECT_EQ(label(), "1/1");
    EXPECT_EQ(shownNames(), names({"猫0", "猫1", "猫2"}));

    // The intensity range narrows the same scan.
    openAlbum();
    // The lowest level becomes 3, which drops record 0 with its level 2 and keeps records 1 and 2
    // with levels 4 and 3.
    h->slide("frontslider", 3);
    album().pickCats();
    EXPECT_EQ(album().PickCatIndex, (std::vector<int>{1, 2}));

    // Nothing in range: page 1 of 1 and no slot.
    album().StartPickTime = {2030, 1, 1};
    album().EndPickTime = {2030, 1, 2};
    album().pickCats();
    // A search without results reads 1/1, while an empty journal reads 1/0.
    EXPECT_EQ(label(), "1/1");
    EXPECT_EQ(shownNames(), names({}));
}

TEST_F(Album, TheSearchEndsWithTheResetAfterTheNextRefresh) {
    add("PositiveCat", {2024, 1, 3, 10, 15}, 2);
    add("PositiveCat", {2024, 2, 9, 20, 0}, 4);
    refresh();
    h->wait(0.3);
    // The reset spans the range from the first record's time to the last one's. The picker's table
    // holds the same two dates as year, month, day, twice over, without the time of day.
    EXPECT_EQ(album().StartPickTime, DateTime(2024, 1, 3, 10, 15));
    EXPECT_EQ(album().EndPickTime, DateTime(2024, 2, 9, 20, 0));
    EXPECT_EQ(picker().TimeRanges, (std::vector<int>{2024, 1, 3, 2024, 2, 9}));
    EXPECT_EQ(
        h->node("TimeRandom").get<Text>()->text(),
        "从\n<color=#5D6061>2024</color> 年 <color=#5D6061>1</color> 月<color=#5D6061> 3</color> "
        "日\n到\n<color=#5D6061>2024</color> 年 <color=#5D6061>2</color> 月<color=#5D6061> 9</color> 日");

    openAlbum();
    // Only the second record, with level 4, passes a lowest level of 3, hence the count of one in
    // the result text.
    h->slide("frontslider", 3);
    album().pickCats();
    h->wait(0.3);
    EXPECT_TRUE(album().isPicking) << "only a refresh ends the search";
    EXPECT_EQ(h->text("PickResult/Text"), "1只 · 全部");
    // The button starts a refresh; the reset after it ends the search, hides the result line and
    // puts the sliders back to 1 and 5.
    h->tap("@freshCat");
    h->wait(0.3);
    EXPECT_FALSE(album().isPicking);
    EXPECT_FALSE(h->node("PickResult").activeSelf());
    EXPECT_EQ(album().startLevel, 1);
    EXPECT_EQ(h->node("frontslider").get<Slider>()->value(), 1);
    EXPECT_EQ(h->node("backslider").get<Slider>()->value(), 5);
}

TEST_F(Album, InSearchModeTheArrowsPageTheResults) {
    addMany(26);
    refresh();
    // The reset has to fill the range before the search button is tapped, so that it covers all 26
    // records: two pages of 12 and a third with 2.
    h->wait(0.3);
    openAlbum();
    h->tap("@pickCats");
    EXPECT_EQ(label(), "1/3");
    h->tap("@right");
    h->tap("@right");
    h->tap("@right");
    EXPECT_EQ(label(), "3/3");
    EXPECT_EQ(shownNames(), names({"猫24", "猫25"}));
    // Paging past either end stops there and keeps the search going; the arrows must not fall back
    // to the full list.
    for (int i = 0; i < 3; ++i)
        h->tap("@left");
    EXPECT_EQ(label(), "1/3");
    EXPECT_TRUE(album().isPicking);
}

TEST_F(Album, TheSlidersKeepTheRangeOrdered) {
    addMany(1);
    refresh();
    openAlbum();
    h->slide("backslider", 2);
    // A handle cannot pass the other one. With the upper end at 2, sliding the lower to 4 stops at
    // 2; with the lower at 2, sliding the upper to 1 also stops at 2.
    h->slide("frontslider", 4);
    EXPECT_EQ(h->node("frontslider").get<Slider>()->value(), 2);
    EXPECT_EQ(album().startLevel, 2);
    h->slide("frontslider", 2);
    h->slide("backslider", 1);
    EXPECT_EQ(h->node("backslider").get<Slider>()->value(), 2);
    EXPECT_EQ(album().endLevel, 2);
}

TEST_F(Album, ARecordWhoseTimeCannotBeReadIsListedButNeverFound) {
    add("PositiveCat", {2024, 9, 1, 9, 0});
    add("PositiveCat", {2024, 9, 1, 10, 0});
    // Written straight into the store, because append takes a DateTime and could not produce a
    // text that cannot be read.
    h->store().setString("AllCatTime0", "九月一日");
    refresh();
    EXPECT_EQ(shownNames(), names({"猫0", "猫1"}));
    album().StartPickTime = {2024, 1, 1};
    album().EndPickTime = {2024, 12, 1};
    album().pickCats();
    // The unreadable record is skipped and the scan goes on to record 1; it does not end the
    // search as a record past the end does.
    EXPECT_EQ(album().PickCatIndex, (std::vector<int>{1}));
    // Leaves the search, so that slot 0 holds record 0 again and not the single result.
    refresh();
    openAlbum();
    h->tap("MemorCatItem0");
    EXPECT_EQ(h->text("AliveTime"), "诞生时间未知");
    EXPECT_EQ(h->text("InfoCanvas/CatBackground/Name/Text"), "猫0");
}

TEST(AlbumLifeSpan, TheDetailTellsBirthAloneOrTheWholeSpan) {
    LocaleTexts texts;
    const DateTime bornAt{2024, 9, 17, 9, 30};
    const std::string born = toStoredText(bornAt);
    struct Case {
        const char* what;
        int level;
        std::string changed;
        int changedLevel;
        DateTime now;
        std::string expected;
    };
    // Where a span is told for an unchanged cat, it ends on the birth day plus the level: 17 + 3
    // is the 20th, although it is already the 21st, and 17 + 1 is the 18th. Changing the level to
    // 0 on the 17th ends the span that same day. With a change to 5 on the 18th, the cat still
    // tells only its birth on the 19th, though its first level of 1 would have ended on the 18th.
    const Case cases[] = {
        {"level 3, today", 3, "", 0, {2024, 9, 17, 10, 0}, "诞生时间2024年9月17日"},
        {"level 3, four days on", 3, "", 0, {2024, 9, 21, 10, 0}, "存在时间2024年9月17日至2024年9月20日"},
        {"level 1 after midnight", 1, "", 0, {2024, 9, 17, 23, 59}, "存在时间2024年9月17日至2024年9月18日"},
        {"changed to 0 today",
         4,
         "2024-09-17 11:00:00",
         0,
         {2024, 9, 17, 12, 0},
         "存在时间2024年9月17日至2024年9月17日"},
        {"changed to 5 the next day",
         1,
         "2024-09-18 08:00:00",
         5,
         {2024, 9, 19, 8, 0},
         "诞生时间2024年9月17日"},
        {"time without a space", 2, "", 0, {2024, 9, 17, 10, 0}, "诞生时间2024年9月17日"},
    };
    for (const Case& c : cases) {
        // The last case is recognised by its label and gets a creation text with a date only, so
        // rewording that label would silently change what it tests.
        const std::string created = std::string(c.what) == "time without a space" ? "2024-09-17" : born;
        EXPECT_EQ(MemorCanvas::aliveText(created, c.level, c.changed, c.changedLevel, c.now, texts),
                  c.expected)
            << c.what;
    }
}

TEST_F(Album, TheDetailViewShowsTheStoryAndForNegativeCatsTheComfortLog) {
    const int sad = add("NagetiveCat", {2024, 9, 17, 9, 0}, 3, 6, "小委屈");
    add("PositiveCat", {2024, 9, 17, 9, 30}, 3, 6, "小开心");
    main().journal().comfort(sad, "会好的", {2024, 9, 17, 9, 45});
    refresh();
    openAlbum();
    h->tap("MemorCatItem0");
    EXPECT_EQ(album().nowCatIndex, sad);
    EXPECT_EQ(h->text("InfoCanvas/CatBackground/Name/Text"), "小委屈");
    EXPECT_EQ(h->node("InfoCanvas/CatBackground/CatIcon").get<Image>()->picture, "negood-6");
    EXPECT_EQ(h->node("InfoCanvas/CatBackground/CatIcon").scale(), (Vec3{0.838431f, 1, 1}));
    EXPECT_EQ(h->text("AliveTime"), "诞生时间2024年9月17日");
    EXPECT_EQ(h->node("introducetext").get<ScrollingText>()->text(), "故事");
    h->tap("@getAnweiText");
    // The log is compared with the text in the store, so its wording is not fixed here, only that
    // the view shows the entry of this very record.
    EXPECT_EQ(h->node("introducetext").get<ScrollingText>()->text(),
              h->store().getString("AllCatAnwei" + std::to_string(sad)));
    h->tap("@getIntroduceText");
    EXPECT_EQ(h->text("introducetext"), "故事");
    h->tap("@closeInfoCanvas");

    h->tap("MemorCatItem1");
    // A positive cat has no comfort log, so that part of the view must disappear even though the
    // negative cat opened before it had shown it.
    EXPECT_FALSE(h->node("InfoCanvas/Introduce/Anwei").activeSelf());
    EXPECT_EQ(h->node("InfoCanvas/CatBackground/CatIcon").get<Image>()->picture, "po-6");
}

TEST_F(Album, ComfortingOnTheHomePageRedrawsTheAlbum) {
    const int j = add("NagetiveCat", {2024, 9, 17, 9, 0}, 3, 6);
    refresh();
    EXPECT_EQ(slot(0).find("background/cat")->get<Image>()->picture, "ne-6");
    main().journal().stroke(j, {2024, 9, 17, 9, 30});
    // The stroke alone changes only the journal; this event is what makes the album redraw,
    // without a call to freshCat.
    main().journalEvents().changed();
    EXPECT_EQ(slot(0).find("background/cat")->get<Image>()->picture, "negood-6");
}

TEST_F(Album, TheRangePickerTakesThePickedDayAsTheStartOrTheEnd) {
    EXPECT_EQ(picker().TimeRanges, (std::vector<int>(6, 0))) << "the home controller's table until a reset";
    add("PositiveCat", {2024, 3, 5, 10, 0});
    add("PositiveCat", {2024, 4, 20, 10, 0});
    refresh();
    h->wait(0.3);
    openAlbum();
    // The picker opens on the month of the end being changed: March for the start, and April for
    // the end further down.
    h->tap("@changestartTime");
    EXPECT_TRUE(h->node("MemorCanvas/Calendar").activeSelf());
    EXPECT_EQ(h->text("MemorCanvas/Calendar/Card/nowDateText"), "2024年3月");
    auto& cells = picker().dateItem;
    // Stays -1 if no cell is marked; the ASSERT then stops the test before the value is used as an
    // index.
    int marked = -1;
    for (size_t k = 0; k < cells.size(); ++k) {
        if (cells[k].get()->child("Image")->activeSelf())
            marked = int(k);
    }
    ASSERT_GE(marked, 0);
    EXPECT_EQ(cells[size_t(marked)].get()->child("Text")->get<Text>()->text(), "5");

    // Closing without picking a day keeps the start at 5 March, as the table at the end confirms.
    h->tap("MemorCanvas/Calendar/Card/closeRangePicker");
    h->tap("@changeEndTime");
    EXPECT_EQ(h->text("MemorCanvas/Calendar/Card/nowDateText"), "2024年4月");
    // April 2024 starts on a Monday: day 12 is cell 11.
    h->tap("MemorCanvas/Calendar/Card/Grid/dateItem11");
    EXPECT_FALSE(h->node("MemorCanvas/Calendar").activeSelf());
    // The picked day replaces the former end of 20 April 10:00. Only the last three numbers of the
    // table change, and the range text on the album follows at once.
    EXPECT_EQ(album().EndPickTime, DateTime(2024, 4, 12));
    EXPECT_EQ(picker().TimeRanges, (std::vector<int>{2024, 3, 5, 2024, 4, 12}));
    EXPECT_NE(h->text("TimeRandom").find("月<color=#5D6061> 12</color> 日"), std::string::npos);
}

TEST(AlbumScrollingText, ALongStoryShowsOnlyTheLinesThatFitAndScrolls) {
    Harness h;
    Node& view = h.node("introducetext");
    auto* scrolling = view.get<ScrollingText>();
    std::string story;
    // Every seventh of the 10,000 pieces ends in a line break, which makes 1,428 breaks. The story
    // therefore has more than 1,000 lines before any wrapping.
    for (int i = 0; i < 100000 / 10; ++i)
        story += i % 7 == 6 ? "今天的心情很好\n" : "今天心情很好呀，";
    scrolling->setText(story);
    EXPECT_EQ(scrolling->text(), story);
    EXPECT_GT(scrolling->lineCount(), 1000);
    const std::string& shown = view.get<Text>()->text();
    // The Text node gets only the visible part, while the ScrollingText keeps the whole story.
    // Drawing time thus need not grow with the story.
    EXPECT_LT(shown.size(), 2000u);
    // The 30 bytes are ten whole characters, three bytes each in UTF-8. Searching backwards from
    // position 0 succeeds only if the story begins with them.
    EXPECT_EQ(story.rfind(shown.substr(0, 30), 0), 0u) << "starts at the top";
    scrolling->scrollTo(1 << 30);
    EXPECT_EQ(scrolling->firstLine(), scrolling->lineCount() - scrolling->visibleLines());
    scrolling->scrollTo(-5);
    EXPECT_EQ(scrolling->firstLine(), 0);
    scrolling->setText("短");
    EXPECT_EQ(view.get<Text>()->text(), "短");
    EXPECT_EQ(scrolling->lineCount(), 1);
}

TEST_F(Album, DraggingASliderSidewaysLeavesThePageWhereItIs) {
    addMany(3);
    refresh();
    openAlbum();
    Node& slider = h->node("backslider");
    const auto* scaler = h->node("Canvas").get<CanvasScaler>();
    const Vec2 screen{1080, 1920};
    const Vec3 at = slider.worldPosition();
    // Drags are given in screen pixels, so the slider's canvas position is converted first.
    const Vec2 from = scaler->canvasToScreen({at.x + 30, at.y}, screen);
    h->drag(from, {from.x - 300, from.y}, 0.5);
    // Both checks are needed: the page staying at 0 shows that the swipe between pages did not
    // take the gesture, and a value below 5 shows that the slider did.
    EXPECT_FLOAT_EQ(h->node("MemorCanvas").localPosition().x, 0);
    EXPECT_LT(slider.get<Slider>()->value(), 5);
}
