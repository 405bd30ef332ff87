/*
 * Drives the calendar page as a user would, by drags and taps, and reads back its texts, tints and
 * marks. The fixture's open() starts the app at a chosen time and goes to the page; a test then
 * writes day counts and logs straight into the store, under unpadded keys such as
 * "2024-3-5number", or saves a cat through MainControl. Values written straight to the store show
 * once something makes the page read them again: a month change, a tap or reFreshTotal().
 */
#include "calendar/CalendarControl.h"
#include "mainscreen/MainControl.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Image.h"
#include "support/Harness.h"

#include <gtest/gtest.h>

using namespace purrnal;

namespace {

class CalendarPage : public testing::Test {
protected:
    void open(DateTime now = {2024, 9, 17, 10, 0}) {
        HarnessOptions options;
        options.now = now;
        h = std::make_unique<Harness>(options);
        // A returning user: the first run's tutorial is behind them.
        h->store().setInt("Teach", 1);
        // Restarted after the write above, so that this start finds the value already in the
        // store.
        h->restart();
        h->drag({900, 960}, {100, 960}); // home → calendar and settings
        h->wait(0.3);
    }
    CalendarControl& calendar() { return *h->node("calendarCanvas").get<CalendarControl>(); }
    float tint(int cell) { return h->node("dateItem" + std::to_string(cell)).get<Image>()->color.a; }
    bool marked(int cell) { return h->node("dateItem" + std::to_string(cell) + "/Image").activeSelf(); }

    std::unique_ptr<Harness> h;
};

} // namespace

TEST_F(CalendarPage, ArrowsStepMonthsAndYearsAcrossYearEnds) {
    open({2024, 1, 20, 9, 0});
    EXPECT_EQ(h->text("nowDateText"), "2024年1月");
    h->tap("@leftbuttondown");
    EXPECT_EQ(h->text("nowDateText"), "2023年12月");
    h->tap("@rightbuttondown");
    h->tap("@rightbuttondown");
    h->tap("@rightbuttondown");
    EXPECT_EQ(h->text("nowDateText"), "2024年3月");
    h->tap("@Morerightbuttondown");
    EXPECT_EQ(h->text("nowDateText"), "2025年3月");
    h->tap("@Moreleftbuttondown");
    h->tap("@Moreleftbuttondown");
    EXPECT_EQ(h->text("nowDateText"), "2023年3月");

    // The years the dates support end at 1 and 9999; the arrows stay there.
    calendar().changecalendar(1, 2);
    // From February of year 1 the year arrow changes nothing; the first month arrow gives January
    // and the second stays there.
    h->tap("@Moreleftbuttondown");
    h->tap("@leftbuttondown");
    h->tap("@leftbuttondown");
    EXPECT_EQ(h->text("nowDateText"), "1年1月");
    calendar().changecalendar(9999, 12);
    h->tap("@rightbuttondown");
    EXPECT_EQ(h->text("nowDateText"), "9999年12月");
}

TEST_F(CalendarPage, SummaryCountsTheWholeJournal) {
    open();
    EXPECT_EQ(h->text("TotalText"), "你还没有开始记录情绪！");
    for (int i = 0; i < 42; ++i)
        EXPECT_EQ(tint(i), 0) << i;

    h->store().setInt("AllCatNumber", 7);
    h->store().setInt("SaveHappyCat", 3);
    h->store().setInt("SaveDays", 5);
    calendar().reFreshTotal();
    // 3 of 7 is 42.86 percent: the share is cut to a whole number, not rounded.
    EXPECT_EQ(h->text("TotalText"), "你已持续记录情绪5天，共获得猫猫7个，\n其中积极喵3个，占比42%");
}

