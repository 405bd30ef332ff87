#pragma once

#include <span>
#include <string>
#include <string_view>

namespace purrnal {

// Every festival the diary knows, in one table: its label, its festival index and the day it falls on. The
// calendar finds today's festival here, the emotion panel turns a label into an index, and the art draws the
// label on each festival cat. Index k owns the festival pictures 2k (positive mood) and 2k + 1 (negative
// mood); the indices reach the journal through the stored picture index, so they never change. "春分" and
// "秋分" share index 3.

/// The number of festival indices (0 to 173).
inline constexpr int kFestivalIndexCount = 174;

/// How a festival's day is found.
enum class FestivalRule {
    LunarDay,     ///< a month and day of the lunar calendar
    SolarTerm,    ///< a column of the solar-term table (2023 to 2050), in `month`
    NthWeekday,   ///< the `nth` `weekday` (0 = Sunday) of `month`
    GregorianDay, ///< the same month and day every year
};

/// When a festival falls; the fields a rule does not use are 0.
struct FestivalDate {
    FestivalRule rule;
    int month;
    int day = 0;
    int term = 0;
    int weekday = 0;
    int nth = 0;
};

/// One row of the table.
struct Festival {
    int index;
    std::string_view label;
    FestivalDate date;
};

/// Every festival, in index order ("秋分" right after "春分"); a constant table, valid for the whole program.
std::span<const Festival> festivalTable();

/// The text a festival cat of index 0..173 carries on its ribbon: the labels of that index joined with "·"
/// ("春分·秋分" for 3); "" outside that range.
std::string festivalRibbon(int index);

} // namespace purrnal
