#include "calendar/FestivalCalendar.h"
#include "platform/dates/LocaleTexts.h"
#include "platform/dates/LunarCalendar.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace purrnal;

namespace {

class FestivalCalendarTest : public testing::Test {
protected:
    std::string lunarOf(DateTime day) const { return calendar.SolarToLunar(texts.longDate(day)); }

    LocaleTexts texts;
    FestivalCalendar calendar{texts};
};

struct DayCase {
    DateTime day;
    const char* expected;
};

} // namespace

TEST_F(FestivalCalendarTest, SolarToLunarNumbersALeapMonthLikeTheMonthItRepeats) {
    const DayCase cases[] = {
        {DateTime(2024, 9, 17), "2024-08-15"},
        {DateTime(2024, 2, 10), "2024-01-01"},
        {DateTime(2025, 1, 28), "2024-12-29"}, // the lunar year is the one the day belongs to
        // 2023 has a leap 2nd month (from 22 March); the 3rd month starts on 20 April.
        {DateTime(2023, 2, 21), "2023-02-02"},
        {DateTime(2023, 3, 22), "2023-02-01"},
        {DateTime(2023, 4, 20), "2023-03-01"},
        {DateTime(2024, 2, 9), "2023-12-30"},
        // 2025 has a leap 6th month (from 25 July).
        {DateTime(2025, 7, 25), "2025-06-01"},
        {DateTime(2025, 10, 6), "2025-08-15"},
        // The ends of the calendar's range.
        {DateTime(1900, 1, 31), "1900-01-01"},
        {DateTime(2101, 1, 28), "2100-12-29"},
    };
    for (const DayCase& c : cases)
        EXPECT_EQ(lunarOf(c.day), c.expected) << texts.longDate(c.day);
}

TEST_F(FestivalCalendarTest, SolarToLunarIsEmptyOutsideTheCalendarAndForUnreadableText) {
    EXPECT_EQ(lunarOf(DateTime(1900, 1, 30)), "");
    EXPECT_EQ(lunarOf(DateTime(2101, 1, 29)), "");
    for (const char* text : {"", "2024-09-17", "2024年9月", "2024年2月30日", "2024年9月17日 ", "喵"})
        EXPECT_EQ(calendar.SolarToLunar(text), "") << text;
}

TEST(FestivalCalendarLunar, LooksAtTheMonthAndDayPiecesAndNeedsAllThree) {
    EXPECT_EQ(FestivalCalendar::isNoliFestival({"2024", "08", "15"}), "中秋节");
    EXPECT_EQ(FestivalCalendar::isNoliFestival({"1999", "01", "05"}), "破五节");
    EXPECT_EQ(FestivalCalendar::isNoliFestival({"", "12", "30"}), "除夕");
    EXPECT_EQ(FestivalCalendar::isNoliFestival({"2024", "12", "29"}), "");
    EXPECT_EQ(FestivalCalendar::isNoliFestival({"2024", "8", "15"}), ""); // the pieces have two digits
    EXPECT_EQ(FestivalCalendar::isNoliFestival({}), "");
    EXPECT_EQ(FestivalCalendar::isNoliFestival({""}), "");
    EXPECT_EQ(FestivalCalendar::isNoliFestival({"2024", "08"}), "");
}

