/*
 * Finds a day's festival by trying four lookups in a fixed order, each filtering the shared
 * festival table by one rule through firstOf(). The lunar lookup works on text: the day is written
 * as a long date, converted to a padded lunar date and split at its dashes. The others compare the
 * DateTime directly, with solar terms taking their day from the year's row of the table below.
 * Failures along the way become an empty string, which festivalOf() treats as "no festival" before
 * trying the next lookup.
 */
#include "calendar/FestivalCalendar.h"

#include "calendar/FestivalTable.h"

#include "platform/dates/LocaleTexts.h"
#include "platform/dates/LunarCalendar.h"

#include <array>
#include <string_view>

namespace purrnal {

namespace {

// These bounds size the table and guard its use in isJieQi(), so they change together with the
// rows. Raising the last year without adding a row still compiles and leaves a row of zeros, which
// matches no day.
constexpr int kSolarTermFirstYear = 2023;
constexpr int kSolarTermLastYear = 2050;
constexpr int kSolarTermColumns = 25;

// Day of the month of each solar-term column (`FestivalDate::term`), one row a year from 2023; 0 where the
// table has no date (2023 starts at "秋分").
// clang-format off
constexpr int kSolarTermDays[kSolarTermLastYear - kSolarTermFirstYear + 1][kSolarTermColumns] = {
    { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0, 23,  8, 24,  8, 22,  7, 22}, // 2023
    { 6, 20,  4, 19,  5, 20,  3,  4, 19,  5, 20,  5, 21,  6, 22,  7, 22,  7, 22,  8, 23,  7, 22,  6, 21}, // 2024
    { 5, 20,  3, 18,  5, 20,  3,  4, 20,  5, 21,  5, 21,  7, 22,  7, 23,  7, 23,  8, 23,  7, 22,  7, 21}, // 2025
    { 5, 20,  4, 18,  5, 20,  4,  5, 20,  5, 21,  5, 21,  7, 23,  7, 23,  7, 23,  8, 23,  7, 22,  7, 22}, // 2026
    { 5, 20,  4, 19,  6, 21,  4,  5, 20,  6, 21,  6, 21,  7, 23,  8, 23,  8, 23,  8, 23,  7, 22,  7, 22}, // 2027
    { 6, 20,  4, 19,  5, 20,  3,  4, 19,  5, 20,  5, 21,  6, 22,  7, 22,  7, 22,  8, 23,  7, 22,  6, 21}, // 2028
    { 5, 20,  3, 18,  5, 20,  3,  4, 20,  5, 21,  5, 21,  7, 22,  7, 23,  7, 23,  8, 23,  7, 22,  7, 21}, // 2029
    { 5, 20,  4, 18,  5, 20,  4,  5, 20,  5, 21,  5, 21,  7, 23,  7, 23,  7, 23,  8, 23,  7, 22,  7, 22}, // 2030
    { 5, 20,  4, 19,  6, 21,  4,  5, 20,  6, 21,  6, 21,  7, 23,  8, 23,  8, 23,  8, 23,  7, 22,  7, 22}, // 2031
    { 6, 20,  4, 19,  5, 20,  3,  4, 19,  5, 20,  5, 21,  6, 22,  7, 22,  7, 22,  8, 23,  7, 22,  6, 21}, // 2032
    { 5, 20,  3, 18,  5, 20,  3,  4, 20,  5, 21,  5, 21,  7, 22,  7, 23,  7, 23,  8, 23,  7, 22,  7, 21}, // 2033
    { 5, 20,  4, 18,  5, 20,  4,  5, 20,  5, 21,  5, 21,  7, 23,  7, 23,  7, 23,  8, 23,  7, 22,  7, 22}, // 2034
    { 5, 20,  4, 19,  6, 21,  4,  5, 20,  5, 21,  6, 21,  7, 23,  7, 23,  8, 23,  8, 23,  7, 22,  7, 22}, // 2035
    { 6, 20,  4, 19,  5, 20,  3,  4, 19,  5, 20,  5, 21,  6, 22,  7, 22,  7, 22,  8, 23,  7, 22,  6, 21}, // 2036
    { 5, 20,  3, 18,  5, 20,  3,  4, 20,  5, 21,  5, 21,  7, 22,  7, 23,  7, 23,  8, 23,  7, 22,  7, 21}, // 2037
    { 5, 20,  4, 18,  5, 20,  4,  5, 20,  5, 21,  5, 21,  7, 23,  7, 23,  7, 23,  8, 23,  7, 22,  7, 22}, // 2038
    { 5, 20,  4, 19,  6, 21,  4,  5, 20,  5, 21,  6, 21,  7, 23,  7, 23,  8, 23,  8, 23,  7, 22,  7, 22}, // 2039
    { 6, 20,  4, 19,  5, 20,  3,  4, 19,  5, 20,  5, 21,  6, 22,  7, 22,  7, 22,  8, 23,  7, 22,  6, 21}, // 2040
    { 5, 20,  3, 18,  5, 20,  3,  4, 20,  5, 20,  5, 21,  7, 22,  7, 23,  7, 22,  8, 23,  7, 22,  7, 21}, // 2041
    { 5, 20,  4, 18,  5, 20,  3,  4, 20,  5, 21,  5, 21,  7, 23,  7, 23,  7, 23,  8, 23,  7, 22,  7, 22}, // 2042
    { 5, 20,  4, 19,  6, 21,  4,  5, 20,  5, 21,  6, 21,  7, 23,  7, 23,  8, 23,  8, 23,  7, 22,  7, 22}, // 2043
    { 6, 20,  4, 19,  5, 20,  3,  4, 19,  5, 20,  5, 21,  6, 22,  7, 22,  7, 22,  7, 23,  7, 22,  6, 21}, // 2044
    { 5, 20,  3, 18,  5, 20,  3,  4, 19,  5, 20,  5, 21,  7, 22,  7, 23,  7, 22,  8, 23,  7, 22,  7, 21}, // 2045
    { 5, 20,  4, 18,  5, 20,  3,  4, 20,  5, 21,  5, 21,  7, 22,  7, 23,  7, 23,  8, 23,  7, 22,  7, 22}, // 2046
    { 5, 20,  4, 19,  6, 21,  4,  5, 20,  5, 21,  6, 21,  7, 23,  7, 23,  8, 23,  8, 23,  7, 22,  7, 22}, // 2047
    { 6, 20,  4, 19,  5, 20,  3,  4, 19,  5, 20,  5, 20,  6, 22,  7, 22,  7, 22,  7, 23,  7, 21,  6, 21}, // 2048
    { 5, 19,  3, 18,  5, 20,  3,  4, 19,  5, 20,  5, 21,  6, 22,  7, 22,  7, 22,  8, 23,  7, 22,  7, 21}, // 2049
    { 5, 20,  3, 18,  5, 20,  3,  4, 20,  5, 21,  5, 21,  7, 22,  7, 23,  7, 23,  8, 23,  7, 22,  7, 22}, // 2050
};
// clang-format on

std::string twoDigits(int value) {
    // Works for 0 to 99: 7 gives "07" and 12 gives "12". A larger value would yield a first
    // character that is not a digit.
    return std::string(1, static_cast<char>('0' + value / 10)) + static_cast<char>('0' + value % 10);
}

std::vector<std::string> splitAtDash(const std::string& text) {
    // Starting with one empty piece gives one piece more than there are dashes: "2024-01-15" gives
    // three, and an empty text gives a single empty piece, which isNoliFestival() turns down for
    // its size.
    std::vector<std::string> pieces(1);
    for (char c : text) {
        if (c == '-')
            pieces.emplace_back();
        else
            pieces.back() += c;
    }
    return pieces;
}

// True when `dt` is the `n`-th `weekday` of `month`: the dates 7, 14 … (n − 1) × 7 days earlier are still in
// the month and n × 7 days earlier is not.
bool isNthWeekdayOf(DateTime dt, int month, int weekday, int n) {
    if (dt.month() != month || dt.weekday() != weekday)
        return false;
    // Rejects a weekday that comes too early. For the second Sunday of May 2024, 5 May fails here
    // because a week earlier is 28 April.
    for (int week = 1; week < n; ++week) {
        if (dt.addDays(-7 * week).month() != month)
            return false;
    }
    // Rejects a weekday that comes too late: 12 May 2024 passes, as two weeks earlier is 28 April,
    // while 19 May fails because 5 May is still in the month.
    return dt.addDays(-7 * n).month() != month;
}

// The label of the first festival of `rule` whose date `falls` accepts; "" for none.
template <typename Falls> std::string firstOf(FestivalRule rule, const Falls& falls) {
    // The rule is tested before `falls`, so a lookup's test sees just the rows whose fields it
    // understands. Of several matching rows the earliest in the table wins.
    for (const Festival& festival : festivalTable()) {
        if (festival.date.rule == rule && falls(festival.date))
            return std::string(festival.label);
    }
    return "";
}

} // namespace

FestivalCalendar::FestivalCalendar(const LocaleTexts& texts) : m_texts(texts) {}

std::string FestivalCalendar::SolarToLunar(const std::string& time) const {
    const std::optional<DateTime> day = m_texts.parseLongDate(time);
    if (!day)
        return "";
    const std::optional<LunarDate> lunar = LunarCalendar::fromGregorian(*day);
    if (!lunar)
        return "";
    // The month index counts a leap month as a month of its own, so from that index on it runs one
    // ahead of the month's number. With a leap index of 3, indices 1 and 2 stay, 3 becomes a
    // second month 2, and 4 becomes month 3. Zero stands for a year without a leap month.
    const int leap = LunarCalendar::leapMonthIndex(lunar->year).value_or(0);
    const int month = (leap == 0 || lunar->monthIndex < leap) ? lunar->monthIndex : lunar->monthIndex - 1;
    return std::to_string(lunar->year) + "-" + twoDigits(month) + "-" + twoDigits(lunar->day);
}

std::string FestivalCalendar::isNoliFestival(const std::vector<std::string>& nonglis) {
    // An unconvertible date arrives here as a single empty piece, and this check keeps the
    // indexing below in range.
    if (nonglis.size() < 3)
        return "";
    // A leap month carries the number of the month it repeats, so that month's festivals come twice.
    return firstOf(FestivalRule::LunarDay, [&](const FestivalDate& date) {
        // The pieces are compared as text, so they must be padded as SolarToLunar() writes them:
        // "8" would not match "08". The year piece plays no part.
        return nonglis[1] == twoDigits(date.month) && nonglis[2] == twoDigits(date.day);
    });
}

std::string FestivalCalendar::isJieQi(DateTime dt) {
    // The range check must come before the row is chosen, since the year becomes an array index:
    // 2024 picks row 1.
    if (dt.year() < kSolarTermFirstYear || dt.year() > kSolarTermLastYear)
        return "";
    const int(&days)[kSolarTermColumns] = kSolarTermDays[dt.year() - kSolarTermFirstYear];
    return firstOf(FestivalRule::SolarTerm, [&](const FestivalDate& date) {
        // The month is needed as well as the day, because the same day number stands in many
        // columns. For 20 March 2024, "春分" matches with month 3 and column 5, which holds 20.
        return date.month == dt.month() && days[date.term] == dt.day();
    });
}

std::string FestivalCalendar::isfatherMother(DateTime dt) {
    return firstOf(FestivalRule::NthWeekday, [&](const FestivalDate& date) {
        // The table row supplies month, weekday and count, so a further festival of this kind
        // needs a row and no code here.
        return isNthWeekdayOf(dt, date.month, date.weekday, date.nth);
    });
}

std::string FestivalCalendar::isGongliFestival(DateTime dt) {
    return firstOf(FestivalRule::GregorianDay, [&](const FestivalDate& date) {
        return date.month == dt.month() && date.day == dt.day();
    });
}

std::string FestivalCalendar::festivalOf(DateTime today) const {
    // Going through the long date text drops the time of day.
    std::string festival = isNoliFestival(splitAtDash(SolarToLunar(m_texts.longDate(today))));
    // Each later lookup runs just while the answer is still empty, so the order decides between
    // festivals on one day: 21 June 2024 gives "夏至" and not the Gregorian "国际瑜伽日".
    if (festival.empty())
        festival = isJieQi(today);
    if (festival.empty())
        festival = isfatherMother(today);
    if (festival.empty())
        festival = isGongliFestival(today);
    return festival;
}

} // namespace purrnal
