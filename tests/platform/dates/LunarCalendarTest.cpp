#include "platform/dates/DatesPrinting.h"

#include <unicode/calendar.h>
#include <unicode/timezone.h>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace purrnal;

namespace {

// A lunar day as calendars print it: the month's number 1..12 and whether it is the leap repeat.
struct NumberedDay {
    int year = 0;
    int month = 0;
    bool leap = false;
    int day = 0;
    friend bool operator==(const NumberedDay&, const NumberedDay&) = default;
};

std::ostream& operator<<(std::ostream& out, const NumberedDay& d) {
    return out << d.year << (d.leap ? " leap " : " ") << d.month << "/" << d.day;
}

NumberedDay numbered(LunarDate date) {
    const int leap = LunarCalendar::leapMonthIndex(date.year).value();
    const bool afterLeap = leap != 0 && date.monthIndex >= leap;
    return {date.year, afterLeap ? date.monthIndex - 1 : date.monthIndex,
            leap != 0 && date.monthIndex == leap, date.day};
}

// ICU's astronomical Chinese calendar, read at noon of a day so that no zone question arises.
class IcuChineseCalendar {
public:
    IcuChineseCalendar() {
        UErrorCode status = U_ZERO_ERROR;
        m_calendar.reset(icu::Calendar::createInstance(icu::TimeZone::getGMT()->clone(),
                                                       icu::Locale("zh_CN@calendar=chinese"), status));
        EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    }

    NumberedDay at(int64_t dayNumber) {
        UErrorCode status = U_ZERO_ERROR;
        m_calendar->setTime((static_cast<double>(dayNumber) * 86400.0 + 43200.0) * 1000.0, status);
        // ICU counts extended years from 2637 BC; the lunar year that begins in Gregorian year Y is ICU's
        // extended year Y + 2637.
        NumberedDay day{m_calendar->get(UCAL_EXTENDED_YEAR, status) - 2637,
                        m_calendar->get(UCAL_MONTH, status) + 1,
                        m_calendar->get(UCAL_IS_LEAP_MONTH, status) != 0, m_calendar->get(UCAL_DATE, status)};
        EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
        return day;
    }

private:
    std::unique_ptr<icu::Calendar> m_calendar;
};

// The days on which ICU's Chinese calendar differs from the official one. The official calendar reckons
// new moons and principal solar terms in Beijing time (UTC+8, as GB/T 33661-2017 lays down); ICU's simpler
// astronomy is off by up to about twenty minutes, which matters when the event falls near midnight. Each
// entry is one such event and every day it moves; the times are the events' Beijing times. (Until 1929 the
// calendar used Beijing's local mean time, 14 minutes behind UTC+8: the events of 1917 and 1922 stay after
// midnight either way.)
struct Disagreement {
    DateTime first;
    DateTime last;
};
const Disagreement kIcuDisagreements[] = {
    // Grain Rain 1917-04-21 00:17, after midnight: the month from 23 March has no principal term and is the
    // leap 2nd month. ICU has Grain Rain before midnight and makes the month from 21 April the leap 3rd.
    {DateTime(1917, 3, 23), DateTime(1917, 5, 20)},
    // Great Heat 1922-07-24 00:20: the month from 25 June is the leap 5th; ICU makes the month from 24 July
    // the leap 6th.
    {DateTime(1922, 6, 25), DateTime(1922, 8, 22)},
    // New moon 1954-02-03 23:55: the year begins on 3 February; ICU has 4 February.
    {DateTime(1954, 2, 3), DateTime(1954, 3, 4)},
    // New moon 1955-02-22 23:54: the 2nd month begins on 22 February; ICU has 23 February.
    {DateTime(1955, 2, 22), DateTime(1955, 3, 23)},
    // End of Heat 1987-08-24 00:10: the month from 26 July is the leap 6th; ICU makes the month from
    // 24 August the leap 7th.
    {DateTime(1987, 7, 26), DateTime(1987, 9, 22)},
    // New moon 1999-01-17 23:46: the 12th month begins on 17 January; ICU has 18 January.
    {DateTime(1999, 1, 17), DateTime(1999, 2, 15)},
    // New moon 2012-08-17 23:54: the 7th month begins on 17 August; ICU has 18 August.
    {DateTime(2012, 8, 17), DateTime(2012, 9, 15)},
    // New moon 2018-11-08 00:02: the 10th month begins on 8 November; ICU has 7 November.
    {DateTime(2018, 11, 7), DateTime(2018, 12, 6)},
    // New moon 2027-02-06 23:56: the year begins on 6 February; ICU has 7 February.
    {DateTime(2027, 2, 6), DateTime(2027, 3, 7)},
    // New moon 2030-02-03 00:08: the year begins on 3 February; ICU has 2 February.
    {DateTime(2030, 2, 2), DateTime(2030, 3, 3)},
    // New moon 2070-03-12 23:52: the 2nd month begins on 12 March; ICU has 13 March.
    {DateTime(2070, 3, 12), DateTime(2070, 4, 10)},
};

bool icuIsKnownToDiffer(DateTime day) {
    for (const Disagreement& d : kIcuDisagreements) {
        if (d.first <= day && day <= d.last)
            return true;
    }
    return false;
}

} // namespace

