/*
 * Checks the date and time type against a calendar stepped day by day and against tables of known
 * results. The long walk carries its own day number and weekday forward beside the type, so a slip
 * in the arithmetic shows on the day it happens. The tables then cover what the walk leaves out:
 * rejected fields, times of day, differences between moments, and moments before 1970.
 */
#include "platform/dates/DateTime.h"
#include "platform/dates/DatesPrinting.h"

#include <gtest/gtest.h>

using namespace purrnal;

namespace {

// Day after `day` by the schoolbook rule, independent of the day-number arithmetic under test.
DateTime naiveNextDay(DateTime day) {
    // Leans on daysInMonth for the month's end: 28 February 2024 is followed by the 29th, while 28
    // February 2100 falls through to 1 March.
    if (day.day() < daysInMonth(day.year(), day.month()))
        return DateTime(day.year(), day.month(), day.day() + 1);
    if (day.month() < 12)
        return DateTime(day.year(), day.month() + 1, 1);
    return DateTime(day.year() + 1, 1, 1);
}

} // namespace

TEST(DateTime, EveryDayFrom1900To2200FollowsTheCalendar) {
    DateTime day(1900, 1, 1);
    // The starting number comes from the type itself, so the loop checks that numbers rise by one
    // each day; the weekday is pinned by the known Monday.
    int64_t number = day.dayNumber();
    int weekday = day.weekday();
    ASSERT_EQ(weekday, 1) << "1 January 1900 was a Monday";
    while (day.year() <= 2200) {
        ASSERT_EQ(DateTime::fromDayNumber(number), day);
        ASSERT_EQ(day.dayNumber(), number);
        ASSERT_EQ(day.weekday(), weekday) << day.year() << "-" << day.month() << "-" << day.day();
        const DateTime next = naiveNextDay(day);
        ASSERT_EQ(day.addDays(1), next);
        ASSERT_EQ(next.addDays(-1), day);
        // The day of the year starts again at 1 on 1 January and otherwise grows by one, through
        // 29 February too.
        ASSERT_EQ(next.dayOfYear(), next.month() == 1 && next.day() == 1 ? 1 : day.dayOfYear() + 1);
        day = next;
        ++number;
        // Weekdays run from 0 for Sunday to 6 for Saturday and then wrap.
        weekday = (weekday + 1) % 7;
    }
}

TEST(DateTime, KnownWeekdaysAndDaysOfYear) {
    struct Case {
        DateTime day;
        int weekday;
        int dayOfYear;
    };
    // 17 September 2024 is day 261: the eight months before it hold 244 days in a leap year, plus
    // 17. Both 29 February 2000 and 1 March 2100 are day 60, because 2100 has no leap day.
    const Case cases[] = {
        {DateTime(1970, 1, 1), 4, 1},     {DateTime(2000, 2, 29), 2, 60},   {DateTime(2024, 9, 17), 2, 261},
        {DateTime(2024, 12, 31), 2, 366}, {DateTime(2023, 12, 31), 0, 365}, {DateTime(2100, 3, 1), 1, 60},
        {DateTime(2200, 12, 31), 3, 365}, {DateTime(1969, 12, 31), 3, 365},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.day.weekday(), c.weekday) << c.day.year() << "-" << c.day.month() << "-" << c.day.day();
        EXPECT_EQ(c.day.dayOfYear(), c.dayOfYear)
            << c.day.year() << "-" << c.day.month() << "-" << c.day.day();
    }
}

TEST(DateTime, LeapYearsAndMonthLengths) {
    // A century year is a leap year only when 400 divides it, which parts 2000 from 1900 and 2100.
    EXPECT_FALSE(isLeapYear(1900));
    EXPECT_TRUE(isLeapYear(2000));
    EXPECT_FALSE(isLeapYear(2023));
    EXPECT_TRUE(isLeapYear(2024));
    EXPECT_FALSE(isLeapYear(2100));
    EXPECT_EQ(daysInMonth(2024, 2), 29);
    EXPECT_EQ(daysInMonth(2100, 2), 28);
    EXPECT_EQ(daysInMonth(2024, 4), 30);
    EXPECT_EQ(daysInMonth(2024, 12), 31);
}

TEST(DateTime, FromFieldsRejectsFieldsOutOfRange) {
    struct Case {
        int year, month, day, hour, minute, second;
    };
    // Most rows break a single limit, just past its edge. Days are judged against their own month
    // and year, hour 24 and second 60 are refused, and the year must lie between 1 and 9999.
    const Case rejected[] = {
        {2024, 0, 1, 0, 0, 0},  {2024, 13, 1, 0, 0, 0}, {2024, 1, 0, 0, 0, 0},  {2024, 1, 32, 0, 0, 0},
        {2023, 2, 29, 0, 0, 0}, {2024, 2, 30, 0, 0, 0}, {2100, 2, 29, 0, 0, 0}, {2024, 4, 31, 0, 0, 0},
        {2024, 1, 1, 24, 0, 0}, {2024, 1, 1, 0, 60, 0}, {2024, 1, 1, 0, 0, 60}, {2024, 1, 1, -1, 0, 0},
        {0, 1, 1, 0, 0, 0},     {10000, 1, 1, 0, 0, 0},
    };
    for (const Case& c : rejected) {
        EXPECT_FALSE(DateTime::fromFields(c.year, c.month, c.day, c.hour, c.minute, c.second))
            << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":" << c.minute << ":"
            << c.second;
    }
    EXPECT_EQ(DateTime::fromFields(2024, 2, 29, 23, 59, 59), DateTime(2024, 2, 29, 23, 59, 59));
}

