#include "platform/time/FrameClock.h"

#include <gtest/gtest.h>

using namespace purrnal;

TEST(FrameClock, GameAndRealTimeAdvanceSeparatelyWithTheFrames) {
    FrameClock clock;
    for (int i = 0; i < 12; ++i)
        clock.advance(1.0 / 60, 1.0 / 60);
    clock.advance(0, 30); // a frame after 30 s in the background
    EXPECT_EQ(clock.frameCount(), 13u);
    EXPECT_EQ(clock.deltaTime(), 0);
    EXPECT_TRUE(timeReached(clock.time(), 0.2)); // 12 × 1/60 counts as 0.2 s, rounding or not
    EXPECT_FALSE(timeReached(clock.time(), 0.2 + 1.0 / 600));
    EXPECT_NEAR(clock.realTimeSinceStartup(), 30.2, 1e-12);
}
