// A monster dodges a blow when the draw is not above its dodge points: the draw equal to
// them still dodges, the one above is a hit of exactly the blow less the armour.
#include <gtest/gtest.h>

#include "monster_fixture.h"

namespace {

using MonsterDodge = MonsterTest;

TEST_F(MonsterDodge, ADrawEqualToTheDodgeDodgesAndOneAboveHits) {
    struct Case {
        const char* field;
        uint32_t depth, dodge, health, armour;  // as the monster holds them at this depth
    };
    const Case cases[] = {
        {"m_zombie", 1, 0, 9, 0},    // 6 + 2 + 1.13
        {"m_goblin", 5, 12, 19, 3},  // 4 + 10 + 5.65; armour 3.77
        {"m_ghost", 6, 40, 19, 4},   // 1 + 12 + 6.78; armour 4.52
    };
    for (const Case& c : cases) {
        const MonsterTypes types(c.depth, 0);
        for (uint32_t draw : {c.dodge, c.dodge + 1}) {
            SCOPED_TRACE(std::string(c.field) + " draw " + std::to_string(draw));
            monsters->clear();
            auto m = place(*types.byField(c.field), 14, 10);
            ASSERT_EQ(m->dodge, c.dodge);
            ASSERT_EQ(m->health, c.health);
            ASSERT_EQ(m->armor, c.armour);
            seedWhere([&] { return MathExtra::getRandom(0, 100) == draw; });
            m->GoDamage(c.armour + 5);
            EXPECT_EQ(m->health, draw <= c.dodge ? c.health : c.health - 5);
            EXPECT_FALSE(m->sleelping);  // any blow wakes, dodged or not
        }
    }
}

}  // namespace
