/*
 * Drives the activity panel through taps, typed text and simulated time, then compares what is on
 * screen with what the key-value store holds. Most tests call start(), which opens the panel on a
 * new Harness, and use finish() to take an activity through its countdown, its stars and the
 * confirmation. Activity keys carry a list position rather than an identity, so when activities
 * are moved, inserted or deleted, their name, picture, rating and finished flag must travel
 * together. Records of earned cats are numbered separately, in the order of confirmation.
 */
#include "activities/HappyCatControl.h"
#include "activities/ActivityCatalogue.h"
#include "activities/ActivityList.h"
#include "activities/HappyCatItemControl.h"
#include "activities/MinutePicker.h"
#include "art/PictureSets.h"
#include "mainscreen/MainControl.h"
#include "platform/scene/Scene.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollPicker.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "support/Harness.h"

#include <gtest/gtest.h>

using namespace purrnal;

namespace {

class ActivityPanel : public testing::Test {
protected:
    void start(HarnessOptions options = {}) {
        h = std::make_unique<Harness>(options);
        h->store().setInt("Teach", 1);
        openPanel();
    }
    void openPanel() {
        h->tap("@openActivityPanel");
        h->frames(1);
    }
    HappyCatControl& control() { return *h->node("HappyCanvas").get<HappyCatControl>(); }
    // The tiles are fetched anew at each call, so a test holds no tile pointer across a tap that
    // changes the list.
    std::vector<HappyCatItemControl*> tiles() { return control().tiles(); }
    std::vector<std::string> names() {
        std::vector<std::string> out;
        for (HappyCatItemControl* tile : tiles())
            out.push_back(tile->name);
        return out;
    }
    std::string tile(int position) { return "CatItemCanvas/#" + std::to_string(position); }
    bool shown(const std::string& name) { return h->node(name).activeInHierarchy(); }
    // Opens the activity at `position`, starts it and lets its whole countdown pass in the background.
    void runOut(int position) {
        h->tap(tile(position));
        h->tap("@StartCountTime");
        h->driver().pause();
        // 45 minutes is the longest time the picker offers, and one second more outlasts it. The
        // countdown's end is noticed after the resume, hence the frame that follows.
        h->wait(45 * 60 + 1);
        h->driver().resume();
        h->frames(1);
    }
    // Runs the activity at `position` out and rates it.
    void finish(int position, int stars, const std::string& reflection = "", bool reopen = true) {
        runOut(position);
        // A failed ASSERT leaves just this helper, not the calling test, which goes on with its
        // next line.
        ASSERT_TRUE(shown("GetNewCatCanvas"));
        if (stars > 0)
            h->tap("star" + std::to_string(stars));
        if (!reflection.empty())
            h->type("ThinkCanvas/InputField", reflection);
        // Confirming closes the panel, so a caller that wants to tap another tile needs it
        // reopened. With stars at 0 no star is tapped and the earlier choice stands.
        h->tap("@StarConfirm");
        if (reopen)
            openPanel();
    }
    int storedInt(const std::string& key) { return h->store().getInt(key); }

    std::unique_ptr<Harness> h;
};

} // namespace

TEST_F(ActivityPanel, FirstStartListsFiveNewActivitiesAndRefusesMore) {
    start();
    EXPECT_EQ(names(),
              (std::vector<std::string>{"晒晒太阳", "看动物视频", "深呼吸5次", "结交细菌朋友", "重启自己"}));
    EXPECT_EQ(storedInt("HappyCatNumber"), 5);
    EXPECT_EQ(storedInt("HappyPrepareCatNumber"), 5);
    EXPECT_EQ(h->store().getString("HappyCat2Introduce"), activityCatalogue()[2].introduce);
    EXPECT_EQ(storedInt("HappyCat2Time"), 2);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(shown(tile(i) + "/background/new"));
        EXPECT_FALSE(shown(tile(i) + "/background/Starts"));
        EXPECT_EQ(h->node(tile(i) + "/background/cat").get<Image>()->picture,
                  "activity-" + std::to_string(i));
    }
    EXPECT_FALSE(shown("moreCatTip"));
    // None of the five is finished yet, so this press adds nothing and brings up the hint instead.
    h->tap("@getMoreCat");
    EXPECT_TRUE(shown("moreCatTip"));
    EXPECT_EQ(tiles().size(), 5u);
    h->wait(3);
    EXPECT_FALSE(shown("moreCatTip")) << "the hint goes away by itself";
}

