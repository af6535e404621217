/*
 * Checks how a dungeon level gets its monsters and how the generator runs them through a turn:
 * head counts, start tiles, sleep, view, removal of the dead and packs called in mid-turn. The
 * tests drive one generator through init, SummonMonsters and Update and read the result from
 * MonsterList, whose order is part of what they check. init replaces the whole list, so init(0, 0)
 * serves to empty it between cases. Random results are pinned by seeding MathExtra before the call
 * under test, since an extra draw in between would shift the outcome.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "objects/creatures/MonsterStunner.h"
#include "objects/effects/AttackShake.h"
#include "objects/creatures/MonsterSummoner.h"
#include "objects/creatures/monster_fixture.h"

namespace {

class Population : public MonsterTest {
protected:
    void SetUp() override {
        MonsterTest::SetUp();
        makeMap(35, 35);
        // (17, 17) is the middle of tiles 0 to 34, so the square around the hero where no monster
        // may start, 13 to 21 both ways, lies wholly inside the map.
        hero->X = 17;
        hero->Y = 17;
    }
    // Kind name -> how many of it, in the list.
    std::map<std::string, uint32_t> census() const {
        // operator[] starts a new kind at 0, so its first monster counts as 1. The map drops the
        // list order, which tests have to check separately.
        std::map<std::string, uint32_t> out;
        for (const auto& m : monsters->MonsterList) ++out[m->type];
        return out;
    }
};

TEST(PopulationCounts, HardGroupsHoldEveryWholeNumberBelowTwelveTenths) {
    // A group of n becomes n * 1.2 rounded up: 6 gives 7.2 and so 8, while 5 gives exactly 6 and
    // stays there. A group of 1 is the exception: rounding up would make 2, but it stays 1, so a
    // boss is not doubled.
    const uint32_t hard[][2] = {{2, 3},  {3, 4},  {4, 5},   {5, 6},   {6, 8},   {7, 9},  {8, 10},
                                {9, 11}, {10, 12}, {11, 14}, {12, 15}, {13, 16}, {1, 1}};
    for (const auto& c : hard) {
        EXPECT_EQ(monster_generator::groupCount(c[0], 1), c[1]) << c[0];
        EXPECT_EQ(monster_generator::groupCount(c[0], 0), c[0]) << c[0];
    }
}

TEST_F(Population, TotalsOfEveryDepthOnBothDifficulties) {
    // The row is depth - 1, the column the difficulty. Groups are scaled one by one before they
    // are added: at depth 8 the groups 11 and 4 become 14 and 5, which makes 19, where scaling the
    // sum of 15 would give 18.
    const uint32_t totals[][2] = {
        {14, 17}, {16, 20}, {19, 23}, {19, 23}, {21, 26}, {20, 25}, {21, 26}, {15, 19}, {17, 22},
        {18, 23}, {16, 20}, {17, 22}, {12, 15}, {16, 20}, {17, 21}, {17, 21}, {18, 22}, {17, 21},
        {15, 18}, {15, 19}, {16, 20}, {15, 19}, {14, 18}, {13, 16}, {13, 17}, {12, 15}};
    for (uint32_t depth = 1; depth <= 26; ++depth) {
        for (uint32_t difficult = 0; difficult < 2; ++difficult) {
            // Nothing is cleared between calls, so the size matches only if init drops the
            // previous level's monsters first.
            monsters->init(depth, difficult);
            EXPECT_EQ(monsters->MonsterList.size(), totals[depth - 1][difficult])
                << "depth " << depth << " difficulty " << difficult;
        }
    }
}

TEST_F(Population, DepthOneHoldsOneZombieAndTheRats) {
    monsters->init(1, 0);
    EXPECT_EQ(census(), (std::map<std::string, uint32_t>{{"Zombie", 1}, {"Rat", 13}}));
    // The census is sorted by name, so it takes this line to show that the Zombie was put in
    // first.
    EXPECT_EQ(monsters->MonsterList.front()->type, "Zombie");
    monsters->init(1, 1);
    EXPECT_EQ(census(), (std::map<std::string, uint32_t>{{"Zombie", 1}, {"Rat", 16}}));
}

TEST_F(Population, ClassesAndBossPlansFollowTheDepth) {
    monsters->init(5, 0);
    auto& list = monsters->MonsterList;
    std::map<std::string, std::set<std::string>> classes;
    // One set per kind exposes a stray: a single Rat of another class would put a second name in
    // the set and fail the comparison.
    for (const auto& m : list) classes[m->type].insert(m->className());
    EXPECT_EQ(classes["Hobgoblin"], std::set<std::string>{"MonsterStunner"});
    EXPECT_EQ(classes["Rat"], std::set<std::string>{"MonsterBase"});
    // The boss is the last group of depth 5. Its packs and flags are read through MonsterSummoner,
    // so the cast has to succeed first.
    auto* butcher = dynamic_cast<MonsterSummoner*>(list.back().get());
    ASSERT_NE(butcher, nullptr);
    EXPECT_EQ(butcher->type, "Butcher");
    // ASSERT rather than EXPECT, because the next lines dereference both optionals.
    ASSERT_TRUE(butcher->summon_monster1 && butcher->summon_monster2);
    EXPECT_EQ(butcher->summon_monster1->MonsterName, "Zombie");
    EXPECT_EQ(butcher->summon_monster2->MonsterName, "Hobgoblin");
    EXPECT_TRUE(butcher->stunner);
    EXPECT_FALSE(butcher->slower || butcher->vampiric);

    monsters->init(7, 1);
    MonsterSummoner* gloom = nullptr;
    // At depth 7 a group of bats follows the boss, so it is searched for instead of taken from the
    // back.
    for (const auto& m : monsters->MonsterList)
        if (auto* s = dynamic_cast<MonsterSummoner*>(m.get())) gloom = s;
    ASSERT_NE(gloom, nullptr);
    EXPECT_FALSE(gloom->summon_monster1.has_value());
    EXPECT_EQ(gloom->summon_monster2->MonsterName, "Vampire");
    EXPECT_TRUE(gloom->vampiric);

    monsters->init(17, 0);  // Soil stuns, but as an ordinary monster
    EXPECT_STREQ(monsters->MonsterList.back()->className(), "MonsterStunner");
    EXPECT_EQ(monsters->MonsterList.back()->type, "Soil");
}

TEST_F(Population, NobodyStartsNearTheHeroOrOnAnotherMonster) {
    wall(5, 5);
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        MathExtra::seed(seed);
        monsters->init(5, 1);
        std::set<std::pair<uint32_t, uint32_t>> tiles;
        for (const auto& m : monsters->MonsterList) {
            // Adding 4 on either side avoids the wrap that unsigned m->X - hero->X would give for
            // a monster left of the hero. With the hero at 17, a monster at 13 is near (17 >= 17)
            // and one at 12 is not (16 < 17).
            const bool near = (m->X + 4 >= hero->X && m->X <= hero->X + 4) &&
                              (m->Y + 4 >= hero->Y && m->Y <= hero->Y + 4);
            EXPECT_FALSE(near) << m->X << "," << m->Y;
            EXPECT_TRUE(world_generator::getInstance().TileMap[m->X][m->Y]._passable);
            // insert reports false for a tile already in the set, which would mean two monsters
            // share it.
            EXPECT_TRUE(tiles.insert({m->X, m->Y}).second);
            EXPECT_EQ(m->parent(), monsters.get());
        }
    }
}

// Placement redone by hand, draw by draw: candidates until one is free floor outside the
// hero's 9 x 9 square, then the sleep draw, monster after monster in list order.
TEST_F(Population, PlacementMakesTheDrawsOfTheRulesInTheirOrder) {
    auto& world = world_generator::getInstance();
    for (uint32_t depth : {1u, 7u, 15u, 25u}) {
        for (uint32_t difficult : {0u, 1u}) {
            SCOPED_TRACE("depth " + std::to_string(depth) + " difficulty " + std::to_string(difficult));
            // This seed fixes the generated map; the later one fixes the placement.
            MathExtra::seed(depth);
            world.init(35, 35, 1, "1");
            world.generate(depth == 25);
            hero->X = world.START_X;
            hero->Y = world.START_Y;
            const uint64_t seed = 100 + depth + difficult;
            MathExtra::seed(seed);
            monsters->init(depth, difficult);

            // The same seed as before init, so the loop below reads the very numbers init used. It
            // stays in step only while init draws nothing besides tile candidates and sleep.
            MathExtra::seed(seed);
            std::set<std::pair<uint32_t, uint32_t>> taken;
            for (const auto& m : monsters->MonsterList) {
                uint32_t x = 0, y = 0;
                for (;;) {
                    // Two statements, because x must take the first number and y the second; as
                    // arguments of one call their order would be unspecified.
                    x = MathExtra::getRandom(1, 33);
                    y = MathExtra::getRandom(1, 33);
                    const bool near = std::max(x, hero->X) - std::min(x, hero->X) < 5 &&
                                      std::max(y, hero->Y) - std::min(y, hero->Y) < 5;
                    // A rejected candidate has used up two numbers and gets no sleep draw; the
                    // whole pair is drawn again.
                    if (world.TileMap[x][y]._passable && !taken.count({x, y}) && !near) break;
                }
                taken.insert({x, y});
                // Both ends of the range count, so there are eleven outcomes, and 0 and 1 mean
                // asleep.
                const bool asleep = MathExtra::getRandom(0, 10) < 2;
                EXPECT_EQ(std::make_pair(m->X, m->Y), std::make_pair(x, y)) << m->type;
                EXPECT_EQ(m->sleelping, asleep) << m->type;
            }
        }
    }
}

TEST_F(Population, AboutTwoInElevenFallAsleep) {
    uint32_t asleep = 0, all = 0;
    // Depth 2 holds 16 monsters, so 40 seeds give 640 samples. The standard deviation of the share
    // is then about 0.015, and the margin of 0.04 accepts roughly 0.14 to 0.22.
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        MathExtra::seed(seed);
        monsters->init(2, 0);
        for (const auto& m : monsters->MonsterList) asleep += m->sleelping, ++all;
    }
    EXPECT_NEAR(double(asleep) / all, 2.0 / 11, 0.04);
}

TEST_F(Population, VillageStaysEmptyAndNothingIsVisible) {
    // Filled first, so that the empty list shows init(0, 0) removing monsters and not merely
    // adding none.
    monsters->init(3, 0);
    monsters->init(0, 0);
    EXPECT_TRUE(monsters->MonsterList.empty());
    EXPECT_EQ(monsters->numChildren(), 0u);
    monsters->Update();
    EXPECT_FALSE(monsters->is_any_monster_visible);
}

TEST_F(Population, EveryEntryMakesANewButcher) {
    monsters->init(5, 0);
    // The copied pointer keeps the old boss alive through both init calls, so the new one cannot
    // get the same address and the inequality means something.
    auto first = monsters->MonsterList.back();
    first->health = 1;
    monsters->init(4, 0);
    monsters->init(5, 0);
    auto second = monsters->MonsterList.back();
    EXPECT_NE(first, second);
    EXPECT_EQ(second->type, "Butcher");
    EXPECT_EQ(second->health, second->health_max);
}

TEST_F(Population, MonsterAfterAKilledOneStillActs) {
    const MonsterTypes types(1, 0);
    // a comes first in the list, so removing it moves b and c forward during the turn. A loop that
    // skipped an entry there would leave b standing at column 14.
    auto a = place(types.m_rat, 14, 10);
    auto b = place(types.m_rat, 14, 12);
    auto c = place(types.m_rat, 14, 8);
    hero->X = 10;
    hero->Y = 10;
    a->dodge = 0;
    // With no dodge, a first draw above 0 lets the blow land. seedWhere looks for a seed whose
    // draws satisfy the lambda, and GoDamage then starts from it.
    seedWhere([] { return MathExtra::getRandom(0, 100) > 0; });
    a->GoDamage(1000);  // the hero's blow of this turn
    ASSERT_FALSE(a->alive);
    monsters->Update();
    EXPECT_EQ(monsters->MonsterList, (std::vector<MonsterPtr>{b, c}));
    // One step toward the hero: 14 would mean skipped, 12 moved twice.
    EXPECT_EQ(b->X, 13u);
    EXPECT_EQ(c->X, 13u);
}

TEST_F(Population, ViewSetsTransparencyVisibilityAndTheAlarmWakesLaterSleepers) {
    const MonsterTypes types(1, 0);
    const MonsterTypes deeper(11, 0);
    const MonsterType& plant = deeper.m_plant_blue;  // stays where it is put
    auto edge = place(plant, 3, 3);
    // Sight 1 gives an alpha of 0.3 and sight 0 hides the monster, while one in full view gets 1.
    // A dim monster still counts as visible.
    setSight(3, 3, 1);
    monsters->Update();
    EXPECT_DOUBLE_EQ(edge->alpha, 0.3);
    EXPECT_TRUE(monsters->is_any_monster_visible);

    auto awake = place(types.m_rat, 14, 10);
    // Listed after the awake rat on purpose: the alarm is raised while the list is being walked,
    // so it reaches only the entries still to come.
    auto sleeper_after = place(types.m_rat, 13, 13);
    sleeper_after->sleelping = true;
    auto dark = place(plant, 2, 17);
    setSight(2, 17, 0);
    monsters->Update();
    EXPECT_DOUBLE_EQ(awake->alpha, 1);
    EXPECT_DOUBLE_EQ(dark->alpha, 0);
    EXPECT_FALSE(sleeper_after->sleelping);  // the awake one before it raised the alarm
    EXPECT_FALSE(monsters->monster_alarm);   // and the alarm ends with the turn

    // A sleeper before the only awake monster in sight keeps sleeping.
    monsters->init(0, 0);
    // The same two tiles as before with the list order swapped, so order alone makes the
    // difference.
    auto sleeper_before = place(types.m_rat, 13, 13);
    sleeper_before->sleelping = true;
    place(types.m_rat, 14, 10);
    monsters->Update();
    EXPECT_TRUE(sleeper_before->sleelping);
}

TEST_F(Population, TileQueriesSeeTheDeadToo) {
    const MonsterTypes types(1, 0);
    auto a = place(types.m_rat, 4, 4);
    auto b = place(types.m_rat, 4, 4);  // two on one tile: the first is found
    // Set by hand with no Update after it, so the dead rat is still in the list and still holds
    // its tile.
    a->alive = false;
    EXPECT_FALSE(monsters->CheckTileNoMonster(4, 4));
    EXPECT_EQ(monsters->GetMonsterInTile(4, 4), a);
    EXPECT_TRUE(monsters->CheckTileNoMonster(4, 5));
    EXPECT_EQ(monsters->GetMonsterInTile(4, 5), nullptr);
}

TEST_F(Population, PacksKeepOffTheHerosRowAndColumnAndArePlain) {
    const MonsterTypes types(7, 1);
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        monsters->init(0, 0);
        MathExtra::seed(seed);
        // The scan reaches two tiles each way from its centre, here columns 16 to 20 and rows 15
        // to 19, which is where the column bounds below come from.
        monsters->SummonMonsters(hero->X + 1, hero->Y, types.m_hobgoblin);
        const auto& list = monsters->MonsterList;
        EXPECT_LE(list.size(), 4u);
        for (const auto& m : list) {
            EXPECT_NE(m->X, hero->X);
            EXPECT_NE(m->Y, hero->Y);
            // The hobgoblins that init puts on a level are stunners; called ones are plain and
            // awake.
            EXPECT_STREQ(m->className(), "MonsterBase");
            EXPECT_FALSE(m->sleelping);
            EXPECT_LE(m->X, hero->X + 3);
            EXPECT_GE(m->X + 1, hero->X);
        }
    }
    monsters->init(0, 0);
    monsters->SummonMonsters(hero->X, hero->Y, std::nullopt);
    EXPECT_TRUE(monsters->MonsterList.empty());
}

TEST_F(Population, PackIsSmallerWhenTheHerosLinesCoverTheSquare) {
    // Only a corridor along the hero's row: every free tile of the square is in that row
    // or column except the two tiles of a side niche.
    makeMap(35, 35);
    for (uint32_t x = 1; x < 34; ++x)
        for (uint32_t y = 1; y < 34; ++y)
            if (y != hero->Y) wall(x, y);
    world_generator::getInstance().TileMap[hero->X + 2][hero->Y + 1] = world_generator::tile_floor;
    world_generator::getInstance().TileMap[hero->X + 1][hero->Y - 1] = world_generator::tile_floor;
    const MonsterTypes types(2, 0);
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        monsters->init(0, 0);
        MathExtra::seed(seed);
        monsters->SummonMonsters(hero->X + 1, hero->Y, types.m_bat);
        // At most, not exactly: a column whose rows are drawn to start at 17 passes over the niche
        // in row 16, and then only the other tile is taken.
        EXPECT_LE(monsters->MonsterList.size(), 2u);
        for (const auto& m : monsters->MonsterList) EXPECT_NE(m->Y, hero->Y);
    }
}


TEST_F(Population, LevelWithTooLittleFloorPlacesWhatFitsAndEnds) {
    // Floor only around the hero and on three far tiles: the fourth monster finds no room.
    for (uint32_t x = 1; x < 34; ++x)
        for (uint32_t y = 1; y < 34; ++y)
            if (std::max(x, hero->X) - std::min(x, hero->X) > 4 || std::max(y, hero->Y) - std::min(y, hero->Y) > 4)
                wall(x, y);
    const std::set<std::pair<uint32_t, uint32_t>> far = {{2, 2}, {30, 3}, {4, 31}};
    for (const auto& [x, y] : far) world_generator::getInstance().TileMap[x][y] = world_generator::tile_floor;
    MathExtra::seed(3);
    // Depth 1 asks for 14 monsters, so 11 find no tile. init has to give up on them rather than
    // draw for ever.
    monsters->init(1, 0);
    ASSERT_EQ(monsters->MonsterList.size(), 3u);
    std::set<std::pair<uint32_t, uint32_t>> tiles;
    for (const auto& m : monsters->MonsterList) {
        tiles.insert({m->X, m->Y});
        EXPECT_TRUE(m->alive);
        EXPECT_EQ(m->parent(), monsters.get());
    }
    EXPECT_EQ(tiles, far);
    // A monster without a tile must not stay attached as a child either.
    EXPECT_EQ(monsters->numChildren(), 3u);
    EXPECT_TRUE(quiet.contains("no free floor"));  // the ones left out are noted in the debug log
}

// A monster that calls a pack the first time it acts.
class CallingMonster : public MonsterBase {
public:
    using MonsterBase::MonsterBase;
    void Update(bool force_attack) override {
        // The monster takes its own turn first and may move. The pack is then centred four tiles
        // off, so its square, two tiles each way, does not reach the caller.
        MonsterBase::Update(force_attack);
        if (called) return;
        called = true;
        // This runs while the generator is walking its list, so the list grows under that loop.
        monster_generator::getInstance()->SummonMonsters(X + 4, Y + 4, pack);
    }
    std::optional<MonsterType> pack;
    bool called = false;
};

TEST_F(Population, MonstersCalledDuringTheTurnActInItOnce) {
    const MonsterTypes types(2, 0);
    auto caller = place<CallingMonster>(types.m_rat, 3, 3);  // far from the hero
    caller->pack = types.m_zombie;
    auto after = place(types.m_rat, 26, 26);
    monsters->Update();
    ASSERT_GE(monsters->MonsterList.size(), 3u);
    EXPECT_EQ(monsters->MonsterList[1], after);
    // Every monster in sight chases the hero and hops once as it does.
    for (const auto& m : monsters->MonsterList) {
        size_t hops = 0;
        // No hop would mean that a called monster waited for the next turn, two that it acted
        // twice.
        for (const auto& c : m->children()) hops += dynamic_cast<AttackShake*>(c.get()) != nullptr;
        EXPECT_EQ(hops, 1u) << m->type << " at " << m->X << "," << m->Y;
    }
}

}  // namespace