TEST(LunarCalendar, KnownDaysOfTheOfficialCalendar) {
    struct Case {
        DateTime day;
        LunarDate lunar;
    };
    const Case cases[] = {
        {DateTime(2024, 2, 10), {2024, 1, 1}},
        {DateTime(2024, 2, 9, 23, 59, 59), {2023, 13, 30}}, // New Year's Eve on the 30th of the 12th month
        {DateTime(2024, 9, 17, 10, 5, 0), {2024, 8, 15}},
        {DateTime(2023, 3, 21), {2023, 2, 30}},
        {DateTime(2023, 3, 22), {2023, 3, 1}}, // leap 2nd month of 2023, 22 March – 19 April
        {DateTime(2023, 4, 19), {2023, 3, 29}},
        {DateTime(2023, 4, 20), {2023, 4, 1}},
        {DateTime(2025, 7, 24), {2025, 6, 30}},
        {DateTime(2025, 7, 25), {2025, 7, 1}}, // leap 6th month of 2025, 25 July – 22 August
        {DateTime(2025, 8, 22), {2025, 7, 29}},
        {DateTime(2025, 8, 23), {2025, 8, 1}},
        {DateTime(2025, 1, 28), {2024, 12, 29}}, // the 12th month of 2024 has no 30th
        {DateTime(2027, 2, 6), {2027, 1, 1}},    // ICU says 7 February
        {DateTime(2033, 12, 22), {2033, 12, 1}}, // leap 11th month of 2033
        {DateTime(2034, 1, 20), {2033, 13, 1}},
        {DateTime(1900, 1, 31), {1900, 1, 1}},
        {DateTime(2101, 1, 28), {2100, 12, 29}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LunarCalendar::fromGregorian(c.day), c.lunar) << c.day;
        EXPECT_EQ(LunarCalendar::toGregorian(c.lunar), c.day.date()) << c.day;
    }

    struct Year {
        int year;
        int leapIndex;
        int lastMonthLength;
    };
    const Year years[] = {{2023, 3, 30}, {2024, 0, 29}, {2025, 7, 29}, {2033, 12, 30}, {1900, 9, 30}};
    for (const Year& y : years) {
        EXPECT_EQ(LunarCalendar::leapMonthIndex(y.year), y.leapIndex) << y.year;
        const int count = y.leapIndex == 0 ? 12 : 13;
        EXPECT_EQ(LunarCalendar::monthCount(y.year), count) << y.year;
        EXPECT_EQ(LunarCalendar::monthLength(y.year, count), y.lastMonthLength) << y.year;
    }
}

TEST(LunarCalendar, OutsideTheTableEveryAnswerIsEmpty) {
    EXPECT_EQ(LunarCalendar::firstSupportedDay(), DateTime(1900, 1, 31));
    EXPECT_EQ(LunarCalendar::lastSupportedDay(), DateTime(2101, 1, 28));
    for (const DateTime day : {DateTime(1900, 1, 30, 23, 59, 59), DateTime(2101, 1, 29), DateTime(1, 1, 1),
                               DateTime(1899, 6, 1), DateTime(2101, 6, 1), DateTime(9999, 12, 31)})
        EXPECT_FALSE(LunarCalendar::fromGregorian(day)) << day;
    for (const int year : {1899, 2101, 0, -5, 10000}) {
        EXPECT_FALSE(LunarCalendar::leapMonthIndex(year)) << year;
        EXPECT_FALSE(LunarCalendar::monthCount(year)) << year;
        EXPECT_FALSE(LunarCalendar::monthLength(year, 1)) << year;
    }
    EXPECT_FALSE(LunarCalendar::monthLength(2024, 0));
    EXPECT_FALSE(LunarCalendar::monthLength(2024, 13));
    EXPECT_TRUE(LunarCalendar::monthLength(2023, 13));
    for (const LunarDate date :
         {LunarDate{2024, 13, 1}, LunarDate{2024, 0, 1}, LunarDate{2024, 1, 0}, LunarDate{2024, 12, 30},
          LunarDate{2024, 1, 31}, LunarDate{2101, 1, 1}, LunarDate{1899, 12, 1}})
        EXPECT_FALSE(LunarCalendar::toGregorian(date)) << date;
}

