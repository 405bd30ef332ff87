#pragma once

#include "platform/dates/DateTime.h"

#include <optional>

namespace purrnal {

/// A day of the Chinese lunisolar calendar. `year` is the Gregorian year in which that lunar year began
/// (2024 for the days from 10 February 2024 on). `monthIndex` counts the months of the lunar year in
/// calendar order, 1..13, a leap month as a month of its own: in a year with a leap 6th month, the leap
/// month has index 7 and the 12th month index 13. `day` is 1..30.
struct LunarDate {
    int year = 0;
    int monthIndex = 0;
    int day = 0;
    friend bool operator==(const LunarDate&, const LunarDate&) = default;
};

/// The official Chinese calendar (new moons and solar terms reckoned in Beijing time) from a committed table
/// of lunar years 1900 to 2100, that is for the Gregorian days from 31 January 1900 to 28 January 2101.
/// Outside that range every query answers nullopt. Stateless: the functions may be called at any time.
class LunarCalendar {
public:
    /// The first Gregorian day of the supported range (at midnight): 31 January 1900.
    static DateTime firstSupportedDay();
    /// The last Gregorian day of the supported range (at midnight): 28 January 2101.
    static DateTime lastSupportedDay();
    /// The lunar year, month index and day of `day` (its time of day is ignored); nullopt outside the range.
    static std::optional<LunarDate> fromGregorian(DateTime day);
    /// The Gregorian day (midnight) of a lunar date; nullopt when that lunar date does not exist.
    static std::optional<DateTime> toGregorian(LunarDate date);
    /// The index of the leap month of `lunarYear`, 0 when it has none; nullopt outside the range.
    static std::optional<int> leapMonthIndex(int lunarYear);
    /// 12, or 13 in a year with a leap month; nullopt outside the range.
    static std::optional<int> monthCount(int lunarYear);
    /// 29 or 30; nullopt outside the range or when the year has no such month index.
    static std::optional<int> monthLength(int lunarYear, int monthIndex);
};

} // namespace purrnal
