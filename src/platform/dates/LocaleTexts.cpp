/*
 * Turns a DateTime into locale text and back through three ICU formatters that the constructor
 * builds and later calls reuse. A DateTime's fields are counted as if they were GMT and the
 * formatters print with a GMT calendar, so the two steps cancel out and no zone shift appears.
 * parseLongDate runs the same path backwards, then formats its result again to confirm it. ICU
 * failures while building become exceptions.
 */
#include "platform/dates/LocaleTexts.h"

#include <unicode/dtptngen.h>
#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <cmath>
#include <stdexcept>

namespace purrnal {

namespace {

constexpr double kMillisecondsPerSecond = 1000.0;

// U_FAILURE is true for errors only, so ICU's warnings, such as falling back to default locale
// data, pass through.
void check(UErrorCode status, const char* what) {
    if (U_FAILURE(status))
        throw std::runtime_error(std::string("LocaleTexts: ICU cannot build the ") + what + ": " +
                                 u_errorName(status));
}

// A Gregorian calendar in GMT, proleptic (no Julian cutover): a DateTime's fields read as a GMT moment and
// print back unchanged, whatever the machine's zone.
std::unique_ptr<icu::Calendar> zonelessCalendar(const icu::Locale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    auto calendar =
        std::make_unique<icu::GregorianCalendar>(icu::TimeZone::getGMT()->clone(), locale, status);
    check(status, "calendar");
    // ICU otherwise switches to Julian dates before 15 October 1582, and early days would print
    // with a different date.
    calendar->setGregorianChange(U_DATE_MIN, status);
    check(status, "calendar");
    return calendar;
}

std::unique_ptr<icu::DateFormat> prepared(icu::DateFormat* format, const icu::Locale& locale,
                                          const char* what) {
    // ICU's create functions report failure by returning null, without a status, so null is turned
    // into the same exception as a failed status.
    if (!format)
        check(U_UNSUPPORTED_ERROR, what);
    std::unique_ptr<icu::DateFormat> owned(format);
    owned->adoptCalendar(zonelessCalendar(locale).release());
    // This has to follow adoptCalendar: the setting is also stored in the calendar in use, and a
    // new calendar starts out lenient.
    owned->setLenient(false);
    return owned;
}

UDate toUDate(DateTime moment) {
    // ICU counts milliseconds in a double, so 86400 seconds become 86400000.0.
    return static_cast<double>(moment.localSeconds()) * kMillisecondsPerSecond;
}

std::string format(const icu::DateFormat& format, DateTime moment) {
    icu::UnicodeString text;
    format.format(toUDate(moment), text);
    std::string utf8;
    text.toUTF8String(utf8);
    return utf8;
}

} // namespace

struct LocaleTexts::Formatters {
    std::unique_ptr<icu::DateFormat> longDate;
    std::unique_ptr<icu::DateFormat> longTime;
    std::unique_ptr<icu::DateFormat> monthDay;
};

LocaleTexts::LocaleTexts(const char* localeName) : m_formatters(std::make_unique<Formatters>()) {
    const icu::Locale locale(localeName);
    m_formatters->longDate = prepared(icu::DateFormat::createDateInstance(icu::DateFormat::kLong, locale),
                                      locale, "long date format");
    m_formatters->longTime = prepared(icu::DateFormat::createTimeInstance(icu::DateFormat::kMedium, locale),
                                      locale, "time format");

    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(locale, status));
    check(status, "month-day pattern");
    const icu::UnicodeString pattern = generator->getBestPattern(icu::UnicodeString(u"MMMMd"), status);
    check(status, "month-day pattern");
    auto monthDay = std::make_unique<icu::SimpleDateFormat>(pattern, locale, status);
    check(status, "month-day format");
    m_formatters->monthDay = prepared(monthDay.release(), locale, "month-day format");
}

// Defined here because unique_ptr can delete Formatters only where that type is complete; the
// header merely declares it.
LocaleTexts::~LocaleTexts() = default;

std::string LocaleTexts::longDate(DateTime moment) const {
    return format(*m_formatters->longDate, moment);
}

std::string LocaleTexts::longTime(DateTime moment) const {
    return format(*m_formatters->longTime, moment);
}

std::string LocaleTexts::monthDay(DateTime moment) const {
    return format(*m_formatters->monthDay, moment);
}

std::optional<DateTime> LocaleTexts::parseLongDate(std::string_view text) const {
    const icu::UnicodeString unicode =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), text.size()));
    icu::ParsePosition position(0);
    const UDate parsed = m_formatters->longDate->parse(unicode, position);
    // The parser stops at the first character it cannot use, so an index short of the length means
    // trailing text. Both count UTF-16 units, not the bytes of the input.
    if (position.getErrorIndex() >= 0 || position.getIndex() != unicode.length())
        return std::nullopt;
    // Rounding down, not towards zero, keeps times before 1970 on their own day: half a day before
    // the epoch gives -1, not 0.
    const double day = std::floor(parsed / kMillisecondsPerSecond / 86400.0);
    // The range is checked while the value is still a double, since converting one that does not
    // fit int64_t is undefined.
    if (day < static_cast<double>(daysFromCivil(1, 1, 1)) ||
        day > static_cast<double>(daysFromCivil(9999, 12, 31)))
        return std::nullopt;
    const DateTime date = DateTime::fromDayNumber(static_cast<int64_t>(day));
    // Non-lenient parsing still accepts some variants (spaces, missing leading parts); only the exact text
    // that longDate writes counts.
    if (longDate(date) != text)
        return std::nullopt;
    return date;
}

} // namespace purrnal
