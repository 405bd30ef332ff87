/*
 * Times date conversion, formatting and parsing on inputs that change with each iteration. The two
 * day-based benchmarks turn a counter into a day through one helper, while the other two step a
 * clock forward. Results go through DoNotOptimize so the compiler can't drop the work.
 */
#include "platform/dates/DateTimeText.h"
#include "platform/dates/LocaleTexts.h"
#include "platform/dates/LunarCalendar.h"

#include <benchmark/benchmark.h>

using namespace purrnal;

namespace {

// Days spread over the whole supported range, so every lookup starts from a different lunar year.
DateTime dayOfRange(int64_t i) {
    const int64_t first = LunarCalendar::firstSupportedDay().dayNumber();
    const int64_t span = LunarCalendar::lastSupportedDay().dayNumber() - first + 1;
    // Counter 0 gives the first day and 1 the day 7919 later, over 21 years on; the remainder
    // wraps the sum back before it can pass the last day.
    return DateTime::fromDayNumber(first + (i * 7919) % span);
}

void LunarFromGregorian(benchmark::State& state) {
    int64_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(LunarCalendar::fromGregorian(dayOfRange(i++)));
}
BENCHMARK(LunarFromGregorian);

// One journal write formats the time of day for the per-day log.
void LocaleLongTime(benchmark::State& state) {
    const LocaleTexts texts;
    DateTime moment(2024, 9, 17, 10, 5, 0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(texts.longTime(moment));
        moment = moment.addSeconds(61);
    }
}
BENCHMARK(LocaleLongTime);

void LocaleLongDateRoundTrip(benchmark::State& state) {
    const LocaleTexts texts;
    int64_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(texts.parseLongDate(texts.longDate(dayOfRange(i++))));
}
BENCHMARK(LocaleLongDateRoundTrip);

void StoredTextRoundTrip(benchmark::State& state) {
    DateTime moment(2024, 9, 17, 10, 5, 0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(parseStoredText(toStoredText(moment)));
        // An hour and seven seconds changes several fields at once: 10:05:00 becomes 11:05:07, and
        // the fourteenth step crosses midnight.
        moment = moment.addSeconds(3607);
    }
}
BENCHMARK(StoredTextRoundTrip);

} // namespace
