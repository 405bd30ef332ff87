/*
 * Drives coroutines that wait for frames, game time or real time, and checks in which frame they
 * go on and when their frames are freed. A routine is started for an owner node, runs at once to
 * its first wait, and is resumed from the fixture's frame step after the clock has moved. Steps
 * are logged as name@frame, and a flag carried inside the coroutine shows its release, whether it
 * finished, was stopped, lost its owner or was never started.
 */
#include "platform/time/Routines.h"
#include "platform/scene/Scene.h"
#include "platform/time/FrameClock.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace purrnal;

namespace {

struct RoutinesFixture {
    Scene scene{"test"};
    NodeRef owner = &scene.createRoot("owner");
    NodeRef other = &scene.createRoot("other");
    FrameClock clock;
    // Holds on to clock, so it is declared after it; members are destroyed in reverse, which frees
    // waiting routines while clock and scene still exist.
    Routines routines{clock};
    std::vector<std::string> log;
    double gameDelta = 1.0 / 60;
    double realDelta = 1.0 / 60;

    // The clock moves first so that waits are judged by the new time. Destroys are flushed last,
    // so a node destroyed between frames is still there while the next frame's routines resume.
    void frame() {
        clock.advance(gameDelta, realDelta);
        routines.resumeDue();
        scene.flushDestroys();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }
    void mark(const std::string& step) { log.push_back(step + "@" + std::to_string(clock.frameCount())); }
};

// Sets a flag when the routine frame holding it is freed (the frame keeps its own moved copy).
struct FreedFlag {
    // Null once moved from, so temporaries passed on the way into the coroutine do not set the
    // flag; only the last holder does.
    bool* freed;
    explicit FreedFlag(bool& flag) : freed(&flag) {}
    FreedFlag(FreedFlag&& other) noexcept : freed(std::exchange(other.freed, nullptr)) {}
    ~FreedFlag() {
        if (freed)
            *freed = true;
    }
};

Routine steps(RoutinesFixture& f) {
    f.mark("begin");
    co_await waitSeconds(0.5);
    f.mark("halfSecond");
    co_await nextFrame();
    f.mark("nextFrame");
    co_await waitSeconds(0);
    f.mark("zero");
}

// The unnamed flag parameter lives as long as the coroutine frame. The name is taken by value
// because the frame outlasts the caller's temporaries, while the fixture is only referenced and
// must outlive the routine.
Routine waitsThenMarks(RoutinesFixture& f, FreedFlag, std::string name, double seconds) {
    co_await waitSeconds(seconds);
    f.mark(name);
}

} // namespace

TEST(Routines, RunToTheFirstWaitAtOnceThenResumeWhenEachWaitEnds) {
    RoutinesFixture f;
    f.frames(5);
    RoutineHandle handle = f.routines.start(f.owner, steps(f));
    EXPECT_TRUE(f.routines.running(handle));
    f.frames(60);
    // Started in frame 5: half a second later is frame 35; a wait of 0 still takes one frame.
    EXPECT_EQ(f.log, (std::vector<std::string>{"begin@5", "halfSecond@35", "nextFrame@36", "zero@37"}));
    EXPECT_FALSE(f.routines.running(handle));
}

TEST(Routines, RealTimeWaitsRunOnWhileGameTimeStands) {
    RoutinesFixture f;
    f.gameDelta = 0; // the app in the background
    // Captures nothing and takes the fixture as a parameter: parameters are kept in the coroutine
    // frame, whereas captures would stay in the lambda object.
    auto routine = [](RoutinesFixture& f) -> Routine {
        co_await waitRealSeconds(1);
        f.mark("real");
    };
    bool gameFreed = false;
    f.routines.start(f.owner, routine(f));
    f.routines.start(f.owner, waitsThenMarks(f, FreedFlag(gameFreed), "game", 0.5));
    // Real time passes 1 s in frame 60 and runs on to 1.5 s. Game time stays at 0, so the 0.5 s
    // wait never ends and its frame is still held.
    f.frames(90);
    EXPECT_EQ(f.log, std::vector<std::string>{"real@60"});
    EXPECT_FALSE(gameFreed);
}

