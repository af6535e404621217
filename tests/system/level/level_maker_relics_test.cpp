// A relic's outcome on each edge of its draw, what it calls up and drops at each depth,
// and which kind of trap springs on each draw.
#include <gtest/gtest.h>

#include <functional>

#include "objects/creatures/MonsterBase.h"
#include "platform/debug_log.h"
#include "system/level/level_fixture.h"

class LevelRelics : public LevelFixture {
protected:
    platform::DebugLogCapture quiet;  // no pictures are loaded here
};

namespace {

// Seeds the random source so that its next draws are those `draws` wants.
void seedWhere(const std::function<bool()>& draws) {
    // Seeds are tried upwards from 0 and the first match wins, so a test gets the same seed on
    // each run as long as the generator is unchanged. The predicate has to ask for the same
    // bounds, in the same order, as the code under test will.
    for (uint64_t s = 0; s < 200000; ++s) {
        MathExtra::seed(s);
        if (draws()) {
            // The predicate has used up draws, so the seed is set again to rewind the generator;
            // otherwise the code under test would get the draws that follow.
            MathExtra::seed(s);
            return;
        }
    }
    FAIL() << "no seed gives the wanted draws";
}

enum class Outcome { healed, injured, gold, trap, monsters };

}  // namespace

TEST_F(LevelRelics, EachOutcomeHoldsFromTheFirstToTheLastDrawOfItsRange) {
    struct Case {
        uint32_t draw;
        Outcome outcome;
    };
    // Rows come in pairs, the first and last draw of a range: 0 to 29 heals, 30 to 34 injures, 35
    // to 69 gives gold, 70 to 84 springs a trap and 85 to 100 calls monsters.
    const Case cases[] = {{0, Outcome::healed},    {29, Outcome::healed},  {30, Outcome::injured},
                          {34, Outcome::injured},  {35, Outcome::gold},    {69, Outcome::gold},
                          {70, Outcome::trap},     {84, Outcome::trap},    {85, Outcome::monsters},
                          {100, Outcome::monsters}};
    for (const Case& c : cases) {
        SCOPED_TRACE("draw " + std::to_string(c.draw));
        room(12, 12, 5, 6);
        put(5, 4, world_generator::tile_statue);
        // Must stay below health_max, or the check for healing would hold on other draws too.
        hero().health = 10;
        // Cleared for each case, since the 18 left by draw 84 would make draw 85 look like a trap
        // as well.
        hero().onfire = hero().onpoisened = 0;
        Log::getInstance().clear();
        seedWhere([&] { return MathExtra::getRandom(0, 100) == c.draw; });
        level->OpenStatue(5, 4);
        const ItemPtr below = level->items->GetItem(5, 5, false);
        const bool called = !level->monsters->MonsterList.empty();
        // Which trap springs is a further draw that the seed does not fix here, so either counter
        // at 18 counts.
        const bool trapped = hero().onfire == 18 || hero().onpoisened == 18;
        EXPECT_EQ(hero().health == hero().health_max, c.outcome == Outcome::healed);
        // The called monsters may strike at once, so the hit of the relic is told by its line.
        EXPECT_EQ(logHas("Hero was injured"), c.outcome == Outcome::injured);
        if (c.outcome == Outcome::injured) {
            EXPECT_LT(hero().health, 10u);
        }
        EXPECT_EQ(below && below->type == ItemBase::type_gold, c.outcome == Outcome::gold);
        EXPECT_EQ(trapped, c.outcome == Outcome::trap);
        EXPECT_EQ(called, c.outcome == Outcome::monsters);
        EXPECT_EQ(below && below->rare == ItemBase::rare_legendary, c.outcome == Outcome::monsters);
    }
}

