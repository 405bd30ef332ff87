/*
 * Checks the three ways of making a clock: simulated, real, and real but started from a given
 * moment. The simulated clock is stepped by hand, so its readings are compared exactly. The real
 * ones run on while the test does, so their readings are accepted within a window of zero to five
 * seconds.
 */
#include "platform/dates/LocalClock.h"
#include "platform/dates/DatesPrinting.h"

#include <gtest/gtest.h>

#include <ctime>

using namespace purrnal;

TEST(LocalClock, SimulatedClockMovesOnlyWhenTold) {
    const DateTime start(2024, 9, 17, 23, 59, 58);
    LocalClock clock = LocalClock::simulated(start);
    EXPECT_TRUE(clock.isSimulated());
    EXPECT_EQ(clock.now(), start);
    EXPECT_EQ(clock.now(), start);

    // Sixty frames of 1/60 s make one second; fifty-nine do not.
    for (int frame = 0; frame < 59; ++frame)
        clock.advance(1.0 / 60.0);
    EXPECT_EQ(clock.now(), start);
    clock.advance(1.0 / 60.0);
    EXPECT_EQ(clock.now(), start.addSeconds(1));

    // The clock stands at 23:59:59, so 1.5 s reaches 00:00:00.5 on the next day, and now() shows
    // whole seconds.
    clock.advance(1.5);
    EXPECT_EQ(clock.now(), DateTime(2024, 9, 18, 0, 0, 0));
    clock.advance(90 * 86400.0);
    EXPECT_EQ(clock.now(), DateTime(2024, 12, 17, 0, 0, 0));

    clock.setNow(DateTime(2023, 1, 1, 8, 0, 0));
    EXPECT_EQ(clock.now(), DateTime(2023, 1, 1, 8, 0, 0));
    clock.advance(0.5);
    clock.advance(0.5);
    EXPECT_EQ(clock.now(), DateTime(2023, 1, 1, 8, 0, 1));
}

TEST(LocalClock, RealClockShowsTheSystemLocalTime) {
    // Read before the clock is, so the difference below should not come out negative.
    const std::time_t seconds = std::time(nullptr);
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm counts years from 1900 and months from 0; a leap second, 60, is folded into 59.
    const DateTime system(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                          local.tm_sec > 59 ? 59 : local.tm_sec);
    const LocalClock clock = LocalClock::real();
    EXPECT_FALSE(clock.isSimulated());
    const int64_t difference = secondsBetween(system, clock.now());
    EXPECT_GE(difference, 0);
    EXPECT_LE(difference, 5);
}

TEST(LocalClock, RealClockStartedElsewhereRunsOnFromThere) {
    const DateTime start(2024, 9, 17, 10, 0, 0);
    LocalClock clock = LocalClock::realFrom(start);
    EXPECT_FALSE(clock.isSimulated());
    int64_t elapsed = secondsBetween(start, clock.now());
    EXPECT_GE(elapsed, 0);
    EXPECT_LE(elapsed, 5);

    const DateTime jump(2030, 2, 3, 0, 0, 0);
    clock.setNow(jump);
    elapsed = secondsBetween(jump, clock.now());
    EXPECT_GE(elapsed, 0);
    EXPECT_LE(elapsed, 5);
}