TEST(Routines, RoutinesOfADestroyedOrStoppedOwnerAreFreedWithoutResuming) {
    RoutinesFixture f;
    bool destroyedFreed = false, stoppedFreed = false, laterFreed = false;
    f.routines.start(f.owner, waitsThenMarks(f, FreedFlag(destroyedFreed), "destroyed", 0.5));
    f.routines.start(f.other, waitsThenMarks(f, FreedFlag(stoppedFreed), "stopped", 0.5));
    f.frames(10);
    // Takes effect in the flush that ends frame 11, well before frame 30, when the wait would be
    // over.
    f.scene.destroy(*f.owner.get());
    f.routines.stopAll(f.other);
    // stopAll reaches only what was started before it. This one waits 15 frames from frame 10 and
    // so logs in frame 25.
    f.routines.start(f.other, waitsThenMarks(f, FreedFlag(laterFreed), "startedAfterStop", 0.25));
    f.frames(60);
    EXPECT_EQ(f.log, std::vector<std::string>{"startedAfterStop@25"});
    EXPECT_TRUE(destroyedFreed && stoppedFreed && laterFreed);
}

TEST(Routines, ARoutineCanStopItselfStopOthersAndStartMore) {
    RoutinesFixture f;
    bool victimFreed = false, childFreed = false;
    RoutineHandle victim =
        f.routines.start(f.other, waitsThenMarks(f, FreedFlag(victimFreed), "victim", 0.5));
    auto boss = [](RoutinesFixture& f, RoutineHandle victim, bool& childFreed) -> Routine {
        // Runs inside start, before the first wait, which is why the victim is already freed when
        // start returns.
        f.routines.stop(victim);
        // Belongs to the other node, so the later stopAll on owner passes it by and it finishes
        // after 0.1 s, in frame 6.
        f.routines.start(f.other, waitsThenMarks(f, FreedFlag(childFreed), "child", 0.1));
        co_await nextFrame();
        f.mark("boss");
        f.routines.stopAll(f.owner); // stops this very routine once it suspends
        co_await nextFrame();
        f.mark("never");
    };
    RoutineHandle bossHandle = f.routines.start(f.owner, boss(f, victim, childFreed));
    EXPECT_TRUE(victimFreed);
    EXPECT_FALSE(f.routines.running(victim));
    f.frames(30);
    EXPECT_EQ(f.log, (std::vector<std::string>{"boss@1", "child@6"}));
    EXPECT_TRUE(childFreed);
    EXPECT_FALSE(f.routines.running(bossHandle));
}

TEST(Routines, FramesAreFreedWhenNeverStartedOrWhenTheServiceGoes) {
    bool unstartedFreed = false, pendingFreed = false, clearedFreed = false;
    {
        RoutinesFixture f;
        { Routine unstarted = waitsThenMarks(f, FreedFlag(unstartedFreed), "unstarted", 1); }
        // A Routine not handed to start frees its coroutine when it goes out of scope.
        EXPECT_TRUE(unstartedFreed);
        RoutineHandle cleared =
            f.routines.start(f.owner, waitsThenMarks(f, FreedFlag(clearedFreed), "cleared", 1));
        f.routines.clear();
        EXPECT_TRUE(clearedFreed);
        EXPECT_FALSE(f.routines.running(cleared));
        // Started after clear, which shows that the service stays usable. Its frame is freed when
        // the fixture goes at the end of the block, so the flags are declared outside it.
        f.routines.start(f.owner, waitsThenMarks(f, FreedFlag(pendingFreed), "pending", 1));
        EXPECT_FALSE(pendingFreed);
    }
    EXPECT_TRUE(pendingFreed);
}

TEST(RoutinesDeathTest, AnExceptionEscapingARoutineStopsWithTheOwnerNamed) {
    auto throwing = []() -> Routine {
        co_await nextFrame();
        // Reached on resuming, not in start, so the exception escapes during the one frame step
        // below.
        throw std::runtime_error("no particles");
    };
    EXPECT_DEATH(
        {
            RoutinesFixture f;
            f.routines.start(f.owner, throwing());
            f.frame();
        },
        "exception escaped a stepped routine of node \"owner\": no particles");
}
