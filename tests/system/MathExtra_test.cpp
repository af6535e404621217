#include "system/MathExtra.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/debug_log.h"

TEST(MathExtra, EqualBoundsReturnTheBound) {
    MathExtra::seed(1);
    EXPECT_EQ(MathExtra::getRandom(5, 5), 5u);
}

TEST(MathExtra, ReversedBoundsReturnMinAndSayWhy) {
    platform::DebugLogCapture log;
    EXPECT_EQ(MathExtra::getRandom(3, 2), 3u);
    EXPECT_TRUE(log.contains("min value 3 higher than max value 2")) << log.text();
}

TEST(MathExtra, DrawsCoverBothEndsEvenly) {
    MathExtra::seed(7);
    std::map<uint32_t, int> seen;
    const int n = 200000;
    for (int i = 0; i < n; ++i) seen[MathExtra::getRandom(1, 2)]++;
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[1] / double(n), 0.5, 0.01);

    int below = 0;
    for (int i = 0; i < n; ++i) below += MathExtra::getRandom(0, 100) < 30;
    EXPECT_NEAR(below / double(n), 30.0 / 101.0, 0.01);
}

TEST(MathExtra, SeedRepeatsTheRun) {
    MathExtra::seed(42);
    uint32_t a = MathExtra::getRandom(0, 1000000), b = MathExtra::getRandom(0, 1000000);
    MathExtra::seed(42);
    EXPECT_EQ(MathExtra::getRandom(0, 1000000), a);
    EXPECT_EQ(MathExtra::getRandom(0, 1000000), b);
}