TEST_F(CalendarPage, ANewCatRefreshesTheSummaryAndTodaysTintAndReturnsToToday) {
    open();
    // Leaves September first, so that the title checked below shows that saving went back to
    // today's month.
    h->tap("@leftbuttondown");
    MainControl::of(h->runtime().scene())->SaveNewCat("晴天开心喵", "开心", 3, "PositiveCat", 2, "");
    EXPECT_EQ(h->text("nowDateText"), "2024年9月");
    EXPECT_EQ(h->text("TotalText"), "你已持续记录情绪1天，共获得猫猫1个，\n其中积极喵1个，占比100%");
    // 1 September 2024 is a Sunday: the 17th is cell 22, and it carries today's mark.
    EXPECT_FLOAT_EQ(tint(22), 0.14f);
    EXPECT_TRUE(h->node("dateItem22/Today").activeSelf());
    h->tap("dateItem22");
    EXPECT_TRUE(h->text("downText").starts_with("2024年9月17日 你一共记录了1只猫猫\n"));
    // Searched for without the time in front of it, which the test does not fix.
    EXPECT_NE(h->text("downText").find(" 获得 晴天开心喵\n"), std::string::npos);
}

TEST_F(CalendarPage, TappingADayShowsItsLogUntilTheMonthChanges) {
    open();
    h->store().setInt("2024-3-5number", 2);
    h->store().setString("2024-3-5namess", "10:15 获得 <b>小雨</b>\n21:40 获得 晚安喵\n");
    // A negative count with no log beside it: the day below reads as 0 cats, has no tint and shows
    // the heading alone.
    h->store().setInt("2024-3-6number", -4);
    calendar().changecalendar(2024, 3);
    h->tap("dateItem8"); // March 2024 starts on a Friday
    EXPECT_EQ(h->text("downText"),
              "2024年3月5日 你一共记录了2只猫猫\n10:15 获得 <b>小雨</b>\n21:40 获得 晚安喵\n");
    EXPECT_TRUE(marked(8));
    h->tap("dateItem9");
    EXPECT_FALSE(marked(8));
    EXPECT_TRUE(marked(9));
    EXPECT_EQ(h->text("downText"), "2024年3月6日 你一共记录了0只猫猫\n");
    EXPECT_EQ(tint(9), 0);
    h->wait(0.1);
    EXPECT_TRUE(h->node("downText").activeSelf());

    h->tap("@rightbuttondown");
    EXPECT_EQ(h->text("downText"), "");
}

TEST_F(CalendarPage, TodaysMarkMovesAtMidnightWithoutLeavingTheMonthShown) {
    open({2024, 9, 30, 23, 59});
    // September 2024 starts in cell 6, so the 30th is cell 6 + 29 = 35.
    EXPECT_TRUE(h->node("dateItem35/Today").activeSelf());
    // 90 seconds after 23:59:00 it is 00:00:30 on 1 October, while the page still shows September.
    h->wait(90);
    EXPECT_FALSE(h->node("dateItem35/Today").activeSelf());
    EXPECT_EQ(h->text("nowDateText"), "2024年9月");
}

TEST_F(CalendarPage, ADayWithMoreCatsThanTheDetailShowsOpensItsWholeLog) {
    open();
    std::string log;
    for (int i = 0; i < 40; ++i)
        log += "10:" + std::to_string(10 + i) + ":00 获得 第" + std::to_string(i) + "只喵\n";
    h->store().setInt("2024-9-2number", 40);
    h->store().setString("2024-9-2namess", log);
    // The log was stored after the page opened and no month change followed, so the tap itself has
    // to fetch it.
    h->tap("dateItem7");
    EXPECT_EQ(h->text("downText"), "2024年9月2日 你一共记录了40只猫猫\n" + log);
    h->tap("@openDayLog");
    EXPECT_EQ(h->text("DayLogSheet/Card/Text"), h->text("downText"));
    h->tap("@closeDayLog");
    EXPECT_FALSE(h->node("DayLogSheet").activeSelf());

    h->tap("dateItem8"); // a quiet day fits, and needs no sheet
    EXPECT_FALSE(h->node("DayLogButton").activeSelf());
}
