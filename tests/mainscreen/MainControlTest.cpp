/*
 * Drives the main screen through a simulated app and checks its geometry, page swipes, tutorial,
 * cat filter, date line and day change. Apart from the pure screen-ratio check, a test builds its
 * own Harness, acts through drags, taps, restarts or store writes, and then reads scene nodes,
 * MainControl's public fields and store keys. The store outlives a restart, so a second start
 * shows what becomes of saved values. Waits after gestures give the page slide time to end before
 * positions are compared.
 */
#include "mainscreen/MainControl.h"
#include "journal/JournalCheck.h"
#include "mainscreen/ScreenMetrics.h"
#include "platform/scene/Scene.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/Harness.h"

#include <gtest/gtest.h>

using namespace purrnal;

namespace {

// Looks the component up afresh on every call, so tests that restart the app call it again rather
// than keep a reference from before the restart. The Canvas node must carry a MainControl, as the
// result is dereferenced unchecked.
MainControl& mainOf(Harness& h) {
    return *h.node("Canvas").get<MainControl>();
}

// Fixes the clock, and with it the date line and the festival. Tests that don't care about the
// screen's shape get 1080 x 1920.
HarnessOptions at(DateTime now, Vec2 screen = {1080, 1920}) {
    HarnessOptions options;
    options.now = now;
    options.screenSize = screen;
    return options;
}

} // namespace

// The ratio is height over width: 1920 / 1080 = 1.778 for the phone, 2.235 for the tall screen.
// The walls move closer together as the screen gets taller, from 31.55 apart to 26.4, while their
// midpoint stays at 3.4 in both cases: (19.1747 - 12.3747) / 2 and (16.6 - 9.8) / 2.
TEST(ScreenMetrics, WallsSizesAndPageOffsetFollowTheAspectRatio) {
    ScreenMetrics phone = ScreenMetrics::forScreen(1080, 1920);
    EXPECT_NEAR(phone.wallLeftX, -12.3747f, 1e-3);
    EXPECT_NEAR(phone.wallRightX, 19.1747f, 1e-3);
    EXPECT_NEAR(phone.withmovesize, 475.613f, 1e-2);
    EXPECT_NEAR(phone.withsize, 16.0114f, 1e-3);
    EXPECT_NEAR(phone.heightsize, 15.8725f, 1e-3);
    EXPECT_FLOAT_EQ(ScreenMetrics::forScreen(1000, 1666.5f).withmovesize, 490);
    ScreenMetrics tall = ScreenMetrics::forScreen(1000, 2235);
    EXPECT_FLOAT_EQ(tall.wallLeftX, -9.8f);
    EXPECT_FLOAT_EQ(tall.wallRightX, 16.6f);
}

TEST(MainControl, StartPlacesWallsAndPagesForEachScreen) {
    // The three screens have ratios of about 1.78, 2.16 and 1.33, so the placement is checked on a
    // usual phone, a tall phone and a tablet shape.
    for (Vec2 screen : {Vec2{1080, 1920}, Vec2{1170, 2532}, Vec2{1536, 2048}}) {
        Harness h(at({2024, 9, 10, 10, 0}, screen));
        ScreenMetrics m = ScreenMetrics::forScreen(screen.x, screen.y);
        MainControl& main = mainOf(h);
        EXPECT_FLOAT_EQ(main.withmovesize, m.withmovesize);
        EXPECT_FLOAT_EQ(h.node("wallleft").localPosition().x, m.wallLeftX);
        EXPECT_FLOAT_EQ(h.node("wallright").localPosition().x, m.wallRightX);
        // The side pages wait one page offset away on either side of home: the album at minus
        // withmovesize, the calendar and settings at plus withmovesize.
        EXPECT_FLOAT_EQ(h.node("MemorCanvas").localPosition().x, -m.withmovesize);
        EXPECT_FLOAT_EQ(h.node("SetUpdateCanvas").localPosition().x, m.withmovesize);
        EXPECT_EQ(main.nowMainPage, 0);
    }
}

TEST(MainControl, CreationWritesTheBounceDefaultAndTheColours) {
    Harness h;
    EXPECT_EQ(h.store().getInt("CatTanTan"), 1);
    MainControl& main = mainOf(h);
    // Has to stop the test on failure, because index 5 is read next.
    ASSERT_EQ(main.screenColors.size(), 6u);
    EXPECT_EQ(main.screenColors[5], Color::rgb8(252, 207, 142));
    EXPECT_FALSE(main.Notan);
}