TEST(LunarCalendar, EveryDayOfTheRangeFollowsTheDayBefore) {
    const DateTime last = LunarCalendar::lastSupportedDay();
    LunarDate previous = LunarCalendar::fromGregorian(LunarCalendar::firstSupportedDay()).value();
    ASSERT_EQ(previous, (LunarDate{1900, 1, 1}));
    for (DateTime day = LunarCalendar::firstSupportedDay().addDays(1); day <= last; day = day.addDays(1)) {
        const std::optional<LunarDate> lunar = LunarCalendar::fromGregorian(day);
        ASSERT_TRUE(lunar) << day;
        const bool monthGoesOn =
            previous.day < LunarCalendar::monthLength(previous.year, previous.monthIndex).value();
        const bool yearGoesOn = previous.monthIndex < LunarCalendar::monthCount(previous.year).value();
        const LunarDate expected = monthGoesOn
                                       ? LunarDate{previous.year, previous.monthIndex, previous.day + 1}
                                   : yearGoesOn ? LunarDate{previous.year, previous.monthIndex + 1, 1}
                                                : LunarDate{previous.year + 1, 1, 1};
        ASSERT_EQ(*lunar, expected) << day;
        ASSERT_EQ(LunarCalendar::toGregorian(*lunar), day);
        if (lunar->monthIndex == 1 && lunar->day == 1) {
            ASSERT_EQ(day.year(), lunar->year) << "a lunar year begins in the Gregorian year of its number";
        }
        previous = *lunar;
    }
}

// The committed sample that tools/lunar/generate.js exported from the independent lunar library.
TEST(LunarCalendar, AgreesWithTheReferenceSample) {
    std::ifstream file(PURRNAL_SOURCE_DIR "/tests/platform/dates/LunarReference.txt");
    ASSERT_TRUE(file) << "missing tests/platform/dates/LunarReference.txt";
    int years = 0;
    int days = 0;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream in(line);
        std::string kind, date;
        in >> kind;
        if (kind == "year") {
            int year = 0, leapNumber = 0;
            std::string lengths;
            in >> year >> date >> leapNumber >> lengths;
            ASSERT_EQ(LunarCalendar::toGregorian({year, 1, 1}), parseStoredText(date)) << line;
            const int leapIndex = leapNumber == 0 ? 0 : leapNumber + 1;
            ASSERT_EQ(LunarCalendar::leapMonthIndex(year), leapIndex) << line;
            std::istringstream lengthList(lengths);
            std::string length;
            int monthIndex = 0;
            while (std::getline(lengthList, length, ','))
                ASSERT_EQ(LunarCalendar::monthLength(year, ++monthIndex), std::stoi(length)) << line;
            ASSERT_EQ(LunarCalendar::monthCount(year), monthIndex) << line;
            ++years;
        } else {
            ASSERT_EQ(kind, "day") << line;
            NumberedDay expected;
            int leap = 0;
            in >> date >> expected.year >> expected.month >> leap >> expected.day;
            expected.leap = leap != 0;
            const std::optional<DateTime> day = parseStoredText(date);
            ASSERT_TRUE(day) << line;
            const std::optional<LunarDate> lunar = LunarCalendar::fromGregorian(*day);
            ASSERT_TRUE(lunar) << line;
            ASSERT_EQ(numbered(*lunar), expected) << line;
            ++days;
        }
    }
    EXPECT_EQ(years, 2100 - 1900 + 1);
    EXPECT_GT(days, 1700);
}

// Walks every day of the range against ICU. ICU is asked once at the start of each of its months and once
// 29 days later (a 30th day, or already the next month); the days between follow, so every day is compared
// while ICU's costly astronomy runs about 5,000 times rather than 73,000.
TEST(LunarCalendar, DiffersFromIcuOnlyOnTheListedDays) {
    IcuChineseCalendar icu;
    const int64_t first = LunarCalendar::firstSupportedDay().dayNumber();
    const int64_t last = LunarCalendar::lastSupportedDay().dayNumber();
    std::vector<std::string> unexpected;
    for (int64_t monthStart = first; monthStart <= last;) {
        NumberedDay icuDay = icu.at(monthStart);
        monthStart -= icuDay.day - 1; // only the walk's very first day may lie inside a month
        const NumberedDay probe = icu.at(monthStart + 29);
        ASSERT_TRUE(probe.day == 30 || probe.day == 1) << DateTime::fromDayNumber(monthStart + 29);
        const int length = probe.day == 30 ? 30 : 29;
        for (int day = 1; day <= length; ++day) {
            const int64_t dayNumber = monthStart + day - 1;
            if (dayNumber < first || dayNumber > last)
                continue;
            icuDay.day = day;
            const DateTime gregorian = DateTime::fromDayNumber(dayNumber);
            const NumberedDay ours = numbered(LunarCalendar::fromGregorian(gregorian).value());
            const bool differs = !(ours == icuDay);
            if (differs != icuIsKnownToDiffer(gregorian) && unexpected.size() < 20) {
                std::ostringstream message;
                message << gregorian << ": ours " << ours << ", ICU " << icuDay;
                unexpected.push_back(message.str());
            }
        }
        monthStart += length;
    }
    std::string report;
    for (const std::string& line : unexpected)
        report += line + "\n";
    EXPECT_TRUE(unexpected.empty()) << "days on which the ICU comparison is not as listed:\n" << report;
}
