// The chances of the item tables over large samples with a fixed seed.
//
// Each case draws n times and compares every outcome's share with its chance c / C
// (c counts the chooser's extra outcome for the first row). The allowance is four
// standard deviations of a share, 4 * sqrt(p (1 - p) / n). The sample sizes are chosen so
// that any weight one too high or one too low, or a chooser that forgets the first
// row's extra outcome, moves at least one share by eight standard deviations or more:
// such a fault then lands at least four deviations outside the allowance, while a
// correct table stays inside it. Example, the kind draw, the tightest case: with 85 in
// 170 for nothing, a weight of 85 instead of 84 makes it 86 in 171, a shift of
// 0.00292; at n = 2,000,000 one deviation of that share is 0.00035, so the shift is
// 8.3 deviations against an allowance of 4 (0.0014). The other sizes below follow the
// same bound (smallest n for eight deviations: rarity 1.96 M, uncommon weapons 339 k,
// potions 221 k, common weapons 189 k, legendary kinds 121 k, legendary weapons
// 116 k, food 75 k, uncommon armour 74 k, legendary armour 64 k, common rings 54 k,
// uncommon and legendary rings 48 k, common armour 36 k).
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "item_test_helpers.h"

using item_test::ItemsTest;
using namespace item_tables;

namespace {

struct ChanceCase {
    std::string what;
    std::function<size_t()> draw;   // index of the outcome
    std::vector<uint32_t> chances;  // outcomes of each, in table order
    uint32_t n;
};

size_t kindIndex(uint32_t kind) {
    // Order of the kind table: nothing, potion, gold, food, weapon, armour, ring.
    switch (kind) {
        case ItemBase::type_none: return 0;
        case ItemBase::type_potion: return 1;
        case ItemBase::type_gold: return 2;
        case ItemBase::type_food: return 3;
        case ItemBase::type_weapon: return 4;
        case ItemBase::type_armor: return 5;
        case ItemBase::type_jewel: return 6;
    }
    return 7;
}

std::function<size_t()> rowOf(Table table) {
    return [table] { return static_cast<size_t>(&choose(table) - table.rows); };
}

void checkChances(const ChanceCase& c) {
    SCOPED_TRACE(c.what);
    double total = 0;
    for (uint32_t x : c.chances) total += x;
    std::vector<uint32_t> counts(c.chances.size(), 0);
    for (uint32_t i = 0; i < c.n; ++i) {
        const size_t k = c.draw();
        ASSERT_LT(k, counts.size());
        ++counts[k];
    }
    for (size_t k = 0; k < counts.size(); ++k) {
        const double p = c.chances[k] / total;
        const double share = static_cast<double>(counts[k]) / c.n;
        const double allowance = 4 * std::sqrt(p * (1 - p) / c.n);
        EXPECT_NEAR(share, p, allowance) << "outcome " << k << ": " << counts[k] << " of " << c.n;
    }
}

TEST_F(ItemsTest, KindAndRarityDrawsHoldTheirChances) {
    const ChanceCase cases[] = {
        {"kind", [] { return kindIndex(ItemBase::drawKind(false)); }, {85, 10, 20, 5, 20, 20, 10},
         2000000},
        {"legendary kind", [] { return kindIndex(ItemBase::drawKind(true)) - 4; }, {21, 20, 10}, 200000},
        {"rarity", [] { return static_cast<size_t>(ItemBase::drawRarity()); }, {81, 30, 8}, 2000000},
    };
    for (const auto& c : cases) checkChances(c);
}

TEST_F(ItemsTest, TemplateTablesHoldTheirChances) {
    const ChanceCase cases[] = {
        {"common weapons", rowOf(weapons(ItemBase::rare_common)), {11, 10, 10, 10, 20, 20, 20, 10, 10},
         250000},
        {"uncommon weapons", rowOf(weapons(ItemBase::rare_uncommon)),
         {11, 10, 10, 10, 10, 10, 10, 10, 20, 20, 20, 20, 20, 20, 20, 20}, 400000},
        {"legendary weapons", rowOf(weapons(ItemBase::rare_legendary)),
         {11, 10, 10, 10, 10, 5, 10, 10, 10, 10, 5, 10, 10, 10, 10, 10}, 150000},
        {"common armour", rowOf(armors(ItemBase::rare_common)), {11, 10, 5, 5}, 50000},
        {"uncommon armour", rowOf(armors(ItemBase::rare_uncommon)), {11, 10, 10, 10, 10, 10, 10, 10, 10},
         100000},
        {"legendary armour", rowOf(armors(ItemBase::rare_legendary)),
         {11, 10, 10, 10, 5, 5, 5, 5, 5, 5, 5}, 100000},
        {"common rings", rowOf(jewels(ItemBase::rare_common)), {11, 10, 10, 10, 10, 10}, 80000},
        {"uncommon rings", rowOf(jewels(ItemBase::rare_uncommon)), {11, 10, 10, 10, 10}, 80000},
        {"legendary rings", rowOf(jewels(ItemBase::rare_legendary)), {11, 10, 10, 10, 10}, 80000},
        {"potions and scrolls", rowOf(potions()), {26, 25, 7, 7, 15, 7, 7}, 300000},
        {"food", rowOf(foods()), {16, 15, 15}, 100000},
    };
    for (const auto& c : cases) checkChances(c);
}

// 30 chances in 101 that an uncommon or legendary weapon, armour or ring is cursed. A bound
// of 29 or 31 in 101 moves the share by 0.0099, ten deviations at this n.
TEST_F(ItemsTest, ThirtyInAHundredAndOneNewLegendaryItemsAreCursed) {
    const uint32_t n = 200000;
    uint32_t cursed = 0;
    for (uint32_t i = 0; i < n; ++i) {
        ItemBase item(12);
        item.generate(true);
        cursed += item.curced ? 1 : 0;
    }
    const double p = 30.0 / 101;
    EXPECT_NEAR(static_cast<double>(cursed) / n, p, 4 * std::sqrt(p * (1 - p) / n));
}

}  // namespace
