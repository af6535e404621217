/*
 * Monster records are built for a depth and a difficulty, and both their raw fractional values and
 * the whole numbers a monster takes from them are checked. Most tests go through the table of
 * kinds, which pairs a field name with a pointer to the record's member, so a new kind is covered
 * without further work. The monster built from a record cuts fractions off and fills in what the
 * record leaves out. Names are read from the global language setting at the moment the records are
 * built.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "lang.h"
#include "objects/creatures/MonsterBase.h"
#include "objects/creatures/MonsterTypes.h"

namespace {

struct Worked {
    const char* field;
    uint32_t depth;
    uint32_t hp[2], armor[2], dmg[2];  // normal, hard
};

// Fractions are cut, not rounded. The depth 5 goblin has 4 + 10 + 5.65 = 19.65 health and holds
// 19. On hard 6.35 more makes exactly 26.
TEST(MonsterTypes, WorkedValuesAsMonstersHoldThem) {
    const Worked table[] = {
        {"m_rat", 1, {4, 10}, {0, 0}, {4, 4}},
        {"m_zombie", 1, {9, 15}, {0, 0}, {4, 4}},
        {"m_goblin", 5, {19, 26}, {3, 3}, {8, 9}},
        {"m_butcher", 5, {100, 67}, {4, 4}, {9, 10}},
        {"m_samoel", 25, {228, 196}, {21, 21}, {36, 38}},
    };
    for (const Worked& w : table) {
        for (uint32_t difficulty = 0; difficulty < 2; ++difficulty) {
            SCOPED_TRACE(std::string(w.field) + " depth " + std::to_string(w.depth) +
                         " difficulty " + std::to_string(difficulty));
            const MonsterTypes types(w.depth, difficulty);
            const MonsterType* record = types.byField(w.field);
            ASSERT_NE(record, nullptr);
            MonsterBase monster(*record);
            EXPECT_EQ(monster.health, w.hp[difficulty]);
            EXPECT_EQ(monster.health_max, w.hp[difficulty]);
            EXPECT_EQ(monster.armor, w.armor[difficulty]);
            EXPECT_EQ(monster.damage, w.dmg[difficulty]);
            EXPECT_EQ(monster.lvl, w.depth);
        }
    }
}

TEST(MonsterTypes, HardAddsHealthButNotArmourAndBossesGetLess) {
    const std::set<std::string> bosses = {"m_leoric", "m_butcher", "m_gloom", "m_soil",
                                          "m_void", "m_bodhi", "m_hellhound_great", "m_lilith",
                                          "m_samoel", "m_elder_beholder", "m_rat_king",
                                          "m_slime_lord"};
    for (uint32_t d = 1; d <= 25; ++d) {
        const MonsterTypes normal(d, 0), hard(d, 1);
        for (const auto& kind : MonsterTypes::kinds()) {
            SCOPED_TRACE(std::string(kind.field) + " depth " + std::to_string(d));
            const MonsterType& n = normal.*kind.record;
            const MonsterType& h = hard.*kind.record;
            // At depth 5 an ordinary kind gains 6 + 0.35 = 6.35 health on hard, while a boss
            // changes by 6.35 - 40 = -33.65 and so ends with less than on normal.
            const double extra = 6 + d * 0.07 - (bosses.count(kind.field) ? 40 : 0);
            EXPECT_NEAR(h.hp - n.hp, extra, 1e-9);
            EXPECT_NEAR(h.dmg - n.dmg, d * 0.07, 1e-9);
            // Armour gets no addition on hard, so it can be compared exactly. Health and damage
            // are sums of fractions and need the small tolerance.
            EXPECT_EQ(h.armor, n.armor);
            EXPECT_EQ(h.LVL, d);
        }
    }
}

// Health grows by 1.13 a level plus 0.07 on hard, together 1.2, which is whole at each fifth
// level: 6 at depth 5.
TEST(MonsterTypes, HardValuesAtEveryFifthDepthAreWhole) {
    for (uint32_t d = 5; d <= 25; d += 5) {
        const MonsterTypes hard(d, 1);
        for (const auto& kind : MonsterTypes::kinds()) {
            SCOPED_TRACE(std::string(kind.field) + " depth " + std::to_string(d));
            const MonsterType& t = hard.*kind.record;
            // The comparison is exact on purpose. A sum that came out a hair under 26 would be cut
            // to 25 when a monster takes it, losing a whole point.
            EXPECT_EQ(t.hp, std::floor(t.hp));
            EXPECT_EQ(t.dmg, std::floor(t.dmg));
            EXPECT_EQ(MonsterBase(t).health, uint32_t(std::lround(t.hp)));
        }
    }
}

TEST(MonsterTypes, AbsentOptionalFieldsTakeTheirDefaults) {
    const MonsterTypes types(8, 0);
    // The archer's record names no missile: it shoots arrows.
    EXPECT_FALSE(types.m_skeleton_arch.missle_type.has_value());
    EXPECT_EQ(types.m_skeleton_arch.range, 3u);
    EXPECT_EQ(MonsterBase(types.m_skeleton_arch).missle_type, 1u);
    // No drop count: one draw.
    EXPECT_FALSE(types.m_rat.drop_items.has_value());
    EXPECT_EQ(MonsterBase(types.m_rat).drop_items, 1u);
    EXPECT_EQ(MonsterBase(types.m_samoel).drop_items, 4u);
    // Only the plant says whether it moves.
    for (const auto& kind : MonsterTypes::kinds()) {
        const MonsterType& t = types.*kind.record;
        // Comparing addresses picks out the plant's own record within this set. It is the one kind
        // with the field filled in, and the next line shows that the value there is false.
        EXPECT_EQ(t.can_move.has_value(), &t == &types.m_plant_blue) << kind.field;
        EXPECT_EQ(MonsterBase(t).can_move, &t != &types.m_plant_blue) << kind.field;
    }
}

TEST(MonsterTypes, NamesComeFromTheLanguageInForce) {
    const MonsterTypes english(1, 0);
    EXPECT_EQ(english.m_goblin.MonsterName, "Kobold");
    EXPECT_EQ(english.m_samoel.MonsterName, "Samael");
    EXPECT_EQ(english.m_slime_lord.MonsterName, "Slime Lord");
    lang::SetLang(lang::_LANG_RUSSIAN);
    const MonsterTypes russian(1, 0);
    // The setting is global, so English is put back as soon as the Russian records exist. They
    // must keep their Russian names after the switch.
    lang::SetLang(lang::_LANG_ENGLISH);
    for (size_t i = 0; i < MonsterTypes::kind_count; ++i) {
        const auto& kind = MonsterTypes::kinds()[i];
        // The kinds and the language's list of names are matched by position, so the two must stay
        // in the same order.
        EXPECT_EQ((russian.*kind.record).MonsterName, lang::russian().monster_names[i]) << kind.field;
    }
    // A record keeps the name it was built with.
    EXPECT_EQ(english.m_rat.MonsterName, "Rat");
}

}  // namespace
