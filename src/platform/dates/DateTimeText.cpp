/*
 * Writes moments as fixed-width text and reads them back. The parsers differ in which lengths they
 * accept, then share one layout check that leaves the range checks to DateTime::fromFields.
 * Reading the hour is separate and looser, as it works from the separators instead of fixed
 * positions.
 */
#include "platform/dates/DateTimeText.h"

#include <cstdio>

namespace purrnal {

namespace {

constexpr size_t kDateLength = 10;    // YYYY-MM-DD
constexpr size_t kMinutesLength = 16; // YYYY-MM-DD HH:MM
constexpr size_t kStoredLength = 19;  // YYYY-MM-DD HH:MM:SS

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The number written by exactly `count` digits at `position`, or -1 when one of them is not a digit.
int digitsAt(std::string_view text, size_t position, size_t count) {
    // The caller makes sure that position + count stays inside the text; there is no bounds check
    // here.
    int value = 0;
    for (size_t i = position; i < position + count; ++i) {
        if (!isDigit(text[i]))
            return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// Reads "YYYY-MM-DD", "YYYY-MM-DD HH:MM" or "YYYY-MM-DD HH:MM:SS"; the caller has checked the length.
std::optional<DateTime> parseFixedLayout(std::string_view text) {
    static constexpr std::string_view kLayout = "0000-00-00 00:00:00";
    for (size_t i = 0; i < text.size(); ++i) {
        // A '0' in the layout stands for any digit, and other characters must match exactly. Text
        // longer than the layout would index past its end, hence the length checks in the callers.
        if (kLayout[i] == '0' ? !isDigit(text[i]) : text[i] != kLayout[i])
            return std::nullopt;
    }
    // Every digit position has been checked by now, so digitsAt cannot return -1 here.
    const int year = digitsAt(text, 0, 4);
    const int month = digitsAt(text, 5, 2);
    const int day = digitsAt(text, 8, 2);
    const int hour = text.size() > kDateLength ? digitsAt(text, 11, 2) : 0;
    const int minute = text.size() > kDateLength ? digitsAt(text, 14, 2) : 0;
    const int second = text.size() > kMinutesLength ? digitsAt(text, 17, 2) : 0;
    return DateTime::fromFields(year, month, day, hour, minute, second);
}

} // namespace

std::string toStoredText(DateTime moment) {
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", moment.year(), moment.month(),
                  moment.day(), moment.hour(), moment.minute(), moment.second());
    return text;
}

std::optional<DateTime> parseStoredText(std::string_view text) {
    // The 16-character form without seconds is refused here; only the command line parser takes
    // it.
    if (text.size() != kDateLength && text.size() != kStoredLength)
        return std::nullopt;
    return parseFixedLayout(text);
}

std::optional<DateTime> parseStoredDate(std::string_view text) {
    // With no space, find returns npos and substr keeps the whole text. Whatever follows the space
    // is not looked at.
    const std::string_view datePart = text.substr(0, text.find(' '));
    if (datePart.size() != kDateLength)
        return std::nullopt;
    return parseFixedLayout(datePart);
}

std::optional<int> storedHour(std::string_view text) {
    const size_t space = text.find(' ');
    if (space == std::string_view::npos)
        return std::nullopt;
    const std::string_view time = text.substr(space + 1);
    const size_t colon = time.find(':');
    // One or two digits are accepted, so "2024-09-17 9:05" gives 9; what follows the colon is not
    // checked.
    if (colon == std::string_view::npos || colon == 0 || colon > 2)
        return std::nullopt;
    const int hour = digitsAt(time, 0, colon);
    if (hour < 0 || hour > 23)
        return std::nullopt;
    return hour;
}

std::optional<DateTime> parseCommandLineDateTime(std::string_view text) {
    if (text.size() != kDateLength && text.size() != kMinutesLength && text.size() != kStoredLength)
        return std::nullopt;
    return parseFixedLayout(text);
}

} // namespace purrnal
