/*
 * Converts between Gregorian days and lunar dates by counting days from the lunar new year that
 * the table stores for each year. Both directions walk the months of one table entry, adding or
 * subtracting 29 or 30 days each, so they agree as long as they share the same helpers. Years
 * without an entry end in nullopt.
 */
#include "platform/dates/LunarCalendar.h"

#include "platform/dates/LunarYearTable.h"

#include <iterator>

namespace purrnal {

namespace {

// entryOf checks only the year range before it indexes, so a missing row would lead to a read past
// the array.
static_assert(std::size(kLunarYears) == kLunarTableLastYear - kLunarTableFirstYear + 1,
              "the lunar table holds one entry per year of its range");

const LunarYearEntry* entryOf(int lunarYear) {
    if (lunarYear < kLunarTableFirstYear || lunarYear > kLunarTableLastYear)
        return nullptr;
    return &kLunarYears[lunarYear - kLunarTableFirstYear];
}

int64_t newYearDayNumber(int lunarYear, const LunarYearEntry& entry) {
    return daysFromCivil(lunarYear, entry.newYearMonth, entry.newYearDay);
}

int monthCountOf(const LunarYearEntry& entry) {
    return entry.leapIndex == 0 ? 12 : 13;
}

// Bit 0 stands for month 1. With longMonths ending in binary 101, months 1 and 3 have 30 days and
// month 2 has 29. The index must be at least 1, or the shift count turns negative.
int monthLengthOf(const LunarYearEntry& entry, int monthIndex) {
    return (entry.longMonths >> (monthIndex - 1)) & 1 ? 30 : 29;
}

} // namespace

DateTime LunarCalendar::firstSupportedDay() {
    const LunarYearEntry& first = kLunarYears[0];
    return DateTime(kLunarTableFirstYear, first.newYearMonth, first.newYearDay);
}

DateTime LunarCalendar::lastSupportedDay() {
    // The table's end is exclusive, the day after the last lunar year, hence the step back.
    return DateTime(kLunarTableEndYear, kLunarTableEndMonth, kLunarTableEndDay).addDays(-1);
}

std::optional<LunarDate> LunarCalendar::fromGregorian(DateTime day) {
    const int64_t dayNumber = day.dayNumber();
    // A lunar year begins between 21 January and 20 February, so the day lies in the lunar year of its own
    // Gregorian year or of the one before.
    int lunarYear = day.year();
    const LunarYearEntry* entry = entryOf(lunarYear);
    // 1 January 2024 lies before the new year of 10 February, so it is looked up in lunar year
    // 2023. A January day of 2101 has no entry of its own year and falls back to 2100 in the same
    // way.
    if (!entry || dayNumber < newYearDayNumber(lunarYear, *entry)) {
        --lunarYear;
        entry = entryOf(lunarYear);
    }
    if (!entry)
        return std::nullopt;
    int64_t dayOfYear = dayNumber - newYearDayNumber(lunarYear, *entry);
    if (dayOfYear < 0)
        return std::nullopt;
    // Offset 35 in a year whose first month has 30 days leaves 5 for month 2, which is day 6.
    for (int monthIndex = 1; monthIndex <= monthCountOf(*entry); ++monthIndex) {
        const int length = monthLengthOf(*entry, monthIndex);
        if (dayOfYear < length)
            return LunarDate{lunarYear, monthIndex, static_cast<int>(dayOfYear) + 1};
        dayOfYear -= length;
    }
    // Past the end of the last lunar year of the table.
    return std::nullopt;
}

std::optional<DateTime> LunarCalendar::toGregorian(LunarDate date) {
    const LunarYearEntry* entry = entryOf(date.year);
    // The month index is checked before monthLengthOf uses it as a shift count.
    if (!entry || date.monthIndex < 1 || date.monthIndex > monthCountOf(*entry) || date.day < 1 ||
        date.day > monthLengthOf(*entry, date.monthIndex))
        return std::nullopt;
    int64_t dayNumber = newYearDayNumber(date.year, *entry) + date.day - 1;
    for (int monthIndex = 1; monthIndex < date.monthIndex; ++monthIndex)
        dayNumber += monthLengthOf(*entry, monthIndex);
    return DateTime::fromDayNumber(dayNumber);
}

std::optional<int> LunarCalendar::leapMonthIndex(int lunarYear) {
    const LunarYearEntry* entry = entryOf(lunarYear);
    if (!entry)
        return std::nullopt;
    return entry->leapIndex;
}

std::optional<int> LunarCalendar::monthCount(int lunarYear) {
    const LunarYearEntry* entry = entryOf(lunarYear);
    if (!entry)
        return std::nullopt;
    return monthCountOf(*entry);
}

std::optional<int> LunarCalendar::monthLength(int lunarYear, int monthIndex) {
    const LunarYearEntry* entry = entryOf(lunarYear);
    if (!entry || monthIndex < 1 || monthIndex > monthCountOf(*entry))
        return std::nullopt;
    return monthLengthOf(*entry, monthIndex);
}

} // namespace purrnal
