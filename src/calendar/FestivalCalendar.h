#pragma once

#include "platform/dates/DateTime.h"

#include <string>
#include <vector>

namespace purrnal {

class LocaleTexts;

/// Finds the festival of a day in four tables, in this order: lunar festivals, the solar terms of 2023 to
/// 2050 (with "寒食"), the three n-th-weekday festivals and the Gregorian festivals. The main screen asks it
/// once per start for today's festival label. Holds a reference to the locale texts, which must outlive it.
class FestivalCalendar {
public:
    /// A calendar reading and writing long dates through `texts` (kept by reference).
    explicit FestivalCalendar(const LocaleTexts& texts);

    /// The lunar date "{year}-{MM}-{DD}" of the long date text `time` (a leap month carries the number of
    /// the month it repeats); "" when `time` is not a long date or lies outside the lunisolar calendar.
    std::string SolarToLunar(const std::string& time) const;
    /// The lunar festival of the pieces {year, "MM", "DD"} of a lunar date text; "" for none or fewer pieces.
    static std::string isNoliFestival(const std::vector<std::string>& nonglis);
    /// The solar term (or "寒食") falling on `dt`'s day; "" for none and for years outside 2023 to 2050.
    static std::string isJieQi(DateTime dt);
    /// "母亲节", "父亲节" or "感恩节" when `dt` is the second Sunday of May, the third Sunday of June or the
    /// fourth Thursday of November; "" otherwise.
    static std::string isfatherMother(DateTime dt);
    /// The Gregorian festival or commemorative day on `dt`'s month and day (the same every year); "" for
    /// none.
    static std::string isGongliFestival(DateTime dt);

    /// The festival label of `today` (its time of day is ignored): the first non-empty answer of the lunar,
    /// solar-term, weekday and Gregorian lookups; "" on an ordinary day.
    std::string festivalOf(DateTime today) const;

private:
    const LocaleTexts& m_texts;
};

} // namespace purrnal
