#pragma once

#include "platform/dates/DateTime.h"

#include <optional>
#include <string>
#include <string_view>

namespace purrnal {

// The stored date-time text. Every moment the journal keeps is written in exactly this form and read back
// with the parsers below:
//
//     YYYY-MM-DD HH:MM:SS      for example "2024-09-17 10:05:00"
//
// four-digit year, two-digit month, day, 24-hour hour (00..23), minute and second, the date and the time
// of day separated by one space. The date part alone ("2024-09-17") reads as that day's midnight. This form
// is stored data: changing it would make every stored record unreadable, so it never changes.

/// The stored text of `moment`; the text is the caller's.
std::string toStoredText(DateTime moment);
/// Reads a whole stored text or its date part alone (midnight); nullopt for anything else, including
/// out-of-range fields ("2024-02-30") and trailing characters.
std::optional<DateTime> parseStoredText(std::string_view text);
/// Reads the part of a stored text before its first space (the whole text when it has none) as a date,
/// at midnight; nullopt when that part is not a valid "YYYY-MM-DD".
std::optional<DateTime> parseStoredDate(std::string_view text);
/// The hour of a stored text: the integer between its first space and the first ":" after it; nullopt when
/// either is missing or the hour is not 0..23.
std::optional<int> storedHour(std::string_view text);

/// Reads the command line's moment: "YYYY-MM-DD HH:MM:SS", "YYYY-MM-DD HH:MM" or "YYYY-MM-DD" (midnight);
/// nullopt for anything else.
std::optional<DateTime> parseCommandLineDateTime(std::string_view text);

} // namespace purrnal
