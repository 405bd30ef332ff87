/*
 * Converts between calendar fields and a plain count of days or seconds from 1970-01-01, and does
 * all date arithmetic on those counts. A moment goes from fields to a count, the offset is added,
 * and the count is split back into fields, so month lengths and leap years are handled in just the
 * two conversion functions. Those two must stay exact inverses of each other.
 */
#include "platform/dates/DateTime.h"

#include <cassert>

namespace purrnal {

namespace {

constexpr int64_t kSecondsPerDay = 86400;
constexpr int kFirstYear = 1;
constexpr int kLastYear = 9999;

// Rounds toward minus infinity, so days before 1970 and times before midnight split correctly.
constexpr int64_t floorDiv(int64_t a, int64_t b) {
    // Plain division gives -1 / 86400 = 0; the correction makes it -1, leaving a remainder of
    // 86399 instead of a negative one.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

struct Civil {
    int year;
    int month;
    int day;
};

// Inverse of daysFromCivil (H. Hinnant's civil_from_days): 400-year eras starting on 1 March.
Civil civilFromDays(int64_t days) {
    // Moves day 0 from 1970-01-01 to 0000-03-01, where an era starts. Day 0 becomes 719468: era 4,
    // day of era 135080, year of era 369, day of year 306, shifted month 10, which comes out as 1
    // January 1970.
    days += 719468;
    const int64_t era = floorDiv(days, 146097);
    const int64_t dayOfEra = days - era * 146097;
    // Takes out the leap days so that every year counts 365. The last term matters only on the
    // era's final day, 146096, which would otherwise give year 400 instead of 399.
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t shiftedMonth = (5 * dayOfYear + 2) / 153; // 0 = March
    const int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    // January and February end a March-based year, so they belong to the next calendar year.
    const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

bool fieldsValid(int year, int month, int day, int hour, int minute, int second) {
    // The month is checked before daysInMonth is called, since that function indexes a table with
    // it.
    return year >= kFirstYear && year <= kLastYear && month >= 1 && month <= 12 && day >= 1 &&
           day <= daysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 &&
           second >= 0 && second <= 59;
}

} // namespace

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    assert(month >= 1 && month <= 12 && "daysInMonth: month must be 1..12");
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

int64_t daysFromCivil(int year, int month, int day) {
    // H. Hinnant's days_from_civil: counting years from 1 March puts the leap day at the end of a year.
    const int64_t y = static_cast<int64_t>(year) - (month <= 2 ? 1 : 0);
    const int64_t era = floorDiv(y, 400);
    const int64_t yearOfEra = y - era * 400;
    // The fraction yields the days before each month counted from March: 0 for March, 31 for
    // April, 61 for May, 306 for January.
    const int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second)
    : m_year(year), m_month(month), m_day(day), m_hour(hour), m_minute(minute), m_second(second) {
    assert(fieldsValid(year, month, day, hour, minute, second) &&
           "DateTime: field out of range; use DateTime::fromFields for unchecked input");
}

std::optional<DateTime> DateTime::fromFields(int year, int month, int day, int hour, int minute, int second) {
    if (!fieldsValid(year, month, day, hour, minute, second))
        return std::nullopt;
    return DateTime(year, month, day, hour, minute, second);
}

DateTime DateTime::fromDayNumber(int64_t dayNumber) {
    const Civil civil = civilFromDays(dayNumber);
    return DateTime(civil.year, civil.month, civil.day);
}

DateTime DateTime::fromLocalSeconds(int64_t seconds) {
    const int64_t days = floorDiv(seconds, kSecondsPerDay);
    // Never negative thanks to floorDiv: -1 second gives day -1 and second 86399, that is
    // 1969-12-31 23:59:59.
    const int secondOfDay = static_cast<int>(seconds - days * kSecondsPerDay);
    const Civil civil = civilFromDays(days);
    return DateTime(civil.year, civil.month, civil.day, secondOfDay / 3600, secondOfDay / 60 % 60,
                    secondOfDay % 60);
}

int64_t DateTime::dayNumber() const {
    return daysFromCivil(m_year, m_month, m_day);
}

int64_t DateTime::localSeconds() const {
    return dayNumber() * kSecondsPerDay + secondOfDay();
}

int DateTime::weekday() const {
    // 1970-01-01 was a Thursday.
    const int64_t weekday = (dayNumber() + 4) % 7;
    // The remainder takes the sign of the day number: day -5 gives -1, which becomes 6, Saturday.
    return static_cast<int>(weekday < 0 ? weekday + 7 : weekday);
}

int DateTime::dayOfYear() const {
    return static_cast<int>(dayNumber() - daysFromCivil(m_year, 1, 1)) + 1;
}

DateTime DateTime::addDays(int64_t days) const {
    const Civil civil = civilFromDays(dayNumber() + days);
    return DateTime(civil.year, civil.month, civil.day, m_hour, m_minute, m_second);
}

DateTime DateTime::addSeconds(int64_t seconds) const {
    return fromLocalSeconds(localSeconds() + seconds);
}

int64_t secondsBetween(DateTime a, DateTime b) {
    return b.localSeconds() - a.localSeconds();
}

int64_t wholeDaysBetween(DateTime a, DateTime b) {
    // C++ integer division truncates toward zero, which is the rule wanted here.
    return secondsBetween(a, b) / kSecondsPerDay;
}

} // namespace purrnal
