/*
 * Checks in which frame delayed and repeating calls are made, and in what order. Calls are
 * scheduled for an owner node and return a handle; each fixture frame advances the clock, runs
 * what is due and then flushes destroyed nodes. Most tests log name@frame and compare the whole
 * log, so a missing, extra or misplaced call fails alike. Cancelling by handle, by owner, by
 * destroying the owner or by clearing is tried both between frames and from inside running calls.
 */
#include "platform/time/Scheduler.h"
#include "platform/scene/Scene.h"
#include "platform/time/FrameClock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace purrnal;

namespace {

// A scene with two owner nodes and a scheduler, stepped frame by frame as the Runtime does.
struct SchedulerFixture {
    Scene scene{"test"};
    NodeRef owner = &scene.createRoot("owner");
    NodeRef other = &scene.createRoot("other");
    FrameClock clock;
    Scheduler scheduler{clock};
    double delta = 1.0 / 60;
    std::vector<std::string> log;

    // The order matters: due calls are judged by the time of this frame, and a destroyed node goes
    // only after they have run.
    void frame() {
        clock.advance(delta, delta);
        scheduler.runDue();
        scene.flushDestroys();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }
    // Logs "name@frame" when called.
    std::function<void()> logs(std::string name) {
        return [this, name] { log.push_back(name + "@" + std::to_string(clock.frameCount())); };
    }
};

} // namespace

TEST(Scheduler, DelayFiresInTheFirstFrameThatReachesIt) {
    struct Case {
        double delta;
        int startFrame; // frames run before scheduling
        double delay;
        int expectedFrame;
    };
    // A delay counts from the moment of scheduling and fires in the first frame at or past it. At
    // 0.037 s a frame, 0.2 s is missed in frame 5 (0.185 s) and reached in frame 6 (0.222 s);
    // after 7 frames of 1/60 s, the same delay takes 12 more and fires in frame 19. Zero and
    // negative delays wait for the next frame.
    const Case cases[] = {
        {1.0 / 60, 0, 0.2, 12}, {1.0 / 60, 0, 0.05, 3}, {1.0 / 60, 0, 0.7, 42}, {1.0 / 60, 0, 4, 240},
        {1.0 / 60, 7, 0.2, 19}, {1.0 / 60, 0, 0, 1},    {1.0 / 60, 0, -1, 1},   {0.1, 0, 0.7, 7},
        {0.037, 0, 0.2, 6},     {0.037, 3, 0.037, 4},   {0.25, 0, 0.05, 1},
    };
    for (const Case& c : cases) {
        SchedulerFixture f;
        f.delta = c.delta;
        f.frames(c.startFrame);
        f.scheduler.after(f.owner, c.delay, f.logs("call"));
        // Runs 30 frames past the expected one, so a call made twice would show up in the log.
        f.frames(c.expectedFrame - c.startFrame + 30);
        EXPECT_EQ(f.log, std::vector<std::string>{"call@" + std::to_string(c.expectedFrame)})
            << "delta " << c.delta << " delay " << c.delay << " scheduled after frame " << c.startFrame;
    }
}

TEST(Scheduler, RepeatsAfterTheFirstDelayEveryIntervalWithoutDrift) {
    struct Case {
        double delta;
        std::vector<std::string> expected;
    };
    // First after 3 s, then every 5 s. With 0.4 s frames the first run is late (3.2 s), but the next
    // ones still fall due at 8, 13 and 18 s.
    const Case cases[] = {
        {1.0 / 60, {"talk@180", "talk@480", "talk@780", "talk@1080"}},
        {0.4, {"talk@8", "talk@20", "talk@33", "talk@45"}},
    };
    for (const Case& c : cases) {
        SchedulerFixture f;
        f.delta = c.delta;
        // Due times build on the planned time, not on the late run. With 0.4 s frames the second
        // call is due at 8 s, in frame 20; counted from the run at 3.2 s it would be due at 8.2 s
        // and slip to frame 21.
        f.scheduler.every(f.owner, 3, 5, f.logs("talk"));
        while (f.clock.time() < 20)
            f.frame();
        EXPECT_EQ(f.log, c.expected) << "delta " << c.delta;
    }
}

TEST(Scheduler, RepeatingCallRunsAtMostOnceAFrame) {
    SchedulerFixture f;
    f.delta = 0.35;
    int runs = 0;
    // Each 0.35 s frame spans at least three intervals, yet missed runs are not made up within the
    // frame.
    f.scheduler.every(f.owner, 0, 0.1, [&] { ++runs; });
    f.frames(4);
    EXPECT_EQ(runs, 4);
}

TEST(Scheduler, DueCallsRunInDueOrderTiesInSchedulingOrder) {
    SchedulerFixture f;
    // One frame of 0.5 s makes the four calls due together, so only their order is under test: 0.1
    // s before 0.3 s, and equal delays as scheduled, whatever their owner.
    f.delta = 0.5;
    f.scheduler.after(f.owner, 0.3, f.logs("late"));
    f.scheduler.after(f.other, 0.1, f.logs("early"));
    f.scheduler.after(f.owner, 0.3, f.logs("late2"));
    f.scheduler.after(f.owner, 0.1, f.logs("early2"));
    f.frame();
    EXPECT_EQ(f.log, (std::vector<std::string>{"early@1", "early2@1", "late@1", "late2@1"}));
}

