#include "platform/render/KeyTilt.h"
#include "platform/render/Letterbox.h"

#include <gtest/gtest.h>

namespace purrnal {
namespace {

TEST(Letterbox, FitsThePhoneScreenWithBarsOnTheLongSides) {
    struct Case {
        Vec2 output, logical;
        float scale;
        Vec2 origin, size;
    } cases[] = {
        {{540, 960}, {1080, 1920}, 0.5f, {0, 0}, {540, 960}},    // the default window: exact fit
        {{1080, 1920}, {1080, 1920}, 1, {0, 0}, {1080, 1920}},   // HiDPI output of that window
        {{1000, 960}, {1080, 1920}, 0.5f, {230, 0}, {540, 960}}, // too wide: bars left and right
        {{540, 1200}, {1080, 1920}, 0.5f, {0, 120}, {540, 960}}, // too tall: bars above and below
        {{585, 1266}, {1170, 2532}, 0.5f, {0, 0}, {585, 1266}},  // a taller phone
    };
    for (const Case& c : cases) {
        Letterbox box = fitLetterbox(c.output, c.logical);
        EXPECT_FLOAT_EQ(box.scale, c.scale);
        EXPECT_EQ(box.origin, c.origin);
        EXPECT_EQ(box.size, c.size);
    }
    Letterbox wide = fitLetterbox({1000, 960}, {1080, 1920});
    EXPECT_EQ(wide.toLogical({230 + 270, 480}, {1080, 1920}), (Vec2{540, 960}));
    EXPECT_EQ(wide.toLogical({10, 480}, {1080, 1920}), (Vec2{0, 960})); // on a bar: the nearest edge
}

TEST(KeyTilt, KeysPointTheTiltAndRestIsHeldUpright) {
    EXPECT_EQ(tiltTarget({}), (Vec2{0, -1}));
    EXPECT_EQ(tiltTarget({.left = true}), (Vec2{-1, -1}));
    EXPECT_EQ(tiltTarget({.right = true}), (Vec2{1, -1}));
    EXPECT_EQ(tiltTarget({.up = true}), (Vec2{0, 1}));
    EXPECT_EQ(tiltTarget({.left = true, .right = true, .down = true}), (Vec2{0, -1}));
}

TEST(KeyTilt, EasesMostOfTheWayInAThirdOfASecondWhateverTheFrameRate) {
    Vec2 rest{0, -1}, target{1, -1};
    auto run = [&](int frames, float total) {
        Vec2 t = rest;
        for (int i = 0; i < frames; ++i)
            t = easeTilt(t, target, total / static_cast<float>(frames));
        return t;
    };
    EXPECT_NEAR(run(18, 0.3f).x, 0.95f, 0.01f); // 60 frames a second
    EXPECT_NEAR(run(9, 0.3f).x, 0.95f, 0.01f);  // 30 frames a second
    EXPECT_LT(run(6, 0.1f).x, 0.7f);            // not there at once
    EXPECT_NEAR(run(60, 1.f).x, 1.f, 0.001f);
    // Released, it goes back to rest the same way.
    Vec2 back = target;
    for (int i = 0; i < 18; ++i)
        back = easeTilt(back, rest, 1.f / 60);
    EXPECT_NEAR(back.x, 0.05f, 0.01f);
    EXPECT_EQ(easeTilt(target, rest, 0), target);
}

} // namespace
} // namespace purrnal
