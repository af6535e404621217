// The item draws on their bounds: the curse of a new legendary item, and the drain of a
// weapon's lifesteal by its two draws and its level.
#include <functional>
#include <string>

#include "item_test_helpers.h"

using item_test::ItemsTest;
using S = ItemStat;

namespace {

// Seeds the random source so that its next draws are those `draws` wants.
void seedWhere(const std::function<bool()>& draws) {
    for (uint64_t s = 0; s < 2000000; ++s) {
        MathExtra::seed(s);
        if (draws()) {
            MathExtra::seed(s);
            return;
        }
    }
    FAIL() << "no seed gives the wanted draws";
}

uint32_t drain(const ItemBase& item) {
    for (const auto& s : item.STATS)
        if (s.stat_name == S::name_stat_lifesteal) return s.stat_value;
    return 0;
}

TEST_F(ItemsTest, ALegendaryWeaponIsCursedOnDrawsBelowThirty) {
    for (uint32_t draw : {0u, 29u, 30u, 100u}) {
        SCOPED_TRACE("draw " + std::to_string(draw));
        // Kind among weapon 20, armour 20, jewel 10: a draw up to 20 is a weapon.
        seedWhere([&] { return MathExtra::getRandom(0, 50) <= 20 && MathExtra::getRandom(0, 100) == draw; });
        ItemBase item(9);
        item.generate(true);
        ASSERT_EQ(item.type, ItemBase::type_weapon);
        EXPECT_FALSE(item.identified);
        EXPECT_EQ(item.curced, draw < 30);
    }
}

TEST_F(ItemsTest, LifestealOnItsDrawsAndLevels) {
    struct Case {
        uint32_t lvl, first, second;  // second: the draw after a first one below 5
        uint32_t drain;
    };
    const Case cases[] = {
        {19, 4, 49, 2}, {19, 4, 50, 1}, {19, 5, 0, 0}, {19, 0, 0, 2},
        {18, 4, 0, 1},  // no second drain at 18 or below
        {11, 4, 0, 1},  {10, 0, 0, 0},  // none at 10 or below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.lvl) + " draws " + std::to_string(c.first) + ", " +
                     std::to_string(c.second));
        // Power, then the uncommon template (weights summing to 240), then the lifesteal draws.
        seedWhere([&] {
            MathExtra::getRandom(c.lvl / 2, c.lvl);
            MathExtra::getRandom(0, 240);
            if (MathExtra::getRandom(0, 100) != c.first) return false;
            return c.first >= 5 || MathExtra::getRandom(0, 100) == c.second;
        });
        ItemBase item(c.lvl);
        item.type = ItemBase::type_weapon;
        item.rare = ItemBase::rare_uncommon;
        item.makeWeapon();
        EXPECT_EQ(drain(item), c.drain);
    }
}

}  // namespace
