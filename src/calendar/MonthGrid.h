#pragma once

#include "platform/dates/DateTime.h"
#include "platform/scene/NodeRef.h"

#include <string>
#include <string_view>
#include <vector>

namespace purrnal {

class KeyValueStore;

/// The month grid both calendars draw: seven cells a row, Monday first, at least kMinCells cells. Each
/// cell node carries an Image (the day's tint) and the children "Text" (the day number) and "Image"
/// (the selection marker); a cell may also have a child "Today", shown on today's date only.
namespace MonthGrid {

/// Enough rows for a 31-day month that starts on a Sunday.
inline constexpr int kMinCells = 37;
/// The years the date code supports; the arrows stop at these ends.
inline constexpr int kFirstYear = 1;
inline constexpr int kLastYear = 9999;

/// The tint per density class, 0 for an empty day up to 1 for a crowded one.
std::vector<float> defaultTints();

/// Where day 1 of the month falls: 0 for Monday … 6 for Sunday.
int firstDayOffset(int year, int month);
/// The density class 0..7 of a day's count of cats; a negative count is class 0.
int densityClass(int count);
/// "2024年3月".
std::string title(int year, int month);
/// The per-day key prefix of a date of the month shown: "2024-3-5".
std::string dayKey(int year, int month, int day);

/// A shown month; stepping it clamps to kFirstYear..kLastYear (it stays put at the ends).
struct Month {
    int year = 1970;
    int month = 1;
    /// The month `months` later (earlier when negative).
    Month plusMonths(int months) const;
    /// The same month `years` later (earlier when negative).
    Month plusYears(int years) const;
    friend bool operator==(const Month&, const Month&) = default;
};

/// Draws `month` into `cells`: hides the leading and trailing cells, labels the days, tints each by the
/// count stored under its day key + "number" (one read a day; `tints` indexed by density class, missing
/// entries read 0) and shows "Today" on `today`. The selection markers are left as they are.
void draw(const std::vector<NodeRef>& cells, Month month, const KeyValueStore& store,
          const std::vector<float>& tints, DateTime today);
/// Hides every selection marker, then shows it on the cells whose day label is `label`.
void mark(const std::vector<NodeRef>& cells, std::string_view label);

} // namespace MonthGrid

} // namespace purrnal