TEST_F(ActivityPanel, FinishingEveryListedActivityHandsOutFiveMoreUntilTheCatalogueEnds) {
    start();
    for (int i = 0; i < 5; ++i)
        finish(i, 3);
    EXPECT_TRUE(shown("@getMoreCat"));
    h->tap("@getMoreCat");
    ASSERT_EQ(tiles().size(), 10u);
    EXPECT_EQ(tiles()[5]->name, "电子产品戒断");
    EXPECT_EQ(tiles()[9]->icon, 9);
    EXPECT_TRUE(shown(tile(9) + "/background/new"));
    // The rest of the catalogue, pretending each handed-out batch was finished.
    for (int press = 2; press <= 8; ++press) {
        // Writes the finished flags straight into the store, which spares a countdown for each
        // activity.
        for (int n = 0; n < storedInt("HappyCatNumber"); ++n)
            h->store().setInt(ActivityList::newKey(n), 1);
        EXPECT_TRUE(shown("@getMoreCat")) << press;
        h->tap("@getMoreCat");
    }
    // Ten entries are listed before the loop. Presses 2 to 7 add five each and reach 40, and press
    // 8 adds the one that is left.
    EXPECT_EQ(storedInt("HappyCatNumber"), 41);
    EXPECT_EQ(storedInt("HappyPrepareCatNumber"), 41);
    EXPECT_EQ(h->store().getString("HappyCat40"), "欣赏日出日落");
    EXPECT_FALSE(shown("getMoreCat")) << "the button goes after the press that hands out entry 40";
}

TEST_F(ActivityPanel, TwoMinuteCountdownTicksOnceASecondAndFinishesOnTheFrameShowingZero) {
    start();
    h->tap(tile(2));
    EXPECT_EQ(h->text("UseCatCanvas/Time/Text"), "预计时间：2分钟");
    EXPECT_EQ(h->text("CountDownText"), "02:00");
    h->tap("@StartCountTime");
    EXPECT_TRUE(shown("CountDownCanvas"));
    h->wait(1);
    EXPECT_EQ(h->text("CountDownText"), "01:59");
    // 1 + 118 of the 120 seconds are gone, so one is left; the next second must both show 00:00
    // and open the reward.
    h->wait(118);
    EXPECT_EQ(h->text("CountDownText"), "00:01");
    EXPECT_FALSE(shown("GetNewCatCanvas"));
    h->wait(1);
    EXPECT_EQ(h->text("CountDownText"), "00:00");
    EXPECT_TRUE(shown("GetNewCatCanvas"));
    EXPECT_FALSE(shown("CountDownCanvas"));
    // The flag reads opposite to its name: 1 means finished, and 0 is the state in which the tile
    // carries its new mark.
    EXPECT_EQ(storedInt("HappyCatisNew2"), 1);
    EXPECT_FALSE(shown(tile(2) + "/background/new")) << "the tile changes at once";
}

TEST_F(ActivityPanel, TimeInTheBackgroundCountsAndAnOverdueCountdownFinishesOnReturn) {
    start();
    h->tap(tile(2));
    h->tap("@StartCountTime");
    h->wait(60);
    EXPECT_EQ(h->text("CountDownText"), "01:00");
    h->driver().pause();
    h->wait(30);
    h->driver().resume();
    h->frames(1);
    EXPECT_EQ(h->text("CountDownText"), "01:00") << "the text moves on with the next tick";
    EXPECT_FALSE(shown("GetNewCatCanvas"));
    h->wait(1);
    // 60 seconds in front, 30 in the background and this last one make 91 of 120, which leaves 29.
    EXPECT_EQ(h->text("CountDownText"), "00:29");
    h->driver().pause();
    // 90 seconds go well past the 29 that were left, so the countdown has to end on return without
    // another tick.
    h->wait(90);
    h->driver().resume();
    h->frames(1);
    EXPECT_TRUE(shown("GetNewCatCanvas"));
    EXPECT_EQ(h->text("CountDownText"), "00:29") << "the last value before the pause stays";
}