// The first start stores Teach = 1 and the second start reads it, which keeps the canvas hidden.
// The isteach flag is set either way, so it does not tell whether the tutorial is on screen.
TEST(MainControl, TheTutorialShowsOnTheFirstStartOnly) {
    Harness h;
    EXPECT_TRUE(h.node("TeachCanvas").activeSelf());
    EXPECT_TRUE(h.node("Hint1").activeInHierarchy());
    EXPECT_EQ(h.store().getInt("Teach"), 1);
    h.restart();
    EXPECT_FALSE(h.node("TeachCanvas").activeSelf());
    EXPECT_TRUE(mainOf(h).isteach) << "true on every start";
}

TEST(MainControl, DragsMoveBetweenPagesAndShortOnesSnapBack) {
    Harness h;
    MainControl& main = mainOf(h);
    h.drag({300, 960}, {340, 960}); // 40 pixels: no page moves
    h.wait(0.5);
    EXPECT_EQ(main.nowMainPage, 0);
    EXPECT_NEAR(h.node("MemorCanvas").localPosition().x, -main.withmovesize, 1e-3);

    h.drag({200, 960}, {400, 960}); // follows, then snaps back on release
    h.wait(0.5);
    EXPECT_EQ(main.nowMainPage, 0);
    EXPECT_NEAR(h.node("MemorCanvas").localPosition().x, -main.withmovesize, 1e-3);

    // 700 pixels change the page where the 200 above did not, so the turning point lies between
    // them.
    h.drag({200, 960}, {900, 960}); // to the album
    h.wait(0.5);
    EXPECT_EQ(main.nowMainPage, -1);
    EXPECT_NEAR(h.node("MemorCanvas").localPosition().x, 0, 1e-3);
    EXPECT_FALSE(h.node("SetUpdateCanvas").activeSelf());

    h.drag({900, 960}, {100, 960}); // one swipe back goes home, not on to the calendar
    h.wait(0.5);
    EXPECT_EQ(main.nowMainPage, 0);

    h.drag({900, 960}, {100, 960}); // to the calendar and settings
    h.wait(0.5);
    EXPECT_EQ(main.nowMainPage, 1);
    EXPECT_NEAR(h.node("SetUpdateCanvas").localPosition().x, 0, 1e-3);
    EXPECT_FALSE(h.node("MemorCanvas").activeSelf());
}

TEST(MainControl, TheTutorialFollowsThePages) {
    Harness h;
    h.drag({900, 960}, {100, 960});
    h.wait(0.5);
    EXPECT_FALSE(h.node("Hint1").activeSelf());
    EXPECT_TRUE(h.node("Hint2").activeSelf());
    // A swipe moves one page only, so getting from the calendar (1) to the album (-1) takes two,
    // with home in between.
    h.drag({100, 960}, {900, 960});
    h.wait(0.5);
    h.drag({100, 960}, {900, 960});
    h.wait(0.5);
    EXPECT_TRUE(h.node("Hint3").activeSelf());
    h.drag({900, 960}, {100, 960});
    h.wait(0.5);
    h.drag({540, 800}, {540, 900}); // a filter swipe on the home page ends the tutorial
    h.wait(0.5);
    EXPECT_FALSE(h.node("TeachCanvas").activeSelf());
    EXPECT_FALSE(mainOf(h).isteach);
}

TEST(MainControl, ATutorialCardShowsOnlyOnItsPageOutsideThePanelsAndATapTucksItAway) {
    Harness h;
    EXPECT_TRUE(h.node("Hint1/Card").activeInHierarchy());
    h.tap("@openEmotionPanel");
    h.type("inpuEmotion", "开心");
    h.tap("@getCatPrepare");
    h.frames(1);
    EXPECT_FALSE(h.node("Hint1/Card").activeInHierarchy()) << "kept out of the get-cat dialog";
    // An empty result means the tap was taken: the hidden card does not cover the cat icon in the
    // dialog.
    EXPECT_EQ(h.tryTap("getCatCanvas/CatBackground/CatIcon"), "");
    h.tap("@closeGetCatCanvas");
    h.tap("@closeEmotionPanel");
    h.frames(1);
    EXPECT_TRUE(h.node("Hint1/Card").activeInHierarchy());
    h.tap("@closeTeachHint");
    h.frames(1);
    EXPECT_FALSE(h.node("Hint1/Card").activeInHierarchy()) << "tucked away";
    EXPECT_TRUE(h.node("Hint1").activeSelf()) << "the step itself is still to do";
    h.drag({900, 960}, {100, 960});
    h.wait(0.5);
    EXPECT_TRUE(h.node("Hint2/Card").activeInHierarchy());
    h.drag({100, 960}, {900, 960});
    h.wait(0.5);
    EXPECT_FALSE(h.node("Hint2/Card").activeInHierarchy()) << "the calendar's hint stays on the calendar";
}

