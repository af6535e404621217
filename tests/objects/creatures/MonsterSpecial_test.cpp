/*
 * Monsters with special attacks are driven through single blows with fixed draws: touches that
 * slow or stun the hero, healing by attack, and bosses that flee and call packs when wounded. A
 * boss's answer depends on its health before and after the blow, so the summoner tests set health,
 * armour and dodge first, then seed, then strike. Calling shows as new entries in the shared
 * monster list, and flight as changed coordinates plus the `retention` flag. Because a blow uses
 * up draws, the source is seeded anew before each blow whose result matters.
 */
#include <gtest/gtest.h>

#include "monster_fixture.h"
#include "objects/effects/AttackShake.h"
#include "objects/creatures/MonsterSlower.h"
#include "objects/creatures/MonsterStunner.h"
#include "objects/creatures/MonsterSummoner.h"
#include "objects/creatures/MonsterVampire.h"

namespace {

using SpecialMonsters = MonsterTest;

// The draws of a blow that lands: no dodge, then the damage cut (cleric: no sound draw).
bool blowLands(uint32_t dodge) { return MathExtra::getRandom(0, 100) > dodge; }

// Weakness is set on each monster, yet its best blow over 400 seeds must still come within 5 of
// its full damage. For the lich with damage 26 that means at least one blow of 22 or more.
TEST_F(SpecialMonsters, SpecialKindsIgnoreWeaknessAndHopNoMore) {
    const MonsterTypes types(20, 0);
    MonsterSlower lich(types.m_lich);        // damage 26
    MonsterStunner hobgoblin(types.m_hobgoblin);
    MonsterVampire bat(types.m_bat);
    MonsterSummoner boss(types.m_butcher, std::nullopt, std::nullopt, true, true, true);
    for (MonsterBase* m : std::initializer_list<MonsterBase*>{&lich, &hobgoblin, &bat, &boss}) {
        m->weakness = true;
        uint32_t top = 0;
        for (uint64_t s = 1; s <= 400; ++s) {
            MathExtra::seed(s);
            top = std::max(top, m->Attack());
        }
        EXPECT_GT(top, m->damage - 5) << m->className();
        size_t hops = 0;
        // The cast gives null for children of other kinds, so only hop effects are counted. After
        // 400 attacks a single hop would show here.
        for (const auto& c : m->children()) hops += dynamic_cast<AttackShake*>(c.get()) != nullptr;
        EXPECT_EQ(hops, 0u) << m->className();
    }
}

TEST_F(SpecialMonsters, SlowerAndStunnerTouchTheHeroOnOneDrawInSeven) {
    const MonsterTypes types(9, 0);
    hero->resist = 80;  // resistance does not matter: the touch is what is counted
    auto lich = place<MonsterSlower>(types.m_lich, 12, 10);
    auto hob = place<MonsterStunner>(types.m_hobgoblin, 12, 11);
    // Two draws decide the touch: the attacker's, where 1 out of 0 to 6 tries it, and then the
    // hero's resistance, which is capped at 80 and so fails against 81 or more.
    seedWhere([] { return MathExtra::getRandom(0, 6) == 1 && MathExtra::getRandom(0, 100) > 80; });
    lich->Attack();
    EXPECT_TRUE(hero->slowed);
    // The lich's attack has used up the seeded draws, so the same pair has to be set up again for
    // the hobgoblin.
    seedWhere([] { return MathExtra::getRandom(0, 6) == 1 && MathExtra::getRandom(0, 100) > 80; });
    hob->Attack();
    EXPECT_TRUE(hero->stunned);
    // Both states last until something clears them. Without this reset the final check would still
    // see the slow from the first attack.
    hero->slowed = hero->stunned = false;
    seedWhere([] { return MathExtra::getRandom(0, 6) != 1; });
    lich->Attack();
    EXPECT_FALSE(hero->slowed);
}

// The draw from 0 to 2 is itself the number of points healed. The gains add up without a cap: 2
// puts the vampire at its maximum plus 2, then 1 more makes plus 3.
TEST_F(SpecialMonsters, VampireHealsPastItsMaximumAndSaysSo) {
    const MonsterTypes types(7, 0);
    auto vampire = place<MonsterVampire>(types.m_vampire, 12, 10);
    seedWhere([] { return MathExtra::getRandom(0, 2) == 2; });
    vampire->Attack();
    EXPECT_EQ(vampire->health, vampire->health_max + 2);
    EXPECT_EQ(lastLog(), "Vampire healed 2HP");
    seedWhere([] { return MathExtra::getRandom(0, 2) == 1; });  // the least draw that heals
    vampire->Attack();
    EXPECT_EQ(vampire->health, vampire->health_max + 3);
    EXPECT_EQ(lastLog(), "Vampire healed 1HP");
    seedWhere([] { return MathExtra::getRandom(0, 2) == 0; });
    vampire->Attack();
    EXPECT_EQ(vampire->health, vampire->health_max + 3);
    // A draw of 0 heals nothing and writes nothing, so the log still holds just the two lines of
    // the earlier attacks.
    EXPECT_EQ(logLines().size(), 2u);
}

// The fixture builds its monster records for depth 5 on normal difficulty. Tests that need a boss
// of another depth make a second set of records of their own.
class Summoners : public MonsterTest {
protected:
    // The Butcher of depth 5 with its packs, south-east of the hero.
    std::shared_ptr<MonsterSummoner> butcher(uint32_t x = 14, uint32_t y = 14) {
        return place<MonsterSummoner>(types.m_butcher, x, y, types.m_zombie, types.m_hobgoblin,
                                      true, false, false);
    }
    // Monsters are matched by their type name and taken from the whole list, whether they are
    // alive or not.
    size_t count(const std::string& type) const {
        size_t n = 0;
        for (const auto& m : monsters->MonsterList) n += m->type == type;
        return n;
    }
    MonsterTypes types{5, 0};
};

TEST_F(Summoners, FirstWoundFleesAndCallsTheFirstPack) {
    auto boss = butcher();
    boss->dodge = 0;
    seedWhere([] { return blowLands(0); });
    // The boss stands at its full 100 health, so this is its first wound. That triggers both the
    // step away and the first pack, while the second pack stays out because more than half the
    // health is left.
    boss->GoDamage(10);
    EXPECT_LT(boss->health, boss->health_max);
    EXPECT_EQ(std::make_pair(boss->X, boss->Y), std::make_pair(15u, 15u));  // away from the hero
    EXPECT_TRUE(boss->retention);
    EXPECT_GE(count("Zombie"), 1u);
    EXPECT_LE(count("Zombie"), 3u);
    EXPECT_EQ(count("Hobgoblin"), 0u);
    for (const auto& m : monsters->MonsterList) {
        if (m == boss) continue;
        EXPECT_STREQ(m->className(), "MonsterBase");
        // The coordinates are unsigned, so the larger minus the smaller is used. A plain
        // difference such as 14 - 15 would wrap round to a huge number.
        EXPECT_LE(std::max(m->X, 15u) - std::min(m->X, 15u), 2u);  // around the tile it fled to
        EXPECT_LE(std::max(m->Y, 15u) - std::min(m->Y, 15u), 2u);
    }
    // Held through its next update, released at its end.
    boss->Update();
    EXPECT_EQ(std::make_pair(boss->X, boss->Y), std::make_pair(15u, 15u));
    EXPECT_FALSE(boss->retention);
}

TEST_F(Summoners, FallingBelowHalfCallsTheSecondPackButLandingOnHalfDoesNot) {
    auto boss = butcher();  // health 100
    ASSERT_EQ(boss->health_max, 100u);
    boss->dodge = 0;
    boss->armor = 0;
    // Starting below the maximum means the next blow is not a first wound. Only the half mark can
    // then call a pack, which is why no zombies are expected at the end.
    boss->health = 60;
    seedWhere([] { return blowLands(0); });
    boss->GoDamage(10);  // 60 -> 50: on the half, not below
    EXPECT_EQ(boss->health, 50u);
    // The boss is the only entry, so neither pack has come.
    EXPECT_EQ(monsters->MonsterList.size(), 1u);
    boss->health = 51;
    seedWhere([] { return blowLands(0); });
    boss->GoDamage(2);  // 51 -> 49
    EXPECT_GE(count("Hobgoblin"), 1u);
    EXPECT_EQ(count("Zombie"), 0u);
}

// What counts as a first wound is the health before the blow, not whether the boss outlives it.
// The flight and the call therefore still happen when the same blow kills.
TEST_F(Summoners, KilledFromFullHealthStillFleesAndCallsItsFirstPack) {
    auto boss = butcher();
    boss->dodge = 0;
    seedWhere([] { return blowLands(0); });
    boss->GoDamage(100000);
    EXPECT_FALSE(boss->alive);
    EXPECT_EQ(std::make_pair(boss->X, boss->Y), std::make_pair(15u, 15u));
    EXPECT_GE(count("Zombie"), 1u);
}

TEST_F(Summoners, DodgedBlowChangesNothingAndCallsNothing) {
    auto boss = butcher();
    // The highest possible draw is 100, and a draw equal to the dodge still dodges. No seed is
    // needed to make this blow miss.
    boss->dodge = 100;
    boss->GoDamage(50);
    EXPECT_EQ(boss->health, boss->health_max);
    EXPECT_EQ(std::make_pair(boss->X, boss->Y), std::make_pair(14u, 14u));
    EXPECT_FALSE(boss->retention);
    EXPECT_EQ(monsters->MonsterList.size(), 1u);
}

TEST_F(Summoners, BlockedFlightStaysUnheldButStillCalls) {
    for (bool monster_in_the_way : {false, true}) {
        // The list is emptied between the two rounds, so the boss and zombies of the first cannot
        // block tiles or be counted in the second.
        monsters->init(0, 0);
        auto boss = butcher();
        if (monster_in_the_way)
            place(types.m_rat, 15, 15)->sleelping = true;
        else
            wall(15, 15);
        boss->dodge = 0;
        seedWhere([] { return blowLands(0); });
        boss->GoDamage(10);
        EXPECT_EQ(std::make_pair(boss->X, boss->Y), std::make_pair(14u, 14u));
        EXPECT_FALSE(boss->retention);
        EXPECT_GE(count("Zombie"), 1u);
        // The map is shared by the whole program. The wall is turned back into floor so that in
        // the second round the sleeping rat alone blocks the way.
        world_generator::getInstance().TileMap[15][15] = world_generator::tile_floor;
    }
}

TEST_F(Summoners, FlightStaysInsideTheBorder) {
    auto boss = butcher(18, 18);  // the diagonal away is the border wall at (19, 19)
    boss->dodge = 0;
    // With floor on the border tile, nothing about the tile itself stops the boss. Staying at (18,
    // 18) must then come from the limit on coordinates.
    world_generator::getInstance().TileMap[19][19] = world_generator::tile_floor;
    seedWhere([] { return blowLands(0); });
    boss->GoDamage(10);
    EXPECT_EQ(std::make_pair(boss->X, boss->Y), std::make_pair(18u, 18u));
}

TEST_F(Summoners, VampiricBossOverhealedCallsNoFirstPackButStillTheSecond) {
    const MonsterTypes deeper(10, 0);
    auto leoric = place<MonsterSummoner>(deeper.m_leoric, 14, 14, deeper.m_skeleton,
                                         deeper.m_lich, true, false, true);
    leoric->dodge = 0;
    leoric->armor = 0;
    // The attack makes its stun draw before its healing draw. The first is taken and thrown away
    // so that the second lines up with the one that heals 1 or 2 points.
    seedWhere([] {
        MathExtra::getRandom(0, 6);             // stun draw
        return MathExtra::getRandom(0, 2) > 0;  // heals
    });
    leoric->Attack();
    ASSERT_GT(leoric->health, leoric->health_max);
    seedWhere([] { return blowLands(0); });
    leoric->GoDamage(5);  // the first wound, but from above the maximum
    // Healing gave at most 2 points and armour is 0, so a blow of 5 ends below the maximum. From
    // maximum plus 2 it lands on maximum minus 3. The blow began above the maximum, not on it, and
    // so calls nobody.
    EXPECT_LT(leoric->health, leoric->health_max);
    EXPECT_EQ(monsters->MonsterList.size(), 1u);
    seedWhere([] { return blowLands(0); });
    // The blow is sized to end one point below half. With a maximum of 100 and 97 left it would be
    // 97 - 50 + 1 = 48, leaving 49.
    leoric->GoDamage(leoric->health - leoric->health_max / 2 + 1);
    EXPECT_GE(count("Lich"), 1u);
    EXPECT_EQ(count("Skeleton"), 0u);
}

TEST_F(Summoners, ElderVampireCallsNothingOnItsFirstWoundEvenBelowHalf) {
    const MonsterTypes deeper(7, 0);
    auto gloom = place<MonsterSummoner>(deeper.m_gloom, 14, 14, std::nullopt, deeper.m_vampire,
                                        false, false, true);
    gloom->dodge = 0;
    seedWhere([] { return blowLands(0); });
    // Armour is added back so that three quarters of the maximum are really lost: with a maximum
    // of 100, 25 would remain. The blow starts from full health and crosses the half at once, and
    // it is treated as a first wound, for which this boss has no pack.
    gloom->GoDamage(gloom->health_max * 3 / 4 + gloom->armor);
    EXPECT_LT(gloom->health, gloom->health_max / 2);
    EXPECT_EQ(monsters->MonsterList.size(), 1u);
    EXPECT_FALSE(gloom->retention);
}

// Both packs of this boss are beholders, themselves a kind that could have powers. Those called
// must be of the base class, so they cannot summon in turn.
TEST_F(Summoners, PackMonstersArePlain) {
    const MonsterTypes deeper(15, 0);
    auto eye = place<MonsterSummoner>(deeper.m_elder_beholder, 14, 14, deeper.m_beholder,
                                      deeper.m_beholder, true, false, true);
    eye->dodge = 0;
    seedWhere([] { return blowLands(0); });
    // Ten points past the armour make a first wound from full health, which brings the first pack.
    eye->GoDamage(eye->armor + 10);
    ASSERT_GE(count("Beholder"), 1u);
    for (const auto& m : monsters->MonsterList)
        if (m != eye) {
            EXPECT_STREQ(m->className(), "MonsterBase");
        }
}

}  // namespace