TEST_F(ActivityPanel, CancelStopsAndRewindsAndAStartAfterItShowsTheFullTime) {
    start();
    h->tap(tile(2));
    h->tap("@StartCountTime");
    h->wait(10);
    h->tap("@CancelCountDown");
    EXPECT_FALSE(shown("CountDownCanvas"));
    // 110 seconds were left at the cancel; a countdown still running would have opened the reward
    // within these 200.
    h->wait(200);
    EXPECT_FALSE(shown("GetNewCatCanvas"));
    h->tap("@StartCountTime");
    EXPECT_EQ(h->text("CountDownText"), "02:00");
}

TEST_F(ActivityPanel, RatingsKeepARunningIntegerAverageAndCount) {
    start();
    // The new average is worked out from the stored one and cut to an integer: 5, then (5 × 1 + 4)
    // / 2 = 4, then (4 × 2 + 5) / 3 = 4. The remainder is lost at each step.
    const std::pair<int, int> expected[] = {{5, 1}, {4, 2}, {4, 3}};
    const int ratings[] = {5, 4, 5};
    for (int i = 0; i < 3; ++i) {
        finish(0, ratings[i]);
        EXPECT_EQ(storedInt("HappyCatStar0"), expected[i].first) << i;
        EXPECT_EQ(storedInt("HappyCatStarTime0"), expected[i].second) << i;
    }
    EXPECT_EQ(tiles()[0]->stars, 4);
    EXPECT_EQ(h->node(tile(0) + "/background/Starts/tileStar4").get<Image>()->picture, pictures::StarFull);
    EXPECT_EQ(h->node(tile(0) + "/background/Starts/tileStar5").get<Image>()->picture, pictures::StarEmpty);
}

TEST_F(ActivityPanel, ConfirmRecordsAHappyCatAtTheLevelTheStarsGive) {
    start();
    // The positions are out of order on purpose for the checks below: record 0 must carry picture
    // 3, so a record number taken for a list position would show up.
    const struct {
        int position;
        int stars;
        int level;
    } cases[] = {{3, 1, 1}, {4, 4, 4}, {1, 0, 4}};
    // The last case picks no star: the value chosen before (4) stays.
    for (int i = 0; i < 3; ++i) {
        finish(cases[i].position, cases[i].stars, i == 0 ? "摸到了泥土" : "");
        const std::string n = std::to_string(i);
        EXPECT_EQ(h->store().getString("AllCatType" + n), "HappyCat");
        EXPECT_EQ(h->store().getString("AllCatNickName" + n), "开心喵");
        EXPECT_EQ(storedInt("AllCatNickLevel" + n), cases[i].level) << i;
        EXPECT_EQ(storedInt("AllCatSprite" + n), cases[i].position);
        EXPECT_EQ(h->store().getString("AllCatName" + n),
                  activityCatalogue()[size_t(cases[i].position)].name);
    }
    EXPECT_EQ(h->store().getString("AllCatThink0"), "摸到了泥土");
    EXPECT_EQ(h->store().getString("AllCatThink1"), "") << "the next reflection starts empty";
}

TEST_F(ActivityPanel, AFreshStartConfirmedWithoutStarsGivesLevelOneAndRatesZero) {
    start();
    finish(0, 0);
    // The cat's level and the activity's rating are separate values: without a star the level is 1
    // while the rating is 0, and the rating still counts as one.
    EXPECT_EQ(storedInt("AllCatNickLevel0"), 1);
    EXPECT_EQ(storedInt("HappyCatStar0"), 0);
    EXPECT_EQ(storedInt("HappyCatStarTime0"), 1);
}

TEST_F(ActivityPanel, ConfirmShowsTheCatOnTheHomePageWithHearts) {
    start();
    // The last argument keeps the panel closed after the confirmation, since the next lines look
    // at the home page.
    finish(0, 5, "", false);
    EXPECT_FALSE(shown("HappyCanvas")) << "the panel makes way for the new cat";
    EXPECT_EQ(MainControl::of(h->runtime().scene())->DialogObject.size(), 1u);
    EXPECT_TRUE(MainControl::of(h->runtime().scene())->isShowingLove);
    h->wait(2);
    EXPECT_FALSE(MainControl::of(h->runtime().scene())->isShowingLove);
}

