/*
 * Pins down seeded integer and float draws: the sequence a seed gives, the limits and spread of
 * the ranges, and the result when a range is empty. Draws advance a shared state, so the frozen
 * values hold only in the order written, and fixed seeds make the statistical checks repeat
 * exactly.
 */
#include "platform/time/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

using namespace purrnal;

TEST(Random, OneSeedGivesOneSequenceEverywhere) {
    // Frozen values: a change of engine or mapping would silently change every replayed run.
    Random random(2024);
    std::vector<int> ints;
    for (int i = 0; i < 8; ++i)
        ints.push_back(random.range(0, 8));
    EXPECT_EQ(ints, (std::vector<int>{6, 1, 5, 2, 4, 5, 0, 5}));
    EXPECT_EQ(random.rangeFloat(0, 5), 1.16732609f);

    Random a(7), b(7), c(8);
    int differences = 0;
    for (int i = 0; i < 100; ++i) {
        int drawn = a.range(0, 1000);
        EXPECT_EQ(drawn, b.range(0, 1000));
        differences += drawn != c.range(0, 1000);
    }
    // Two seeds agree by chance about once in 1000 draws here, so nearly all 100 should differ.
    EXPECT_GT(differences, 90);
}

TEST(Random, IntegersCoverTheRangeWithItsUpperEndExcluded) {
    struct Case {
        int min;
        int maxExclusive;
    };
    const Case cases[] = {
        {0, 8}, {0, 34}, {0, 26}, {-3, 2}, {5, 6}, {INT_MIN, INT_MIN + 3}, {INT_MAX - 2, INT_MAX}};
    Random random(1);
    for (const Case& c : cases) {
        // One counter per value, with min at index 0: {-3, 2} gives 5 slots and a draw of -3
        // counts in slot 0. Widening before the subtraction keeps it from overflowing int.
        std::vector<int> seen(static_cast<size_t>(static_cast<long long>(c.maxExclusive) - c.min), 0);
        for (int i = 0; i < 2000; ++i) {
            int drawn = random.range(c.min, c.maxExclusive);
            ASSERT_GE(drawn, c.min);
            ASSERT_LT(drawn, c.maxExclusive);
            ++seen[static_cast<size_t>(static_cast<long long>(drawn) - c.min)];
        }
        for (size_t v = 0; v < seen.size(); ++v)
            EXPECT_GT(seen[v], 0) << "value " << c.min + static_cast<long long>(v) << " never drawn";
    }
    // The widest range must not overflow.
    for (int i = 0; i < 100; ++i)
        random.range(INT_MIN, INT_MAX);
    // With nothing to draw from, equal or reversed limits give back the first argument.
    EXPECT_EQ(random.range(4, 4), 4);
    EXPECT_EQ(random.range(4, -1), 4);
}

TEST(Random, RealsSpreadOverTheirRangeAndNeverLeaveIt) {
    struct Case {
        float min;
        float max;
    };
    const Case cases[] = {{0, 5}, {0, 410.9115f}, {0.1f, 0.3f}, {-1, 1}};
    Random random(3);
    for (const Case& c : cases) {
        float lowest = c.max, highest = c.min;
        double sum = 0;
        const int draws = 20000;
        for (int i = 0; i < draws; ++i) {
            float drawn = random.rangeFloat(c.min, c.max);
            ASSERT_GE(drawn, c.min);
            ASSERT_LE(drawn, c.max);
            lowest = std::min(lowest, drawn);
            highest = std::max(highest, drawn);
            sum += drawn;
        }
        float width = c.max - c.min;
        // For {0, 5} some draw must fall below 0.005 and another above 4.995, with the mean within
        // 0.05 of 2.5. About 20 of the 20000 draws land in each outer thousandth.
        EXPECT_LT(lowest, c.min + width * 0.001f);
        EXPECT_GT(highest, c.max - width * 0.001f);
        EXPECT_NEAR(sum / draws, (c.min + c.max) / 2.0, width * 0.01);
    }
    EXPECT_EQ(random.rangeFloat(2, 2), 2);
}
