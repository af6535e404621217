/*
 * Checks the weighted chooser with draws given by hand: pick() takes the first entry whose running
 * sum reaches the draw, and getRandom() makes that draw itself and keeps it in calculated_chance.
 */
#include "objects/items/ItemRandomer.h"

#include <gtest/gtest.h>

#include <map>

TEST(ItemRandomer, RunningSumsDecideEveryDraw) {
    ItemRandomer<int> r;
    r.addType(1, 10);
    r.addType(2, 10);
    EXPECT_EQ(r.total_chance, 20u);
    for (uint32_t draw = 0; draw <= 20; ++draw) {
        EXPECT_EQ(r.pick(draw), draw <= 10 ? 1 : 2) << "draw " << draw;
    }
}

TEST(ItemRandomer, OutcomeCountsFollowTheWeights) {
    ItemRandomer<char> r;
    r.addType('a', 84);
    r.addType('b', 10);
    r.addType('c', 20);
    std::map<char, int> outcomes;
    // The sums are 84, 94 and 114; as 0 counts as a draw, 'a' gets 0 to 84, which is 85 outcomes.
    for (uint32_t draw = 0; draw <= r.total_chance; ++draw) outcomes[r.pick(draw)]++;
    EXPECT_EQ(outcomes['a'], 85);
    EXPECT_EQ(outcomes['b'], 10);
    EXPECT_EQ(outcomes['c'], 20);
}

TEST(ItemRandomer, DrawIsRecorded) {
    MathExtra::seed(3);
    ItemRandomer<int> r;
    r.addType(7, 5);
    r.addType(8, 5);
    const int got = r.getRandom();
    EXPECT_EQ(got, r.pick(r.calculated_chance));
    EXPECT_LE(r.calculated_chance, 10u);
}