TEST_F(ActivityPanel, EditModeMovesTilesWithinTheGridAndTheRatingCountTravelsWithItsActivity) {
    start();
    finish(0, 5);
    finish(0, 3);
    // Two more entries are written directly into the store to give a grid of seven, whose third
    // row holds a single tile. The control has to be refreshed before it shows them.
    h->store().setInt("HappyCatNumber", 7);
    for (int n = 5; n < 7; ++n) {
        h->store().setString(ActivityList::nameKey(n), "活动" + std::to_string(n));
        h->store().setInt(ActivityList::spriteKey(n), n);
    }
    control().refreshHappyCat();
    h->frames(1);
    h->tap("@isEditorButtonDown");
    EXPECT_EQ(h->text("isEditorButtonDown/Text"), "完成");
    EXPECT_TRUE(shown(tile(0) + "/background/up"));
    // The tile at position 6 (the last of 7) can go neither down nor right.
    h->tap(tile(6));
    EXPECT_FALSE(shown(tile(0) + "/background/up")) << "only the chosen tile keeps its arrows";
    h->tap(tile(6) + "/background/down");
    h->tap(tile(6) + "/background/right");
    EXPECT_EQ(tiles()[6]->name, "活动6");
    // The tile at position 3 moves up to position 0; the others shift along.
    h->tap(tile(3));
    // Rows are three tiles wide, so one step up from position 3 is position 0, and positions 0 to
    // 2 each shift by one.
    h->tap(tile(3) + "/background/up");
    h->frames(12);
    EXPECT_EQ(names(), (std::vector<std::string>{"结交细菌朋友", "晒晒太阳", "看动物视频", "深呼吸5次",
                                                 "重启自己", "活动5", "活动6"}));
    EXPECT_EQ(h->store().getString("HappyCat0"), "晒晒太阳") << "the store follows when edit mode ends";
    h->tap("@isEditorButtonDown");
    EXPECT_EQ(h->store().getString("HappyCat1"), "晒晒太阳");
    // The first activity was rated 5 and 3, an average of 4 over two ratings, and both numbers now
    // stand at position 1. The activity that took position 0 had no rating, so the count there is
    // 0.
    EXPECT_EQ(storedInt("HappyCatStar1"), 4);
    EXPECT_EQ(storedInt("HappyCatStarTime1"), 2);
    EXPECT_EQ(storedInt("HappyCatStarTime0"), 0);
    EXPECT_EQ(storedInt("HappyCatisNew1"), 1);
    EXPECT_FALSE(shown(tile(1) + "/background/up"));
}

TEST_F(ActivityPanel, OwnActivitiesGoFirstWithTheirDefaultsAndCountAsUnfinished) {
    start();
    for (int i = 0; i < 5; ++i)
        finish(i, 4);
    h->tap("@openNewActivityDialog");
    EXPECT_EQ(h->text("AddCustomCat/Time/Text"), "预计时间：1分钟");
    // The dialog's picture is not a fixed one, so the test checks its range and keeps the value to
    // compare with what is stored.
    const int picture = control().customCatsprite;
    EXPECT_GE(picture, 41);
    EXPECT_LE(picture, 49);
    h->tap("@newCustomCat");
    EXPECT_FALSE(shown("AddCustomCat"));
    ASSERT_EQ(tiles().size(), 6u);
    EXPECT_EQ(tiles()[0]->name, "未命名");
    EXPECT_EQ(h->store().getString("HappyCat0Introduce"), "未写描述");
    EXPECT_EQ(storedInt("HappyCat0Time"), 1);
    EXPECT_EQ(storedInt("HappyCatSprite0"), picture);
    EXPECT_EQ(storedInt("HappyCatIsCustom0"), 1);
    EXPECT_EQ(h->store().getString("HappyCat1"), "晒晒太阳");
    // Inserting at the front moves each existing activity down by one, and its rating count has to
    // go with it.
    EXPECT_EQ(storedInt("HappyCatStarTime1"), 1) << "the count moved down with its activity";
    EXPECT_EQ(storedInt("HappyCatStarTime0"), 0);
    h->tap("@getMoreCat");
    EXPECT_TRUE(shown("moreCatTip")) << "the new activity is still unfinished";
    finish(0, 5);
    h->tap("@getMoreCat");
    ASSERT_EQ(tiles().size(), 11u);
    // The own activity at 0 and the first five entries at 1 to 5 come before it, so the sixth
    // catalogue entry lands at position 6.
    EXPECT_EQ(tiles()[6]->name, "电子产品戒断") << "the catalogue goes on in order";
}

