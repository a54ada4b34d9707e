/*
 * Checks the ranges of Random's draws and that a seed fixes their sequence.
 */
#include <gtest/gtest.h>

#include <set>

#include "Engine/Core/Random.h"

using engine::Random;

TEST(CoreRandom, IntRangeExcludesTheTopAndFloatRangeIncludesBothEnds) {
    Random r(42);
    std::set<int> seen;
    for (int i = 0; i < 10000; ++i) {
        int n = r.Range(0, 4);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 4);
        seen.insert(n);
        float f = r.Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(r.Range(5, 5), 5);
    // An empty or reversed range gives back its first bound instead of failing.
    EXPECT_EQ(r.Range(5, 3), 5);
    EXPECT_EQ(r.Range(-3, -2), -3);
}

TEST(CoreRandom, SameSeedSameDraws) {
    Random a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        std::uint32_t x = a.NextU32();
        EXPECT_EQ(x, b.NextU32());
        // The draw from c happens on each pass, even once differs is true, which keeps the three
        // generators in step.
        differs |= x != c.NextU32();
    }
    EXPECT_TRUE(differs);
}