// Each case is a day on which two tables could answer, or a leap-month or range question.
TEST_F(FestivalCalendarTest, TheFirstTableThatKnowsTheDayNamesIt) {
    const DayCase cases[] = {
        // Solar term before Gregorian, and the Gregorian entry once the term table ends.
        {DateTime(2024, 3, 20), "春分"},
        {DateTime(2051, 3, 20), "国际幸福日"},
        {DateTime(2023, 3, 20), "国际幸福日"}, // 2023's terms start at the autumn equinox
        {DateTime(2023, 9, 23), "秋分"},
        // Solar term before weekday festival, weekday festival before Gregorian.
        {DateTime(2026, 6, 21), "夏至"},
        {DateTime(2029, 11, 22), "小雪"},
        {DateTime(2024, 5, 12), "母亲节"},
        {DateTime(2023, 11, 23), "感恩节"},
        {DateTime(2023, 11, 30), ""},
        {DateTime(2024, 4, 3), "寒食"},
        {DateTime(2024, 4, 4), "清明"},
        // Lunar festival before everything: the Lantern Festival of 2014 fell on 14 February.
        {DateTime(2014, 2, 14), "元宵节"},
        {DateTime(2024, 2, 10), "春节"},
        {DateTime(2024, 9, 17), "中秋节"},
        {DateTime(2024, 9, 17, 23, 59, 59), "中秋节"},
        // New Year's Eve only on a 30th: lunar 2023 ends on a 30th, lunar 2024 on a 29th.
        {DateTime(2024, 2, 9), "除夕"},
        {DateTime(2025, 1, 28), ""},
        // Years with a leap month: the months before it keep their numbers, the leap month repeats one.
        {DateTime(2023, 1, 22), "春节"},
        {DateTime(2023, 2, 21), "龙抬头"},
        {DateTime(2023, 3, 23), "龙抬头"}, // the 2nd day of the leap 2nd month
        {DateTime(2025, 1, 29), "春节"},
        {DateTime(2025, 8, 29), "七夕节"}, // after the leap 6th month
        {DateTime(2025, 10, 6), "中秋节"},
        // Outside the lunar range only the Gregorian tables answer.
        {DateTime(1900, 1, 1), "元旦"},
        {DateTime(1900, 1, 30), ""},
        {DateTime(2101, 2, 14), "情人节"},
        {DateTime(1, 3, 1), "国际海豹日"},
        {DateTime(9999, 12, 25), "圣诞节"},
    };
    for (const DayCase& c : cases)
        EXPECT_EQ(calendar.festivalOf(c.day), c.expected) << texts.longDate(c.day);
}

TEST(FestivalCalendarSolarTerms, DaysAsTabled) {
    const DayCase cases[] = {
        {DateTime(2023, 9, 22), ""},      {DateTime(2023, 9, 23), "秋分"},  {DateTime(2023, 10, 8), "寒露"},
        {DateTime(2023, 10, 24), "霜降"}, {DateTime(2023, 11, 8), "立冬"},  {DateTime(2023, 11, 22), "小雪"},
        {DateTime(2023, 12, 7), "大雪"},  {DateTime(2023, 12, 22), "冬至"}, {DateTime(2023, 1, 5), ""},
        {DateTime(2023, 4, 5), ""},       {DateTime(2024, 1, 6), "小寒"},   {DateTime(2024, 2, 4), "立春"},
        {DateTime(2024, 6, 21), "夏至"},  {DateTime(2024, 8, 7), "立秋"},   {DateTime(2025, 2, 18), "雨水"},
        {DateTime(2027, 3, 6), "惊蛰"},   {DateTime(2027, 9, 8), "白露"},   {DateTime(2035, 6, 6), "芒种"},
        {DateTime(2041, 5, 20), "小满"},  {DateTime(2041, 9, 22), "秋分"},  {DateTime(2042, 4, 3), "寒食"},
        {DateTime(2044, 10, 7), "寒露"},  {DateTime(2045, 4, 19), "谷雨"},  {DateTime(2048, 6, 20), "夏至"},
        {DateTime(2048, 11, 21), "小雪"}, {DateTime(2049, 1, 19), "大寒"},  {DateTime(2049, 7, 6), "小暑"},
        {DateTime(2050, 7, 22), "大暑"},  {DateTime(2050, 8, 23), "处暑"},  {DateTime(2050, 12, 22), "冬至"},
        {DateTime(2022, 12, 22), ""},     {DateTime(2051, 1, 5), ""},
    };
    for (const DayCase& c : cases) {
        EXPECT_EQ(FestivalCalendar::isJieQi(c.day), c.expected)
            << c.day.year() << "-" << c.day.month() << "-" << c.day.day();
    }
}

// Walks every day: each name must occur exactly once a year (so no two fall on one date), "寒食" the day
// before "清明", and 2023 only from the autumn equinox on.
TEST(FestivalCalendarSolarTerms, EveryYearHoldsEachTermOnceAndTheColdFoodDayBeforeQingming) {
    for (int year = 2023; year <= 2050; ++year) {
        std::map<std::string, int> count;
        std::map<std::string, DateTime> date;
        for (DateTime day(year, 1, 1); day.year() == year; day = day.addDays(1)) {
            const std::string term = FestivalCalendar::isJieQi(day);
            if (!term.empty()) {
                ++count[term];
                date[term] = day;
            }
        }
        if (year == 2023) {
            EXPECT_EQ(count.size(), 7u);
            EXPECT_EQ(date["秋分"], DateTime(2023, 9, 23));
            continue;
        }
        EXPECT_EQ(count.size(), 25u) << year;
        for (const auto& [term, n] : count)
            EXPECT_EQ(n, 1) << year << " " << term;
        EXPECT_EQ(date["寒食"].addDays(1), date["清明"]) << year;
    }
}