TEST_F(ActivityPanel, OwnActivitiesKeepAnyTextExactlyAndCanBeRenamedRepicturedAndDeleted) {
    start();
    // The name mixes an emoji, right-to-left script, markup and quotes; it must come back from the
    // store unchanged and must not be read as formatting.
    const std::string name = "🐱 <b>قطة</b> & \"猫\"";
    h->tap("@openNewActivityDialog");
    h->type("AddCustomCat/CatBackground/Name/InputField", name);
    h->type("AddCustomCat/Introduce/InputField", std::string(300, 'x'));
    h->tap("CustomCatSprite44");
    h->tap("@TimeEditorButtonDown2");
    h->tap("TimeEditorCanvas2/next");
    h->tap("TimeEditorCanvas2/next");
    // The dialog begins at 1 minute, and two steps forward make 3.
    h->tap("@CatTimeChangeSave2");
    EXPECT_EQ(h->text("AddCustomCat/Time/Text"), "预计时间：3分钟");
    h->tap("@newCustomCat");
    EXPECT_EQ(h->store().getString("HappyCat0"), name);
    EXPECT_EQ(h->store().getString("HappyCat0Introduce"), std::string(300, 'x'));
    EXPECT_EQ(storedInt("HappyCat0Time"), 3);
    EXPECT_EQ(tiles()[0]->name, name);
    // The tile shows as much as fits, the markup as plain characters.
    EXPECT_EQ(h->text(tile(0) + "/background/name/Text"), "🐱 <b>قطة</b…");
    EXPECT_FALSE(h->node(tile(0) + "/background/name/Text").get<Text>()->richText());

    h->tap(tile(0));
    EXPECT_TRUE(shown("EditCanvas"));
    EXPECT_EQ(h->text("UseNameInput"), name);
    h->type("UseNameInput", "散步");
    h->tap("@Changename");
    // Tapping a picture stores it at once, while the typed name has its own button for that.
    h->tap("ChangeIcon46");
    EXPECT_EQ(h->store().getString("HappyCat0"), "散步");
    EXPECT_EQ(storedInt("HappyCatSprite0"), 46);
    EXPECT_EQ(tiles()[0]->name, "散步");
    EXPECT_EQ(h->text("UseCatCanvas/CatBackground/Name/Text"), "散步");

    h->tap("@openDeleteActivity");
    h->tap("@DeleteCustomCat");
    EXPECT_FALSE(shown("UseCatCanvas"));
    h->frames(1);
    EXPECT_EQ(storedInt("HappyCatNumber"), 5);
    EXPECT_EQ(names()[0], "晒晒太阳");
    // A built-in activity offers no editing.
    h->tap(tile(0));
    EXPECT_FALSE(shown("EditCanvas"));
}

TEST_F(ActivityPanel, APositionFreedByADeletedActivityStartsOverForTheNextCatalogueEntry) {
    start();
    h->tap("@openNewActivityDialog");
    h->tap("@newCustomCat");
    // Six activities are listed now, the own one and five from the catalogue. Finishing them all
    // puts a finished flag and a rating at position 5.
    for (int i = 0; i < 6; ++i)
        finish(i, 5);
    // Position 5 held a finished, rated activity; deleting the custom one frees it.
    h->tap(tile(0));
    h->tap("@openDeleteActivity");
    h->tap("@DeleteCustomCat");
    h->frames(1);
    // Five activities remain at positions 0 to 4. Values left behind at position 5 would make the
    // next entry handed out there look finished and rated.
    EXPECT_EQ(storedInt("HappyCatisNew5"), 0);
    EXPECT_EQ(storedInt("HappyCatStarTime5"), 0);
    // The five that remain are finished, so this request is granted.
    h->tap("@getMoreCat");
    ASSERT_EQ(tiles().size(), 10u);
    EXPECT_EQ(tiles()[5]->name, "电子产品戒断");
    EXPECT_EQ(tiles()[5]->isnew, 0);
    EXPECT_EQ(tiles()[5]->stars, 0);
    EXPECT_EQ(storedInt("HappyCatStar5"), 0);
    EXPECT_EQ(storedInt("HappyCatIsCustom5"), 0);
}