TEST(DateTime, AddingCrossesMonthYearAndLeapDayBoundaries) {
    struct Case {
        DateTime from;
        int64_t seconds;
        DateTime expected;
    };
    // A day after noon on 28 February 2100 is 1 March, whereas one second after 23:59:59 on 28
    // February 2024 is still in February.
    const Case cases[] = {
        {DateTime(2024, 2, 28, 23, 59, 59), 1, DateTime(2024, 2, 29)},
        {DateTime(2023, 2, 28, 23, 0, 0), 3600, DateTime(2023, 3, 1)},
        {DateTime(2100, 2, 28, 12, 0, 0), 86400, DateTime(2100, 3, 1, 12, 0, 0)},
        {DateTime(2024, 12, 31, 23, 59, 59), 1, DateTime(2025, 1, 1)},
        {DateTime(2000, 1, 1), -1, DateTime(1999, 12, 31, 23, 59, 59)},
        {DateTime(2024, 3, 1, 0, 30, 0), -3600, DateTime(2024, 2, 29, 23, 30, 0)},
        {DateTime(2024, 9, 17, 10, 5, 0), 0, DateTime(2024, 9, 17, 10, 5, 0)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.from.addSeconds(c.seconds), c.expected) << c.seconds;
        // The difference is positive when the second moment is the later one, so each row also
        // checks the way back.
        EXPECT_EQ(secondsBetween(c.from, c.expected), c.seconds);
    }
    // 24 * 29 + 2 hours is 29 days and 2 hours: 31 January leads to 29 February, and 8:00 to
    // 10:00.
    EXPECT_EQ(DateTime(2024, 1, 31, 8, 0, 0).addHours(24 * 29 + 2), DateTime(2024, 2, 29, 10, 0, 0));
    EXPECT_EQ(DateTime(2024, 1, 1, 0, 0, 0).addMinutes(-1), DateTime(2023, 12, 31, 23, 59, 0));
    // In a leap year 365 days reach only 31 December; the time of day is kept.
    EXPECT_EQ(DateTime(2024, 1, 1, 7, 8, 9).addDays(365), DateTime(2024, 12, 31, 7, 8, 9));
    EXPECT_EQ(DateTime(2024, 3, 1, 7, 8, 9).addDays(-1), DateTime(2024, 2, 29, 7, 8, 9));
}

TEST(DateTime, WholeDaysTruncateTowardZero) {
    struct Case {
        DateTime a;
        DateTime b;
        int64_t days;
    };
    const DateTime base(2024, 3, 5, 15, 30, 0);
    // Only full spans of 86400 seconds count, whatever midnights lie between: 23:00 to 22:59:59
    // the next day is 86399 seconds and gives 0. Going back 25 hours gives -1, where rounding down
    // would give -2.
    const Case cases[] = {
        {base, base, 0},
        {base, base.addMinutes(23 * 60 + 59), 0},
        {base, base.addHours(24), 1},
        {base, base.addSeconds(2 * 86400 - 1), 1},
        {base, base.addHours(-23), 0},
        {base, base.addHours(-24), -1},
        {base, base.addHours(-25), -1},
        {base, base.addHours(-48), -2},
        {DateTime(2024, 2, 28, 12, 0, 0), DateTime(2024, 3, 1, 12, 0, 0), 2},
        {DateTime(2023, 12, 31, 23, 0, 0), DateTime(2024, 1, 1, 22, 59, 59), 0},
        {DateTime(2023, 1, 1), DateTime(2024, 1, 1), 365},
        {DateTime(2024, 1, 1), DateTime(2025, 1, 1), 366},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wholeDaysBetween(c.a, c.b), c.days) << secondsBetween(c.a, c.b) << " s";
}

TEST(DateTime, ComparesChronologicallyAndKnowsItsMidnight) {
    const DateTime moment(2024, 9, 17, 10, 5, 0);
    EXPECT_LT(moment, DateTime(2024, 9, 17, 10, 5, 1));
    EXPECT_LT(DateTime(2024, 8, 31, 23, 59, 59), moment);
    EXPECT_LT(DateTime(2023, 12, 31), DateTime(2024, 1, 1));
    EXPECT_GT(moment, moment.date());
    EXPECT_EQ(moment.date(), DateTime(2024, 9, 17));
    EXPECT_EQ(moment.secondOfDay(), 10 * 3600 + 5 * 60);
    EXPECT_EQ(DateTime(), DateTime(1970, 1, 1));
    EXPECT_EQ(DateTime::fromLocalSeconds(moment.localSeconds()), moment);
    // Negative seconds must round down to the day before: -1 is the last second of 31 December
    // 1969, while plain integer division would put it on day 0.
    EXPECT_EQ(DateTime::fromLocalSeconds(-1), DateTime(1969, 12, 31, 23, 59, 59));
}
