#pragma once

#include "platform/dates/DateTime.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace purrnal {

/// The locale's display texts of a moment, through ICU. The formatters are built once, in the constructor,
/// and kept: formatting is cheap enough for every journal write. Moments print exactly as they are (the
/// formatters use a zone-less Gregorian calendar), never shifted to another zone. The owner (the Runtime,
/// or a test) keeps one and hands out references; not for use from two threads at once.
///
/// For zh_CN:   longDate "2024年9月17日" (ICU long date style)
///              longTime "10:05:00"     (ICU medium time style: the long style would add a zone name)
///              monthDay "9月17日"       (ICU best pattern for the skeleton "MMMMd")
class LocaleTexts {
public:
    /// Builds the formatters of the ICU locale `locale`; throws std::runtime_error when ICU cannot.
    explicit LocaleTexts(const char* locale = "zh_CN");
    ~LocaleTexts();
    LocaleTexts(const LocaleTexts&) = delete;
    LocaleTexts& operator=(const LocaleTexts&) = delete;

    /// The long date text of `moment`'s day, e.g. "2024年9月17日".
    std::string longDate(DateTime moment) const;
    /// The time-of-day text of `moment`, e.g. "10:05:00".
    std::string longTime(DateTime moment) const;
    /// The month-and-day text of `moment`, e.g. "9月17日".
    std::string monthDay(DateTime moment) const;
    /// Reads a text written by longDate back as that day's midnight; nullopt for any other text.
    std::optional<DateTime> parseLongDate(std::string_view text) const;

private:
    struct Formatters;
    std::unique_ptr<Formatters> m_formatters;
};

} // namespace purrnal