TEST_F(ActivityPanel, TheMinutesPickerSetsTheActivityTimeOnlyWhenItsSelectionChanges) {
    start();
    auto* picker = h->node("TimeEditorCanvas/TimePicker").get<MinutePicker>();
    ASSERT_TRUE(picker);
    EXPECT_EQ(h->node("TimeEditorCanvas/TimePicker").get<ScrollPicker>()->cells().size(), 45u);
    EXPECT_EQ(h->node("TimeEditorCanvas/TimePicker").get<ScrollPicker>()->cells()[44], " 45分钟");
    h->tap(tile(0));
    h->wait(0.6);
    EXPECT_EQ(control().newTime, 5);
    // A value the wheel does not show serves as a marker: any report from the wheel would
    // overwrite the 9.
    control().newTime = 9;
    // Cell 4 is the one already selected, as cells count from 0 and minutes from 1; −1 and 45 lie
    // just outside the 45 cells.
    for (int cell : {4, -1, 45})
        picker->selectCell(cell);
    EXPECT_EQ(control().newTime, 9) << "the same cell or one outside 0..44 changes nothing";
    h->tap("@TimeEditorButtonDown");
    EXPECT_EQ(control().newTime, 5) << "the open wheel speaks for itself";
    // One step back from 5 minutes gives 4, and saving must reach the store, the countdown text
    // and the tile.
    h->tap("TimeEditorCanvas/previous");
    h->tap("@CatTimeChangeSave");
    EXPECT_EQ(storedInt("HappyCat0Time"), 4);
    EXPECT_EQ(h->text("CountDownText"), "04:00");
    EXPECT_EQ(h->text(tile(0) + "/background/time/Text"), "4分钟");
    // A new activity right after closing one gets the minutes its own dialog shows.
    h->tap("@closeActivity");
    h->tap(tile(1));
    h->tap("@closeActivity");
    h->tap("@openNewActivityDialog");
    // The same wait let the wheel set the time earlier in this test. A late report for the
    // activity just closed would arrive within it and replace the new dialog's 1 minute.
    h->wait(0.6);
    h->tap("@newCustomCat");
    EXPECT_EQ(storedInt("HappyCat0Time"), 1);
}

TEST_F(ActivityPanel, ADamagedListStillOpensWithPlaceholderPictures) {
    // This test does without start(), because the list has to be damaged before the panel opens
    // for the first time.
    h = std::make_unique<Harness>();
    h->store().setInt("Teach", 1);
    ActivityList(h->store()).handOut(5);
    // The count claims eight entries although five were handed out, so positions 5 to 7 have no
    // data behind them.
    h->store().setInt("HappyCatNumber", 8);
    h->store().setInt("HappyCatSprite1", 99);
    h->store().setInt("HappyPrepareCatNumber", -3);
    openPanel();
    ASSERT_EQ(tiles().size(), 8u);
    // A picture number out of range at position 1 and an entry that was not handed out at position
    // 6 both fall back to the placeholder, while position 0 is unaffected.
    EXPECT_EQ(h->node(tile(1) + "/background/cat").get<Image>()->picture, pictures::Placeholder);
    EXPECT_EQ(h->node(tile(6) + "/background/cat").get<Image>()->picture, pictures::Placeholder);
    EXPECT_EQ(h->node(tile(0) + "/background/cat").get<Image>()->picture, "activity-0");
    EXPECT_EQ(storedInt("HappyCatSprite1"), 99) << "nothing is rewritten on opening";
}

TEST_F(ActivityPanel, AnEarnedCatAndItsReflectionWaitThroughARestartUntilRecorded) {
    start();
    runOut(0);
    h->type("ThinkCanvas/InputField", "阳光暖暖的");
    EXPECT_EQ(h->store().getString(HappyCatControl::kDraftKey), "");
    // Typing alone does not store the draft at once; it is there after 3 seconds.
    h->wait(3);
    EXPECT_EQ(h->store().getString(HappyCatControl::kDraftKey), "阳光暖暖的");
    h->type("ThinkCanvas/InputField", "阳光暖暖的，还有风");
    // The pause comes straight after the second text, with no wait between them, so the longer
    // draft can have been stored just by leaving the app.
    h->driver().pause();
    EXPECT_EQ(h->store().getString(HappyCatControl::kDraftKey), "阳光暖暖的，还有风")
        << "kept when the app leaves";
    h->restart();
    h->store().setInt("Teach", 1);
    openPanel();
    // The earned cat waits: the panel opens on its reward again.
    EXPECT_TRUE(shown("GetNewCatCanvas"));
    EXPECT_EQ(h->text("UseCatCanvas/CatBackground/Name/Text"), "晒晒太阳");
    EXPECT_EQ(h->text("ThinkCanvas/InputField"), "阳光暖暖的，还有风");
    h->tap("star5");
    h->tap("@StarConfirm");
    EXPECT_EQ(h->store().getString("AllCatThink0"), "阳光暖暖的，还有风");
    // Confirming clears both the draft and the pending mark. Either one left behind would outlive
    // the cat it belongs to.
    EXPECT_EQ(h->store().getString(HappyCatControl::kDraftKey), "");
    EXPECT_EQ(storedInt(HappyCatControl::kPendingKey), 0);
    openPanel();
    EXPECT_FALSE(shown("GetNewCatCanvas")) << "a confirmed cat is not offered again";
}