TEST(Scheduler, CancelDropsOneCallAndCancelAllEverythingTheOwnerScheduledSoFar) {
    SchedulerFixture f;
    CallHandle single = f.scheduler.after(f.owner, 0.1, f.logs("single"));
    f.scheduler.after(f.owner, 0.1, f.logs("ownerOnce"));
    CallHandle repeating = f.scheduler.every(f.owner, 0.1, 0.1, f.logs("ownerRepeat"));
    f.scheduler.after(f.other, 0.1, f.logs("other"));
    f.scheduler.cancel(single);
    EXPECT_FALSE(f.scheduler.pending(single));
    // Covers one-time and repeating calls of this owner alone. The mark is the moment of the call:
    // what the owner schedules afterwards still runs, as ownerLater does in frame 6.
    f.scheduler.cancelAll(f.owner);
    EXPECT_FALSE(f.scheduler.pending(repeating));
    CallHandle later = f.scheduler.after(f.owner, 0.1, f.logs("ownerLater"));
    EXPECT_TRUE(f.scheduler.pending(later));
    f.frames(30);
    EXPECT_EQ(f.log, (std::vector<std::string>{"other@6", "ownerLater@6"}));
    EXPECT_FALSE(f.scheduler.pending(later));
    f.scheduler.cancel(later); // harmless once the call has run
}

TEST(Scheduler, CallsOfADestroyedOwnerAreNeverMade) {
    SchedulerFixture f;
    CallHandle once = f.scheduler.after(f.owner, 1, f.logs("once"));
    f.scheduler.every(f.owner, 0.1, 0.1, f.logs("repeat"));
    f.scheduler.after(f.other, 1, f.logs("other"));
    f.frames(6);
    // The repeat has run once, in frame 6, and is next due in frame 12. The flush that ends frame
    // 7 comes first, so neither it nor the call due in frame 60 is made.
    f.scene.destroy(*f.owner.get());
    EXPECT_TRUE(f.scheduler.pending(once)); // destroys take effect at the end of the frame
    f.frames(120);
    EXPECT_FALSE(f.scheduler.pending(once));
    EXPECT_EQ(f.log, (std::vector<std::string>{"repeat@6", "other@60"}));
}

TEST(Scheduler, CallsScheduledWhileRunningWaitForTheNextFrame) {
    SchedulerFixture f;
    // A call that keeps rescheduling itself with no delay runs once a frame instead of looping.
    std::function<void()> again = [&] {
        f.log.push_back("again@" + std::to_string(f.clock.frameCount()));
        f.scheduler.after(f.owner, 0, again);
    };
    f.scheduler.after(f.owner, 0, again);
    // Scheduled during frame 1 with no delay, the nested call first runs in frame 2. Its 0.05 s
    // interval counts from its due time in frame 1, three frames of 1/60 s, which gives frame 4
    // and not 5.
    f.scheduler.after(f.owner, 0, [&] { f.scheduler.every(f.other, 0, 0.05, f.logs("nested")); });
    f.frames(4);
    EXPECT_EQ(f.log,
              (std::vector<std::string>{"again@1", "again@2", "nested@2", "again@3", "again@4", "nested@4"}));
}

TEST(Scheduler, CallsCancelledByAnEarlierCallOfTheSameFrameAreNotMade) {
    SchedulerFixture f;
    CallHandle victim;
    CallHandle self;
    // Captures by reference because victim gets its handle only in the next statement. Both calls
    // are due in frame 6, and this one was scheduled first, so it runs first and the victim is
    // dropped while already due.
    f.scheduler.after(f.owner, 0.1, [&] { f.scheduler.cancel(victim); });
    victim = f.scheduler.after(f.other, 0.1, f.logs("victim"));
    f.scheduler.after(f.owner, 0.1, [&] { f.scheduler.cancelAll(f.other); });
    f.scheduler.after(f.other, 0.1, f.logs("otherOwner"));
    int runs = 0;
    // Cancels itself from within its second run. Over these 60 frames, or 1 s, it would otherwise
    // run about ten times.
    self = f.scheduler.every(f.owner, 0.1, 0.1, [&] {
        if (++runs == 2)
            f.scheduler.cancel(self);
    });
    f.frames(60);
    EXPECT_TRUE(f.log.empty());
    EXPECT_EQ(runs, 2);
}

TEST(Scheduler, ClearDropsEverythingAndOldHandlesStayHarmless) {
    SchedulerFixture f;
    CallHandle old = f.scheduler.after(f.owner, 0.1, f.logs("old"));
    f.scheduler.every(f.other, 0.1, 0.1, f.logs("oldRepeat"));
    f.scheduler.clear();
    CallHandle fresh = f.scheduler.after(f.owner, 0.1, f.logs("fresh"));
    // A handle from before clear must not match a call scheduled after it, or this would cancel
    // the fresh one.
    f.scheduler.cancel(old);
    EXPECT_FALSE(f.scheduler.pending(old));
    EXPECT_TRUE(f.scheduler.pending(fresh));
    f.frames(6);
    EXPECT_EQ(f.log, std::vector<std::string>{"fresh@6"});
}

TEST(SchedulerDeathTest, AnExceptionEscapingACallStopsWithTheOwnerNamed) {
    // The statement runs in a child process, so the fixture is built inside it. A delay of 0 is
    // due in the first frame, which makes one step enough.
    EXPECT_DEATH(
        {
            SchedulerFixture f;
            f.scheduler.after(f.owner, 0, [] { throw std::runtime_error("bubble text missing"); });
            f.frame();
        },
        "exception escaped a delayed call of node \"owner\": bubble text missing");
}
