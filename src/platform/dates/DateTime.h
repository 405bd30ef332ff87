#pragma once

#include <compare>
#include <cstdint>
#include <optional>

namespace purrnal {

/// True for the leap years of the proleptic Gregorian calendar.
bool isLeapYear(int year);
/// Days of `month` (1..12) of `year`: 28 to 31.
int daysInMonth(int year, int month);
/// Days from 1970-01-01 to the given valid date (negative before it), proleptic Gregorian.
int64_t daysFromCivil(int year, int month, int day);

/// A local date-time as the user sees it: year, month 1..12, day, hour 0..23, minute, second. It carries no
/// time zone and nothing ever converts it between zones. Proleptic Gregorian, valid for years 1 to 9999 (the
/// range of the stored text); arithmetic that leaves that range is a caller error. A plain value: copy it
/// freely. The default value is 1970-01-01 00:00:00.
class DateTime {
public:
    DateTime() = default;
    /// The given moment; the fields must be valid (see fromFields for input that may not be).
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    /// The given moment, or nullopt when a field is out of range (month 13, 31 February, hour 24 …).
    static std::optional<DateTime> fromFields(int year, int month, int day, int hour = 0, int minute = 0,
                                              int second = 0);
    /// Midnight of the day `dayNumber` days after 1970-01-01.
    static DateTime fromDayNumber(int64_t dayNumber);
    /// The moment `seconds` seconds after 1970-01-01 00:00:00 of the local calendar.
    static DateTime fromLocalSeconds(int64_t seconds);

    /// The fields: year 1..9999, month 1..12, day 1..31, hour 0..23, minute and second 0..59.
    int year() const { return m_year; }
    int month() const { return m_month; }
    int day() const { return m_day; }
    int hour() const { return m_hour; }
    int minute() const { return m_minute; }
    int second() const { return m_second; }

    /// Days since 1970-01-01 (negative before), ignoring the time of day.
    int64_t dayNumber() const;
    /// Seconds since 1970-01-01 00:00:00 of the local calendar (no zone: every day has 86400 seconds).
    int64_t localSeconds() const;
    /// Seconds since this day's midnight, 0..86399.
    int secondOfDay() const { return (m_hour * 60 + m_minute) * 60 + m_second; }
    /// 0 = Sunday … 6 = Saturday.
    int weekday() const;
    /// 1 for 1 January … 365, or 366 on 31 December of a leap year.
    int dayOfYear() const;
    /// Midnight of the same day.
    DateTime date() const { return DateTime(m_year, m_month, m_day); }

    /// The same time of day `days` calendar days later (earlier when negative).
    DateTime addDays(int64_t days) const;
    /// The moment that many hours, minutes or seconds later (earlier when negative).
    DateTime addHours(int64_t hours) const { return addSeconds(hours * 3600); }
    DateTime addMinutes(int64_t minutes) const { return addSeconds(minutes * 60); }
    DateTime addSeconds(int64_t seconds) const;

    // Members in this order make the defaulted comparison chronological.
    friend auto operator<=>(const DateTime&, const DateTime&) = default;

private:
    int m_year = 1970;
    int m_month = 1;
    int m_day = 1;
    int m_hour = 0;
    int m_minute = 0;
    int m_second = 0;
};

/// Seconds from `a` to `b` (b − a; negative when b is earlier).
int64_t secondsBetween(DateTime a, DateTime b);
/// Whole days from `a` to `b`, truncated toward zero: 23 h 59 min gives 0, −25 h gives −1.
int64_t wholeDaysBetween(DateTime a, DateTime b);

} // namespace purrnal