TEST(MainControl, VerticalSwipesCycleTheFilterPastItsThreshold) {
    Harness h;
    MainControl& main = mainOf(h);
    h.drag({540, 800}, {540, 840}); // 40 pixels down: below the 64-pixel threshold
    h.wait(0.5);
    EXPECT_EQ(main.EmotionShow, 0);
    // Downward swipes of 70 pixels walk the filter 0, -1, 1 and back to 0. The upward swipe at the
    // end goes the other way round, from 0 straight to 1.
    const int expected[] = {-1, 1, 0};
    for (int value : expected) {
        h.drag({540, 800}, {540, 870});
        h.wait(0.5);
        EXPECT_EQ(main.EmotionShow, value);
    }
    EXPECT_EQ(h.text("BILI"), "不开心");
    h.drag({540, 870}, {540, 800});
    h.wait(0.5);
    EXPECT_EQ(main.EmotionShow, 1);
    EXPECT_EQ(h.text("BILI"), "积极喵");
}

TEST(MainControl, OpenPanelsBlockPageDrags) {
    Harness h;
    h.tap("@openEmotionPanel");
    h.drag({200, 960}, {900, 960});
    h.wait(0.5);
    EXPECT_EQ(mainOf(h).nowMainPage, 0);
    h.tap("@closeEmotionPanel");
    h.wait(0.3);
    h.drag({200, 960}, {900, 960});
    // No wait is needed here: the page number has already changed when the drag returns, even if
    // the page may still be sliding.
    EXPECT_EQ(mainOf(h).nowMainPage, -1);
}

TEST(MainControl, TodaysDateAndFestivalShowOnTheHomePage) {
    struct Case {
        DateTime now;
        const char* date;
        const char* festival;
    };
    // Covers the different ways a festival gets its date: by the lunar calendar (中秋节, 春节), by
    // solar term (春分), by weekday (母亲节, the second Sunday of May) and by fixed date. 23 March 2023
    // is the second day of that year's leap second lunar month, and it too shows 龙抬头. The last
    // case has no festival and must give an empty text.
    const Case cases[] = {
        {{2024, 9, 17, 10, 0}, "9月17日", "中秋节"},  {{2024, 2, 10, 8, 0}, "2月10日", "春节"},
        {{2024, 3, 20, 8, 0}, "3月20日", "春分"},     {{2024, 5, 12, 8, 0}, "5月12日", "母亲节"},
        {{2024, 12, 25, 8, 0}, "12月25日", "圣诞节"}, {{2024, 9, 10, 8, 0}, "9月10日", "教师节"},
        {{2023, 3, 23, 8, 0}, "3月23日", "龙抬头"},   {{2024, 7, 16, 8, 0}, "7月16日", ""},
    };
    for (const Case& c : cases) {
        Harness h(at(c.now));
        EXPECT_EQ(h.text("Date"), c.date);
        EXPECT_EQ(h.text("festivalText"), c.festival) << c.date;
    }
}

TEST(MainControl, ANewDayResetsTheFestivalFlag) {
    Harness h(at({2024, 3, 1, 9, 0}));
    EXPECT_TRUE(mainOf(h).isChangeDate) << "the very first start";
    // A value other than 0 makes the reset visible: a restart on the same day has to keep it, the
    // first start of the next day has to clear it.
    h.store().setInt("Festival", 1);
    h.restart();
    EXPECT_FALSE(mainOf(h).isChangeDate);
    EXPECT_EQ(h.store().getInt("Festival"), 1);
    h.setNow({2024, 3, 2, 9, 0});
    h.restart();
    EXPECT_TRUE(mainOf(h).isChangeDate);
    EXPECT_EQ(h.store().getInt("Festival"), 0);
    // 1 March is day 31 + 28 + 1 = 60 in both 2025 and 2026. In 2024, a leap year, it is day 61,
    // so the earlier part of the test could not serve for this comparison.
    h.setNow({2025, 3, 1, 9, 0});
    h.restart();
    h.store().setInt("Festival", 1);
    h.setNow({2026, 3, 1, 9, 0}); // the same day-of-year number a year on
    h.restart();
    EXPECT_FALSE(mainOf(h).isChangeDate);
    EXPECT_EQ(h.store().getInt("Festival"), 1);
}

TEST(MainControl, SaveNewCatWritesACompleteRecordAndRecolours) {
    Harness h(at({2024, 7, 16, 10, 0}));
    MainControl& main = mainOf(h);
    main.SaveNewCat("开心喵", "开心", 3, "PositiveCat", 13, "晒太阳");
    EXPECT_FALSE(h.node("NoCat").activeSelf());
    EXPECT_EQ(h.store().getString("AllCatName0"), "开心喵");
    // An empty problem list means the record and the counters agree.
    EXPECT_TRUE(checkJournal(h.store()).empty());
    h.wait(0.3);
    EXPECT_EQ(h.text("BILI"), "超开心");
    EXPECT_EQ(h.node("MemorCanvas").get<Image>()->color, main.screenColors[5])
        << "only positive cats: colour 5";
}
