/*
 * Turns a Gregorian date into its lunar wording: the calendar lookup gives a month index and a
 * day, the index is corrected for a leap month, and the day gets the prefix its range calls for.
 * If either lookup has no result, the text is empty.
 */
#include "calendar/LunarDayText.h"

#include "platform/dates/LunarCalendar.h"

#include <array>
#include <string_view>

namespace purrnal {

std::string lunarDayText(DateTime day) {
    static constexpr std::array<std::string_view, 12> months = {"正", "二", "三", "四", "五", "六",
                                                                "七", "八", "九", "十", "冬", "腊"};
    static constexpr std::array<std::string_view, 10> digits = {"一", "二", "三", "四", "五",
                                                                "六", "七", "八", "九", "十"};
    const auto lunar = LunarCalendar::fromGregorian(day);
    const auto leap = lunar ? LunarCalendar::leapMonthIndex(lunar->year) : std::nullopt;
    if (!lunar || !leap)
        return "";
    // A leap month repeats the month before it; the months after it count as if it were absent.
    const bool isLeap = *leap != 0 && lunar->monthIndex == *leap;
    // With a leap index of 5, indices 1 to 4 stay, 5 reads 闰四 and 13 becomes 12, which keeps the
    // lookup in `months` inside its twelve entries.
    const int month = *leap != 0 && lunar->monthIndex >= *leap ? lunar->monthIndex - 1 : lunar->monthIndex;
    std::string text = "农历";
    if (isLeap)
        text += "闰";
    text += months[static_cast<size_t>(month - 1)];
    text += "月";
    const int d = lunar->day;
    if (d <= 10) {
        text += "初";
        text += digits[static_cast<size_t>(d - 1)];
    } else if (d < 20) {
        text += "十";
        text += digits[static_cast<size_t>(d - 11)];
    } else if (d == 20) {
        text += "二十";
    } else if (d < 30) {
        // Day 21 takes digit 0 and reads 廿一.
        text += "廿";
        text += digits[static_cast<size_t>(d - 21)];
    } else {
        text += "三十";
    }
    return text;
}

} // namespace purrnal