TEST_F(LevelRelics, CalledMonstersAreTwoLevelsDeeperOnHardAndTheDropIsOfThisDepth) {
    struct Case {
        int32_t depth;
        const char* field;
        const char* name;
    };
    // Each monster serves a band of five depths, given by its first and last depth, so a band
    // shifted by one level fails.
    const Case cases[] = {{1, "m_hobgoblin", "Hobgoblin"}, {5, "m_hobgoblin", "Hobgoblin"},
                          {6, "m_bat", "Bat"},             {10, "m_bat", "Bat"},
                          {11, "m_beholder", "Beholder"},  {15, "m_beholder", "Beholder"},
                          {16, "m_ghost", "Ghost"},        {20, "m_ghost", "Ghost"},
                          {21, "m_skeleton", "Skeleton"},  {25, "m_skeleton", "Skeleton"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("depth " + std::to_string(c.depth));
        room(12, 12, 5, 6);
        level->level_counter = c.depth;
        put(5, 4, world_generator::tile_statue);
        seedWhere([] { return MathExtra::getRandom(0, 100) >= 85; });
        level->OpenStatue(5, 4);
        // At depth 1 the monsters are of level 3, at depth 25 of level 27, while the drop checked
        // below keeps level 1 or 25.
        const uint32_t deeper = uint32_t(c.depth) + 2;
        // The expected health and damage come from the monster table at the deeper level, so a
        // change of balance there needs no new numbers here.
        const MonsterBase model(*MonsterTypes(deeper, 1).byField(c.field));
        // An empty list would pass the loop below without checking anything.
        ASSERT_FALSE(level->monsters->MonsterList.empty());
        for (const auto& m : level->monsters->MonsterList) {
            EXPECT_EQ(m->type, c.name);
            EXPECT_EQ(m->lvl, deeper);
            EXPECT_EQ(m->health_max, model.health_max);
            EXPECT_EQ(m->damage, model.damage);
        }
        const ItemPtr drop = level->items->GetItem(5, 5, false);
        ASSERT_TRUE(drop);
        EXPECT_EQ(drop->rare, ItemBase::rare_legendary);
        EXPECT_EQ(drop->lvl, uint32_t(c.depth));
    }
}

TEST_F(LevelRelics, HiddenGoldIsTenAndTwiceTheDepth) {
    for (int32_t depth : {1, 13, 25}) {
        room(12, 12, 5, 6);
        level->level_counter = depth;
        put(5, 4, world_generator::tile_statue);
        seedWhere([] { return MathExtra::getRandom(0, 100) == 50; });
        level->OpenStatue(5, 4);
        const ItemPtr gold = level->items->GetItem(5, 5, false);
        ASSERT_TRUE(gold) << depth;
        ASSERT_EQ(gold->STATS.size(), 1u);
        // The amount is 12 at depth 1, 36 at depth 13 and 60 at depth 25; the item's own level
        // stays 1 at all three.
        EXPECT_EQ(gold->STATS[0].stat_value, uint32_t(10 + 2 * depth)) << depth;
        EXPECT_EQ(gold->lvl, 1u);
        EXPECT_EQ(gold->item_name, "Gold");
    }
}

TEST_F(LevelRelics, ATrapDrawOfOnePoisonsAndOfTwoBurns) {
    for (uint32_t draw : {1u, 2u}) {
        room(12, 12, 5, 6);
        hero().onfire = hero().onpoisened = 0;
        Log::getInstance().clear();
        seedWhere([&] { return MathExtra::getRandom(1, 2) == draw; });
        // Called directly on the hero's cell with no trap tile placed, so the choice of kind has
        // to be the first draw after seeding.
        level->TrapActivation(5, 6);
        // Both counters are checked on both draws, so a trap that set the two together would fail.
        EXPECT_EQ(hero().onpoisened, draw == 1 ? 18 : 0) << draw;
        EXPECT_EQ(hero().onfire, draw == 2 ? 18 : 0) << draw;
        EXPECT_TRUE(logHas(draw == 1 ? "Hero is poisoned!" : "Hero is on fire!")) << draw;
    }
}
