#include "platform/runtime/FramePacer.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace purrnal;

// While frames draw something new the loop keeps the display's pace; after a run of frames that drew
// nothing, with nothing moving, it rests until the next due time (a second at most).
TEST(FramePacer, KeepsThePaceWhileDrawingAndRestsWhenNothingChanges) {
    constexpr double frame = FramePacer::kFrame;
    FramePacer pacer;
    EXPECT_NEAR(pacer.waitAfterFrame(true, INFINITY, true, 0.004), frame - 0.004, 1e-9);
    EXPECT_EQ(pacer.waitAfterFrame(true, INFINITY, true, 0.03), 0) << "a slow frame waits for nothing";
    for (int i = 1; i < FramePacer::kQuietFrames; ++i)
        EXPECT_NEAR(pacer.waitAfterFrame(false, INFINITY, true, 0), frame, 1e-9) << i;
    EXPECT_FALSE(pacer.resting());
    EXPECT_EQ(pacer.waitAfterFrame(false, INFINITY, true, 0), FramePacer::kLongestRest);
    EXPECT_TRUE(pacer.resting());
    EXPECT_EQ(pacer.waitAfterFrame(false, 0.25, true, 0), 0.25) << "a timer falls due";
    EXPECT_NEAR(pacer.waitAfterFrame(false, 0, true, 0), frame, 1e-9) << "something moves";
    EXPECT_NEAR(pacer.waitAfterFrame(false, 5, false, 0), frame, 1e-9) << "the key tilt still eases";
    EXPECT_NEAR(pacer.waitAfterFrame(true, 5, true, 0), frame, 1e-9) << "a frame drew again";
    EXPECT_FALSE(pacer.resting());
}
