/*
 * Pins down the random draws: both bounds are inclusive, equal or reversed bounds give the
 * minimum, and a seed fixes the whole sequence that follows. The generator's state is shared by
 * all callers, so a test that depends on particular draws seeds first. Some tests measure the
 * spread over many draws with a tolerance, while the last compares exact numbers. A change that
 * keeps the spread but alters the sequence therefore still fails.
 */
#include "system/MathExtra.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "platform/debug_log.h"

TEST(MathExtra, EqualBoundsReturnTheBound) {
    MathExtra::seed(1);
    EXPECT_EQ(MathExtra::getRandom(5, 5), 5u);
}

TEST(MathExtra, ReversedBoundsReturnMinAndSayWhy) {
    // The capture has to exist before the call, or the message would be missed.
    platform::DebugLogCapture log;
    EXPECT_EQ(MathExtra::getRandom(3, 2), 3u);
    EXPECT_TRUE(log.contains("min value 3 higher than max value 2")) << log.text();
}

TEST(MathExtra, DrawsCoverBothEndsEvenly) {
    MathExtra::seed(7);
    std::map<uint32_t, int> seen;
    const int n = 200000;
    for (int i = 0; i < n; ++i) seen[MathExtra::getRandom(1, 2)]++;
    // The map gains an entry for every distinct value, so a draw outside 1..2 would raise the size
    // above two.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[1] / double(n), 0.5, 0.01);

    int below = 0;
    for (int i = 0; i < n; ++i) below += MathExtra::getRandom(0, 100) < 30;
    // The range 0..100 holds 101 values, and 30 of them (0 to 29) are below 30, so the expected
    // share is 30/101, about 0.297.
    EXPECT_NEAR(below / double(n), 30.0 / 101.0, 0.01);
}

TEST(MathExtra, SeedRepeatsTheRun) {
    MathExtra::seed(42);
    // The two draws are made in order, a before b, and the second run must repeat them in that
    // order.
    uint32_t a = MathExtra::getRandom(0, 1000000), b = MathExtra::getRandom(0, 1000000);
    MathExtra::seed(42);
    EXPECT_EQ(MathExtra::getRandom(0, 1000000), a);
    EXPECT_EQ(MathExtra::getRandom(0, 1000000), b);
}

TEST(MathExtra, FullRangeDrawsOverTheWholeRange) {
    MathExtra::seed(3);
    const int n = 40000;
    int quarters[4] = {};
    uint32_t lowest = UINT32_MAX, highest = 0;
    for (int i = 0; i < n; ++i) {
        const uint32_t v = MathExtra::getRandom(0, 4294967295u);
        // The shift keeps the top two bits, which gives an index from 0 to 3 and splits the 32-bit
        // range into four equal quarters.
        quarters[v >> 30]++;
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    for (int q : quarters) EXPECT_NEAR(q / double(n), 0.25, 0.02);
    // With 40000 draws over 2^32 values the average gap is about 107000, so a draw within 2^20
    // (1048576) of either end is to be expected. The fixed seed makes the outcome repeatable.
    EXPECT_LT(lowest, 1u << 20);
    EXPECT_GT(highest, 4294967295u - (1u << 20));
}

// Draws recorded from the game before the full range was mended: every narrower range,
// wide ones included, must keep drawing exactly these numbers from these seeds.
TEST(MathExtra, SeedsDrawAsTheyAlwaysHave) {
    struct Case {
        uint64_t seed;
        uint32_t min, max;
        uint32_t draws[4];
    };
    // The rows for one seed check each other. The ranges 0..4294967294 and 1..4294967295 are
    // equally wide, so their draws differ by exactly 1: seed 1 gives 574995807 and 574995808. The
    // half range starting at 2147483648 gives 2434981551, an offset of 287497903, which is half of
    // 574995807 rounded down.
    const Case cases[] = {
        {1, 0, 1, {0, 0, 0, 0}},
        {1, 0, 100, {13, 13, 45, 2}},
        {1, 3, 17, {5, 5, 9, 3}},
        {1, 0, 4294967294u, {574995807, 585863760, 1937953255, 90298373}},
        {1, 1, 4294967295u, {574995808, 585863761, 1937953256, 90298374}},
        {1, 2147483648u, 4294967295u, {2434981551u, 2440415528u, 3116460275u, 2192632834u}},
        {7, 0, 1, {1, 1, 0, 1}},
        {7, 0, 100, {76, 95, 11, 90}},
        {7, 3, 17, {14, 17, 4, 16}},
        {7, 0, 4294967294u, {3240060209u, 4077217619u, 504290497, 3830737923u}},
        {7, 1, 4294967295u, {3240060210u, 4077217620u, 504290498, 3830737924u}},
        {7, 2147483648u, 4294967295u, {3767513752u, 4186092458u, 2399628896u, 4062852610u}},
        {42, 0, 1, {1, 1, 1, 0}},
        {42, 0, 100, {76, 64, 75, 13}},
        {42, 3, 17, {14, 12, 14, 5}},
        {42, 0, 4294967294u, {3243368316u, 2744618937u, 3230439038u, 585286719}},
        {42, 1, 4294967295u, {3243368317u, 2744618938u, 3230439039u, 585286720}},
        {42, 2147483648u, 4294967295u, {3769167806u, 3519793116u, 3762703167u, 2440127007u}},
        {20261223, 0, 1, {0, 0, 1, 1}},
        {20261223, 0, 100, {39, 24, 76, 95}},
        {20261223, 3, 17, {8, 6, 14, 17}},
        {20261223, 0, 4294967294u, {1691839278, 1041033688, 3255120642u, 4059087201u}},
        {20261223, 1, 4294967295u, {1691839279, 1041033689, 3255120643u, 4059087202u}},
        {20261223, 2147483648u, 4294967295u, {2993403287u, 2668000492u, 3775043969u, 4177027249u}},
    };
    for (const Case& c : cases) {
        // Seeding again for every row keeps rows independent, so one can be added or moved without
        // changing the others.
        MathExtra::seed(c.seed);
        for (uint32_t want : c.draws) {
            EXPECT_EQ(MathExtra::getRandom(c.min, c.max), want) << "seed " << c.seed << " range " << c.min << ".." << c.max;
        }
    }
}