TEST(FestivalCalendarWeekdays, KnownDates) {
    const DayCase cases[] = {
        {DateTime(2023, 5, 14), "母亲节"},  {DateTime(2024, 5, 12), "母亲节"},
        {DateTime(2025, 5, 11), "母亲节"},  {DateTime(2024, 5, 5), ""},
        {DateTime(2024, 5, 19), ""},        {DateTime(2024, 5, 11), ""},
        {DateTime(2024, 6, 16), "父亲节"},  {DateTime(2026, 6, 21), "父亲节"},
        {DateTime(2024, 6, 9), ""},         {DateTime(2024, 6, 23), ""},
        {DateTime(2023, 11, 23), "感恩节"}, {DateTime(2024, 11, 28), "感恩节"},
        {DateTime(2023, 11, 30), ""},       {DateTime(2023, 11, 16), ""},
        {DateTime(2023, 11, 26), ""},
    };
    for (const DayCase& c : cases) {
        EXPECT_EQ(FestivalCalendar::isfatherMother(c.day), c.expected)
            << c.day.year() << "-" << c.day.month() << "-" << c.day.day();
    }
}

// The n-th weekday of a month is the one whose day of the month lies in 7n − 6 … 7n.
TEST(FestivalCalendarWeekdays, EachFestivalOnceAYearOnItsWeekdayInItsWeek) {
    struct Rule {
        const char* name;
        int month;
        int weekday;
        int firstDay;
    };
    const Rule rules[] = {{"母亲节", 5, 0, 8}, {"父亲节", 6, 0, 15}, {"感恩节", 11, 4, 22}};
    for (int year = 1990; year <= 2100; ++year) {
        std::map<std::string, int> count;
        for (DateTime day(year, 1, 1); day.year() == year; day = day.addDays(1)) {
            const std::string name = FestivalCalendar::isfatherMother(day);
            if (name.empty())
                continue;
            ++count[name];
            bool matched = false;
            for (const Rule& rule : rules) {
                if (name == rule.name) {
                    matched = day.month() == rule.month && day.weekday() == rule.weekday &&
                              day.day() >= rule.firstDay && day.day() < rule.firstDay + 7;
                }
            }
            EXPECT_TRUE(matched) << name << " on " << year << "-" << day.month() << "-" << day.day();
        }
        EXPECT_EQ(count.size(), 3u) << year;
        for (const auto& [name, n] : count)
            EXPECT_EQ(n, 1) << year << " " << name;
    }
}

TEST(FestivalCalendarGregorian, OneHundredThirtyDistinctDaysTheSameInEveryYear) {
    for (int year : {2023, 2024}) {
        std::map<std::string, int> count;
        int birthdays = 0;
        for (DateTime day(year, 1, 1); day.year() == year; day = day.addDays(1)) {
            const std::string name = FestivalCalendar::isGongliFestival(day);
            if (name.empty())
                continue;
            ++count[name];
            if (name.ends_with("生日"))
                ++birthdays;
        }
        EXPECT_EQ(count.size(), 130u) << year;
        EXPECT_EQ(birthdays, 28) << year;
        for (const auto& [name, n] : count)
            EXPECT_EQ(n, 1) << year << " " << name;
    }
    EXPECT_EQ(FestivalCalendar::isGongliFestival(DateTime(2024, 2, 29)), "");
    EXPECT_EQ(FestivalCalendar::isGongliFestival(DateTime(2024, 2, 28)), "鲍林生日");
    EXPECT_EQ(FestivalCalendar::isGongliFestival(DateTime(2024, 2, 11)), "爱迪生生日");
    EXPECT_EQ(FestivalCalendar::isGongliFestival(DateTime(2024, 2, 12)), "达尔文生日");
    EXPECT_EQ(FestivalCalendar::isGongliFestival(DateTime(1970, 12, 25)), "圣诞节");
}
