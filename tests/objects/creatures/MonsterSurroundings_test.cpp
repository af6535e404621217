// A monster knows the level only through the surroundings of the population that holds it:
// a stand-in that answers otherwise than the map and the skill holder decides what it does.
#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "monster_fixture.h"
#include "objects/creatures/MonsterSurroundings.h"
#include "objects/skills/SkillFlags.h"

namespace {

// A 20 x 20 floor of its own, every cell in clear sight, one chase step it hands out, and
// flags of its own; it remembers what it was asked to do.
class StandIn : public MonsterSurroundings {
public:
    StandIn() : map(TileGrid::make(20, 20, world_generator::tile_floor)) {}
    const TileGrid& tiles() const override { return map; }
    uint32_t sight(uint32_t x, uint32_t y) const override { return map.inside(x, y) ? 2 : 0; }
    bool CheckTileNoMonster(uint32_t, uint32_t) const override { return true; }
    std::optional<std::pair<int32_t, int32_t>> chaseStep(uint32_t, uint32_t, uint32_t, uint32_t) override {
        return step;
    }
    void raiseAlarm() override { alarm = true; }
    bool hardDifficulty() const override { return false; }
    uint32_t SummonPack(uint32_t, uint32_t, const MonsterType&, uint32_t) override { return 0; }
    SkillFlags& skillFlags() override { return flags; }

    TileGrid map;
    std::optional<std::pair<int32_t, int32_t>> step = std::make_pair(12, 11);
    bool alarm = false;
    SkillFlags flags;
};

using Surroundings = MonsterTest;

TEST_F(Surroundings, TheMonsterChasesByWhatItsSurroundingsAnswerNotByTheMap) {
    const MonsterTypes types(1, 0);
    MonsterBase rat(types.m_rat);
    rat.sleelping = false;
    rat.Move(13, 10);
    setSight(13, 10, 0);  // the map says it cannot see the hero; its surroundings say it can
    StandIn around;
    rat.joinPopulation(around);
    rat.Update();
    EXPECT_EQ(std::make_pair(rat.X, rat.Y), std::make_pair(12u, 11u));
    EXPECT_TRUE(around.alarm);
    EXPECT_FALSE(monsters->monster_alarm);
}

TEST_F(Surroundings, ABlowReadsAndClearsTheFlagsOfItsSurroundings) {
    const MonsterTypes types(10, 0);
    MonsterBase skeleton(types.m_skeleton);  // armour 7, damage 14
    skeleton.dodge = 0;
    StandIn around;
    around.flags.skl_exile = true;
    around.flags.skl_shdw_walk = true;
    skillholder::getInstance().skl_shdw_walk = true;  // the holder's own flag is not its business
    skeleton.joinPopulation(around);
    seedWhere([] { return MathExtra::getRandom(0, 100) > 0 && MathExtra::getRandom(0, 1) == 0; });
    skeleton.GoDamage(0);
    EXPECT_EQ(skeleton.health_max - skeleton.health, skeleton.damage);
    EXPECT_FALSE(around.flags.skl_shdw_walk);
    EXPECT_TRUE(skillholder::getInstance().skl_shdw_walk);
}

TEST_F(Surroundings, AMonsterOutsideAnyPopulationStaysAndFeelsNoSkill) {
    skillholder::getInstance().skl_exile = true;
    const MonsterTypes types(10, 0);
    MonsterBase skeleton(types.m_skeleton);
    skeleton.dodge = 0;
    skeleton.sleelping = false;
    skeleton.Move(12, 10);
    skeleton.Update();
    EXPECT_EQ(std::make_pair(skeleton.X, skeleton.Y), std::make_pair(12u, 10u));
    EXPECT_FALSE(monsters->monster_alarm);
    seedWhere([] { return MathExtra::getRandom(0, 100) > 0; });
    skeleton.GoDamage(0);  // a blow of nothing through armour 7 deals 0 or 1, never the exile's 14
    EXPECT_LE(skeleton.health_max - skeleton.health, 1u);
}

TEST_F(Surroundings, APopulationThatIsGoneIsAskedNothing) {
    const MonsterTypes types(1, 0);
    auto rat = place(types.m_rat, 13, 10);
    rat->sleelping = false;
    monsters.reset();
    rat->Update();
    EXPECT_EQ(std::make_pair(rat->X, rat->Y), std::make_pair(13u, 10u));
}

}  // namespace
