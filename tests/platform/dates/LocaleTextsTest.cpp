/*
 * Checks the Chinese date and time texts in both directions: moments are formatted and compared
 * with literal strings, and long dates are parsed back to midnight of their day. Parsing gives an
 * empty result for a text in another form or for a day that does not exist. A guard object swaps
 * ICU's default time zone during one test to show that the texts do not depend on it.
 */
#include "platform/dates/LocaleTexts.h"
#include "platform/dates/DatesPrinting.h"

#include <unicode/timezone.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace purrnal;

namespace {

// Sets ICU's default zone for the life of the object, so a test can show that it has no effect.
class DefaultZone {
public:
    // The old zone is copied before it is replaced. adoptDefault takes ownership of the pointer it
    // gets, which is why the destructor hands m_previous over with release().
    explicit DefaultZone(const char* id) : m_previous(icu::TimeZone::createDefault()) {
        icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone(id));
    }
    ~DefaultZone() { icu::TimeZone::adoptDefault(m_previous.release()); }

private:
    std::unique_ptr<icu::TimeZone> m_previous;
};

} // namespace

TEST(LocaleTexts, ChineseDateTimeAndMonthDayTexts) {
    const LocaleTexts texts;
    struct Case {
        DateTime moment;
        const char* longDate;
        const char* longTime;
        const char* monthDay;
    };
    const Case cases[] = {
        {DateTime(2024, 9, 17, 10, 5, 0), "2024年9月17日", "10:05:00", "9月17日"},
        {DateTime(2024, 1, 1, 0, 0, 0), "2024年1月1日", "00:00:00", "1月1日"},
        {DateTime(2024, 2, 29, 9, 7, 3), "2024年2月29日", "09:07:03", "2月29日"},
        {DateTime(1900, 12, 31, 23, 59, 59), "1900年12月31日", "23:59:59", "12月31日"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(texts.longDate(c.moment), c.longDate);
        EXPECT_EQ(texts.longTime(c.moment), c.longTime);
        EXPECT_EQ(texts.monthDay(c.moment), c.monthDay);
    }
}

TEST(LocaleTexts, PrintsTheFieldsAsTheyAreWhateverTheDefaultZone) {
    // A zone 14 hours ahead of GMT and one 11 hours behind would move midnight and late evening to another
    // day if a formatter converted through the default zone.
    for (const char* zone : {"Pacific/Kiritimati", "Pacific/Pago_Pago"}) {
        // Set before texts is constructed, so its constructor already runs under this zone. Read
        // as GMT, midnight would become 13:00 on 9 March in Pago Pago, and 23:30 would become
        // 13:30 on 11 March in Kiritimati.
        const DefaultZone defaultZone(zone);
        const LocaleTexts texts;
        EXPECT_EQ(texts.longDate(DateTime(2024, 3, 10, 0, 0, 0)), "2024年3月10日") << zone;
        EXPECT_EQ(texts.longTime(DateTime(2024, 3, 10, 0, 0, 0)), "00:00:00") << zone;
        EXPECT_EQ(texts.monthDay(DateTime(2024, 3, 10, 23, 30, 0)), "3月10日") << zone;
        EXPECT_EQ(texts.parseLongDate("2024年3月10日"), DateTime(2024, 3, 10)) << zone;
    }
}

TEST(LocaleTexts, LongDateReadsBackAsMidnight) {
    const LocaleTexts texts;
    for (DateTime day(2024, 1, 1); day.year() == 2024; day = day.addDays(1)) {
        // Formatted at 13:00, so the comparison with day shows that the time of day is dropped.
        const std::string text = texts.longDate(day.addHours(13));
        ASSERT_EQ(texts.parseLongDate(text), day) << text;
    }
    EXPECT_EQ(texts.parseLongDate("1901年2月19日"), DateTime(1901, 2, 19));
    EXPECT_EQ(texts.parseLongDate("2100年12月31日"), DateTime(2100, 12, 31));
}

TEST(LocaleTexts, LongDateRejectsOtherTexts) {
    const LocaleTexts texts;
    // Among these are near misses: a space at either end, a trailing time, a month with a leading
    // zero, and 29 February in a year that has none.
    const char* rejected[] = {
        "",
        "garbage",
        "2024-09-17",
        "9月17日",
        "2024年9月17日 ",
        " 2024年9月17日",
        "2024年9月17日10:05:00",
        "2024年2月30日",
        "2023年2月29日",
        "2024年13月1日",
        "2024年09月17日",
        "2024年9月",
    };
    for (const char* text : rejected)
        EXPECT_FALSE(texts.parseLongDate(text)) << '"' << text << '"';
}
