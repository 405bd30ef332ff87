/*
 * Feeds presses, moves and releases to the input between frames and checks what beginFrame then
 * reports. Events gather until beginFrame, which turns them into a phase for the touch and into
 * the state of mouse button 0. A touch goes from Began through Stationary or Moved to Ended, and
 * is gone in the frame after that.
 */
#include "platform/device/DeviceInput.h"

#include <gtest/gtest.h>

using namespace purrnal;

TEST(DeviceInput, PressMoveReleaseGiveThePhasesAndMouseButtonZero) {
    DeviceInput input;
    input.setScreen({1080, 1920}, 420);
    input.press(0, {100, 1920});
    const DeviceState& down = input.beginFrame(1 / 60.f);
    ASSERT_EQ(down.touches.size(), 1u);
    EXPECT_EQ(down.touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(down.pointer, (Vec2{100, 0})) << "y is flipped: the bottom row is y = 0";
    EXPECT_TRUE(down.mouseButtonDown(0));
    EXPECT_TRUE(down.mouseButton(0));

    EXPECT_EQ(input.beginFrame(1 / 60.f).touches[0].phase, TouchPhase::Stationary);
    input.move(0, {150, 1900});
    const DeviceState& moved = input.beginFrame(1 / 60.f);
    EXPECT_EQ(moved.touches[0].phase, TouchPhase::Moved);
    // Rows count from the bottom: 1920 − 1900 = 20, up from 0. rawPosition stays where the touch
    // began.
    EXPECT_EQ(moved.touches[0].deltaPosition, (Vec2{50, 20}));
    EXPECT_EQ(moved.touches[0].rawPosition, (Vec2{100, 0}));

    input.release(0, {150, 1900});
    const DeviceState& up = input.beginFrame(1 / 60.f);
    EXPECT_EQ(up.touches[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(up.mouseButtonUp(0));
    EXPECT_FALSE(up.mouseButton(0));
    EXPECT_TRUE(input.beginFrame(1 / 60.f).touches.empty());
}

TEST(DeviceInput, ATapBetweenTwoFramesStillShowsDownThenUp) {
    DeviceInput input;
    input.press(3, {10, 10});
    // The release arrives before any frame has seen the press, so Ended is held back for the
    // second frame.
    input.release(3, {10, 10});
    EXPECT_EQ(input.beginFrame(0.016f).touches.at(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.beginFrame(0.016f).touches.at(0).phase, TouchPhase::Ended);
}

TEST(DeviceInput, TiltIsClampedAndAPauseRequestIsTakenOnce) {
    DeviceInput input;
    // Clamped per axis to −1..1: 2 becomes 1 and −3 becomes −1.
    input.setAcceleration({2, -3, 0});
    input.pause();
    EXPECT_EQ(input.beginFrame(0.016f).acceleration, (Vec3{1, -1, 0}));
    EXPECT_TRUE(input.takePauseRequest());
    EXPECT_FALSE(input.takePauseRequest());
}
