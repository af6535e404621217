/*
 * Monsters are killed under chosen random draws, then the floor items they leave are compared. Two
 * separate ways of dropping are covered: a boss's own legendary item, which appears within the
 * killing blow itself, and the random item draws of a dead monster, which wait until the monster
 * list is updated. The tests share the fixture's item and monster lists and the one global random
 * source. Each round therefore empties the lists and seeds the source just before the call under
 * test.
 */
#include <gtest/gtest.h>

#include "monster_fixture.h"
#include "objects/items/ItemBase.h"
#include "objects/items/ItemStat.h"

namespace {

using Drops = MonsterTest;
using S = ItemStat;

// Kills a monster with one blow that it does not dodge; `then` adds the draws after the blow.
void killWithDraws(MonsterBase& m, const std::function<bool()>& then) {
    const uint32_t dodge = m.dodge;
    // The order inside the condition mirrors the order of the draws in the blow: first the dodge
    // draw from 0 to 100, then whatever `then` takes. If the first part fails, `then` draws
    // nothing and the next seed is tried.
    MonsterTest::seedWhere([&] { return MathExtra::getRandom(0, 100) > dodge && then(); });
    // Armour is taken off the blow first, so it is added back here. The depth 5 butcher with
    // health 100 and armour 4 gets a blow of 105, of which 101 counts, one more than it has.
    m.GoDamage(m.health + m.armor + 1);
    ASSERT_FALSE(m.alive);
}

TEST_F(Drops, BossesDropTheirLegendaryItemOnSixDrawsOfEleven) {
    struct Case {
        const char* field;
        uint32_t depth;
        const char* name;
        uint32_t type, type_class, frame;
        std::vector<ItemStat> stats;
        uint32_t price;
    };
    const uint32_t weapon = ItemBase::type_weapon, armour = ItemBase::type_armor;
    const Case cases[] = {
        {"m_butcher", 5, "Butcher's hook", weapon, Player::class_rogue, 70,
         {S(S::name_stat_attack, 1, 10), S(S::name_stat_attack_bonus, 1), S(S::name_stat_crit_chance, 5)}, 22},
        {"m_leoric", 10, "Royal Sword", weapon, Player::class_rogue, 5,
         {S(S::name_stat_attack, 1, 14), S(S::name_stat_attack_bonus, 4), S(S::name_stat_crit_chance, 8)}, 42},
        {"m_lilith", 23, "Demon crossbow", weapon, Player::class_huntress, 37,
         {S(S::name_stat_attack, 2, 12), S(S::name_stat_attack_bonus, 7), S(S::name_stat_range, 4),
          S(S::name_stat_dodge, 10)}, 104},
        {"m_bodhi", 20, "Bodhi Armor", armour, Player::class_huntress, 71,
         {S(S::name_stat_armor, 21), S(S::name_stat_crit_chance, 13), S(S::name_stat_dodge, 13)}, 65},
        {"m_gloom", 7, "Ancient Cassock", armour, Player::class_cleric, 55,
         {S(S::name_stat_armor, 8), S(S::name_stat_dodge, 8), S(S::name_stat_intel, 7)}, 18},
        {"m_void", 18, "Adept Ring", ItemBase::type_jewel, ItemBase::class_any, 60,
         {S(S::name_stat_intel, 19), S(S::name_stat_crit_chance, 5), S(S::name_stat_dodge, 10)}, 64},
        {"m_hellhound_great", 24, "Spacy Mail", armour, Player::class_rogue, 66,
         {S(S::name_stat_armor, 24), S(S::name_stat_crit_chance, 10), S(S::name_stat_strength, 24)}, 81},
        // Far above its depth the cut would take the price below nothing: it stays at 1.
        {"m_bodhi", 1, "Bodhi Armor", armour, Player::class_huntress, 71,
         {S(S::name_stat_armor, 2), S(S::name_stat_crit_chance, 3), S(S::name_stat_dodge, 3)}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " depth " + std::to_string(c.depth));
        items->clear();
        const MonsterTypes types(c.depth, 0);
        auto boss = place(*types.byField(c.field), 12, 13);
        killWithDraws(*boss, [] { return MathExtra::getRandom(0, 10) == 5; });  // the lowest draw that drops
        // Only the killing blow has run and no list update, so the random item draws cannot add to
        // this count. The assertion also guards the access to element 0 below.
        ASSERT_EQ(items->ItemsList.size(), 1u);
        const ItemBase& item = *items->ItemsList[0];
        EXPECT_EQ(item.item_name, c.name);
        EXPECT_EQ(item.rare, ItemBase::rare_legendary);
        EXPECT_EQ(item.type, c.type);
        EXPECT_EQ(item.type_class, c.type_class);
        EXPECT_EQ(item.frame, c.frame);
        EXPECT_EQ(item.lvl, c.depth);
        EXPECT_EQ(item.STATS, c.stats);
        EXPECT_EQ(item.price, c.price);
        EXPECT_FALSE(item.discription.empty());
        EXPECT_EQ(std::make_pair(item.X, item.Y), std::make_pair(12u, 13u));

        items->clear();
        auto unlucky = place(*types.byField(c.field), 12, 13);
        killWithDraws(*unlucky, [] { return MathExtra::getRandom(0, 10) == 4; });  // the highest that does not
        EXPECT_TRUE(items->ItemsList.empty());
    }
}

// The blow far exceeds any health here, but with dodge at 0 a draw of exactly 0 still dodges it.
// Such a seed leaves the boss alive and proves nothing, which is why the check is made only for a
// dead boss.
TEST_F(Drops, ElderBeholderAndSlimeLordDropNothingOfTheirOwn) {
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        for (auto [field, depth] : {std::pair{"m_elder_beholder", 15u}, {"m_slime_lord", 13u}}) {
            items->clear();
            const MonsterTypes types(depth, 0);
            auto boss = place(*types.byField(field), 12, 13);
            MathExtra::seed(seed);
            boss->dodge = 0;
            boss->GoDamage(100000);
            if (!boss->alive) {
                EXPECT_TRUE(items->ItemsList.empty()) << field;
            }
        }
    }
}

TEST_F(Drops, DeadMonstersMakeTheirRandomDrawsWhenTheTurnRemovesThem) {
    const MonsterTypes types(1, 0);
    size_t most = 0;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        items->clear();
        monsters->init(0, 0);
        auto rat = place(types.m_rat, 6, 7);
        rat->drop_items = 3;
        // The rat is marked dead by hand, with no blow, so the update that removes it is the first
        // to use the seeded draws.
        rat->alive = false;
        MathExtra::seed(seed);
        monsters->Update();
        EXPECT_TRUE(monsters->MonsterList.empty());
        EXPECT_LE(items->ItemsList.size(), 3u);
        for (const auto& item : items->ItemsList) EXPECT_EQ(std::make_pair(item->X, item->Y), std::make_pair(6u, 7u));
        // Three draws may give fewer than three items. The largest count over the 40 seeds must
        // reach 3, which shows that the drop count is really used up and not merely an upper
        // limit.
        most = std::max(most, items->ItemsList.size());
    }
    EXPECT_EQ(most, 3u);
}

}  // namespace