TEST_F(ActivityPanel, TheGridScrollsAndTapsReachTilesBelowTheFold) {
    start();
    for (int i = 0; i < 5; ++i)
        finish(i, 4);
    for (int press = 0; press < 3; ++press) {
        for (int n = 0; n < storedInt("HappyCatNumber"); ++n)
            h->store().setInt(ActivityList::newKey(n), 1);
        h->tap("@getMoreCat");
    }
    // Five activities and three presses of five each make 20.
    ASSERT_EQ(tiles().size(), 20u);
    auto* view = h->node("CatItemScroll").get<ScrollView>();
    EXPECT_GT(view->maxScroll(), 0);
    view->setScroll(0);
    // A drag inside the grid scrolls it and opens nothing.
    Vec2 centre = h->driver().screenPointOf(h->node("CatItemScroll"));
    h->drag(centre + Vec2{0, 300}, centre + Vec2{0, -300});
    EXPECT_GT(view->scroll(), 100);
    EXPECT_FALSE(shown("UseCatCanvas"));
    // Let go while moving, the grid glides on and comes to rest.
    const float released = view->scroll();
    h->frames(10);
    EXPECT_GT(view->scroll(), released);
    h->frames(180);
    EXPECT_EQ(view->velocity(), 0);
    // Back at the top, the last tile is out of view, so the tap has to bring it in first.
    view->setScroll(0);
    h->tap(tile(19));
    EXPECT_TRUE(shown("UseCatCanvas"));
    EXPECT_EQ(control().nowCatIndex, 19);
    // Tile 19 is in the last row, so the view has to end less than one tile height from its lowest
    // position.
    EXPECT_GT(view->scroll(), view->maxScroll() - control().tileSize.y) << "scrolled just far enough";
    // Tiles scrolled out of the view take no taps: the header's controls above it stay reachable.
    h->tap("@closeActivity");
    EXPECT_EQ(h->tryTap("@closeActivityPanel"), "");
    EXPECT_FALSE(shown("HappyCanvas"));
}

TEST_F(ActivityPanel, ARewardTheJournalCannotTakeKeepsItsStarsAndReflectionUntilItIsSaved) {
    start();
    h->store().setString("AllCatNumber", "seven"); // a damaged counter: the journal refuses to append
    // The panel is not reopened here, because the refused confirmation leaves the reward on
    // screen.
    finish(0, 4, "风很轻", false);
    EXPECT_TRUE(shown("GetNewCatCanvas")) << "the reward stays open";
    EXPECT_TRUE(shown("GetNewCatCanvas/SaveError"));
    EXPECT_NE(h->text("GetNewCatCanvas/SaveError").find("--repair-store"), std::string::npos);
    EXPECT_EQ(h->text("ThinkCanvas/InputField"), "风很轻");
    // A refused record leaves nothing half written: there is no cat name, and the activity's
    // rating count stays at 0.
    EXPECT_FALSE(h->store().hasKey("AllCatName0"));
    EXPECT_EQ(storedInt("HappyCatStarTime0"), 0) << "no rating is counted for a cat not stored";

    // With the counter readable again, a second confirmation must succeed with the stars and text
    // from before; the test enters neither again.
    h->store().setInt("AllCatNumber", 0);
    h->tap("@StarConfirm");
    EXPECT_FALSE(shown("GetNewCatCanvas"));
    EXPECT_EQ(h->store().getString("AllCatThink0"), "风很轻");
    EXPECT_EQ(storedInt("AllCatNickLevel0"), 4);
    EXPECT_EQ(storedInt("HappyCatStarTime0"), 1);
    // The failed attempt and the successful one together leave a single record, number 0.
    EXPECT_FALSE(h->store().hasKey("AllCatName1")) << "saved once";
}
