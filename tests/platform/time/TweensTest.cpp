/*
 * Steps a hand-driven clock frame by frame and checks where tweened alphas and positions stand at
 * known times. The fixture ties the clock, the tweens and the scene into one frame step, and its
 * tests read results straight from the animated group and nodes. Time moves only through that
 * step, so the expected values follow from start time, duration and frame length. Handles are used
 * to ask whether a tween still runs or to kill it.
 */
#include "platform/time/Tweens.h"
#include "platform/scene/Scene.h"
#include "platform/time/FrameClock.h"
#include "platform/ui/FadeGroup.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace purrnal;

namespace {

struct TweensFixture {
    Scene scene{"test"};
    Node& bubble = scene.createRoot("bubble");
    FadeGroup& group = bubble.add<FadeGroup>();
    Node& heart = scene.createRoot("heart");
    FrameClock clock;
    Tweens tweens{clock};
    double delta = 1.0 / 60;

    // The order matters: tweens read the time the clock has just reached, and queued destroys are
    // carried out last, so a node destroyed before this call still exists while the tweens
    // advance.
    void frame() {
        clock.advance(delta, delta);
        tweens.advance();
        scene.flushDestroys();
    }
    // Repeated adding of 1/60 can end a hair below the wanted time. The 1e-9 margin stops that
    // from costing an extra frame.
    void runUntil(double seconds) {
        while (clock.time() < seconds - 1e-9)
            frame();
    }
};

} // namespace

TEST(Tweens, EndExactlyAtTheTargetInTheFrameTheirTimeIsUp) {
    struct Case {
        double delta;
        double duration;
        Ease ease;
        // The first frame whose summed time reaches the duration: 0.7 / 0.037 is 18.9, so 19, and
        // 1 / 0.037 is 27.03, so 28. A zero duration still takes one frame to land.
        int lastFrame;
    };
    const Case cases[] = {
        {1.0 / 60, 0.5, Ease::Linear, 30}, {1.0 / 60, 3, Ease::Linear, 180},   {0.037, 0.7, Ease::Linear, 19},
        {0.037, 1, Ease::InQuad, 28},      {1.0 / 60, 0.7, Ease::OutQuad, 42}, {0.1, 0.7, Ease::InOutQuad, 7},
        {1.0 / 60, 0, Ease::Linear, 1},
    };
    const Vec3 target{205.7f, 1920, 0};
    for (const Case& c : cases) {
        TweensFixture f;
        f.delta = c.delta;
        f.group.setAlpha(0.9f);
        f.heart.setLocalPosition({3, 519.1859f, 0});
        TweenHandle fade = f.tweens.fadeAlpha(f.group, 0.1f, c.duration, c.ease);
        TweenHandle move = f.tweens.moveLocal(f.heart, target, c.duration, c.ease);
        float previous = f.group.alpha();
        for (int i = 1; i < c.lastFrame; ++i) {
            f.frame();
            EXPECT_LT(f.group.alpha(), previous) << "frame " << i << " of delta " << c.delta;
            EXPECT_GT(f.group.alpha(), 0.1f);
            EXPECT_NE(f.heart.localPosition(), target);
            previous = f.group.alpha();
        }
        f.frame();
        // Compared exactly, not nearly: the last frame has to leave the target value itself, even
        // where the frame time overshoots the duration.
        EXPECT_EQ(f.group.alpha(), 0.1f) << "delta " << c.delta << " duration " << c.duration;
        EXPECT_EQ(f.heart.localPosition(), target);
        EXPECT_FALSE(f.tweens.running(fade));
        EXPECT_FALSE(f.tweens.running(move));
    }
}

TEST(Tweens, LinearProgressFollowsTheTimeSinceTheFrameTheyStartedIn) {
    TweensFixture f;
    f.runUntil(1);
    f.group.setAlpha(0);
    f.tweens.fadeAlpha(f.group, 1, 1);
    f.tweens.advance(); // later in the same frame: nothing has elapsed yet
    EXPECT_EQ(f.group.alpha(), 0);
    f.runUntil(1.25);
    EXPECT_NEAR(f.group.alpha(), 0.25f, 1e-5);
    f.runUntil(1.5);
    EXPECT_NEAR(f.group.alpha(), 0.5f, 1e-5);
}

TEST(Tweens, TwoFadesOnOneGroupRunSideBySideAndTheLaterStartedWins) {
    TweensFixture f;
    // The heart overlay: a fade in still running when the two fades out start.
    f.group.setAlpha(0);
    f.tweens.fadeAlpha(f.group, 1, 0.7);
    f.runUntil(0.5);
    // Both fades out start from this value, about 0.5 / 0.7 = 0.71, because the fade in is still
    // under way.
    float shownAlpha = f.group.alpha();
    TweenHandle quick = f.tweens.fadeAlpha(f.group, 0, 0.5);
    TweenHandle slow = f.tweens.fadeAlpha(f.group, 0, 1);
    f.runUntil(0.75);
    // At 0.75 s the quick fade is half done and the slow one a quarter done, so 0.75 of the start
    // value shows that the slow one had the last word.
    EXPECT_NEAR(f.group.alpha(), shownAlpha * 0.75f, 1e-5); // the 1 s fade writes last
    f.runUntil(1.0);
    EXPECT_FALSE(f.tweens.running(quick));
    EXPECT_TRUE(f.tweens.running(slow));
    EXPECT_NEAR(f.group.alpha(), shownAlpha * 0.5f, 1e-5);
    f.runUntil(1.5);
    EXPECT_EQ(f.group.alpha(), 0);
    EXPECT_FALSE(f.tweens.running(slow));
}

TEST(Tweens, StopWhereTheyAreWhenKilledOrWhenTheirNodeIsDestroyed) {
    TweensFixture f;
    f.tweens.moveLocal(f.heart, {0, 100, 0}, 1);
    TweenHandle fade = f.tweens.fadeAlpha(f.group, 0, 1);
    Node& other = f.scene.createRoot("other");
    TweenHandle kept = f.tweens.moveLocal(other, {10, 0, 0}, 1);
    f.runUntil(0.5);
    f.tweens.killAll(f.heart.ref());
    f.tweens.kill(fade);
    Vec3 heartAt = f.heart.localPosition();
    float alphaAt = f.group.alpha();
    f.runUntil(0.75);
    EXPECT_EQ(f.heart.localPosition(), heartAt);
    EXPECT_EQ(f.group.alpha(), alphaAt);
    EXPECT_TRUE(f.tweens.running(kept));

    f.scene.destroy(other);
    f.frame(); // the destroy takes effect at the end of this frame
    // The second frame is the one in which the tween finds its node gone. The clock is then still
    // short of 1 s, so the tween cannot have ended by running out.
    f.frame();
    EXPECT_FALSE(f.tweens.running(kept));
}
