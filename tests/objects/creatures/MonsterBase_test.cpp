#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "monster_fixture.h"
#include "objects/effects/AttackShake.h"
#include "objects/effects/Blood_drop.h"
#include "objects/effects/PopUp.h"
#include "objects/effects/missile.h"
#include "session/game_session.h"

namespace {

using Monsters = MonsterTest;

template <typename T>
size_t countChildren(const platform::DisplayObject& parent) {
    size_t n = 0;
    for (const auto& c : parent.children())
        if (dynamic_cast<T*>(c.get())) ++n;
    return n;
}

size_t popUps(const platform::DisplayObject& over, uint32_t state) {
    size_t n = 0;
    for (const auto& c : over.children())
        if (auto* p = dynamic_cast<PopUp*>(c.get()); p && p->state() == state) ++n;
    return n;
}

TEST_F(Monsters, ExperienceOfTheWorkedKills) {
    struct Case {
        const char* field;
        uint32_t depth;
        uint32_t exp;
    };
    const Case cases[] = {{"m_rat", 1, 3}, {"m_zombie", 1, 7}, {"m_bat", 6, 101},
                          {"m_butcher", 5, 376}, {"m_samoel", 25, 6095}};
    for (const Case& c : cases) {
        const MonsterTypes types(c.depth, 0);
        EXPECT_EQ(MonsterBase(*types.byField(c.field)).experience(), c.exp) << c.field;
    }
}

TEST_F(Monsters, SleeperInSightTwoTilesAwayStaysAsleepUntilTheHeroIsNext) {
    const MonsterTypes types(1, 0);
    auto rat = place(types.m_rat, 12, 10);
    rat->sleelping = true;
    for (int turn = 0; turn < 3; ++turn) {
        const size_t before = popUps(*rat, PopUp::state_sleep);
        monsters->Update();
        EXPECT_TRUE(rat->sleelping);
        EXPECT_EQ(popUps(*rat, PopUp::state_sleep), before + 1) << "turn " << turn;
        EXPECT_EQ(rat->X, 12u);
        EXPECT_FALSE(monsters->monster_alarm);
    }
    hero->X = 11;
    hero->Y = 11;
    monsters->Update();
    EXPECT_FALSE(rat->sleelping);
}

TEST_F(Monsters, ReachThreeShootsFromThreeTilesAwayAndChasesFromFour) {
    const MonsterTypes types(9, 0);
    auto lich = place(types.m_lich, 13, 7);  // three columns and three rows away
    const size_t marks = hero->numChildren();  // a blow leaves a slash or a "dodged" on the hero
    lich->Update();
    EXPECT_EQ(countChildren<missile>(*monsters), 1u);
    EXPECT_EQ(lich->X, 13u);
    EXPECT_GT(hero->numChildren(), marks);
    EXPECT_TRUE(monsters->monster_alarm);
    EXPECT_EQ(countChildren<AttackShake>(*lich), 2u);  // it hops as it speaks and as it attacks

    lich->Move(14, 7);  // four columns away: out of reach, it steps closer instead
    const size_t marks_before_chase = hero->numChildren();
    lich->Update();
    EXPECT_EQ(countChildren<missile>(*monsters), 1u);
    EXPECT_EQ(std::make_pair(lich->X, lich->Y), std::make_pair(13u, 8u));
    EXPECT_EQ(hero->numChildren(), marks_before_chase);
    EXPECT_EQ(countChildren<AttackShake>(*lich), 3u);  // a chase is one hop
}

TEST_F(Monsters, OutOfSightTheRangedMonsterWandersInsteadOfShooting) {
    const MonsterTypes types(9, 0);
    auto lich = place(types.m_lich, 13, 7);
    setSight(13, 7, 0);
    lich->Update();
    EXPECT_EQ(countChildren<missile>(*monsters), 0u);
    EXPECT_NE(std::make_pair(lich->X, lich->Y), std::make_pair(13u, 7u));
}

// Remembers the rolls of its attacks.
class RollingMonster : public MonsterBase {
public:
    using MonsterBase::MonsterBase;
    uint32_t Attack() override { return rolls.emplace_back(MonsterBase::Attack()); }
    std::vector<uint32_t> rolls;
};

TEST_F(Monsters, AttackRollComesAfterTheHopsOfSpeakingAndAttacking) {
    const MonsterTypes types(20, 0);  // a Skeleton with damage 25: the roll shows the draw
    for (uint64_t seed = 1; seed <= 10; ++seed) {
        monsters->init(0, 0);
        auto skeleton = place<RollingMonster>(types.m_skeleton, 11, 10);
        hero->health = hero->health_max = 100000;  // alive for every bite
        MathExtra::seed(seed);
        MathExtra::getRandom(0, 4);  // the hop as it speaks
        MathExtra::getRandom(0, 4);  // the hop as it attacks
        const uint32_t roll = MathExtra::getRandom(0, skeleton->damage);
        MathExtra::seed(seed);
        skeleton->Update();
        EXPECT_EQ(skeleton->rolls, std::vector<uint32_t>{roll}) << "seed " << seed;
    }
}

TEST_F(Monsters, WeakenedRatAlwaysRollsZeroAndOthersKeepTheirTop) {
    const MonsterTypes types(1, 0);
    MonsterBase rat(types.m_rat);
    ASSERT_EQ(rat.damage, 4u);
    rat.weakness = true;
    uint32_t top = 0;
    for (uint64_t s = 1; s <= 200; ++s) {
        MathExtra::seed(s);
        EXPECT_EQ(rat.Attack(), 0u);
    }
    MonsterBase skeleton(MonsterTypes(20, 0).m_skeleton);  // damage 25
    skeleton.weakness = true;
    for (uint64_t s = 1; s <= 400; ++s) {
        MathExtra::seed(s);
        top = std::max(top, skeleton.Attack());
    }
    EXPECT_EQ(top, skeleton.damage - 5);
}

TEST_F(Monsters, SkillsTakeEffectOnADodgedBlow) {
    auto& skills = skillholder::getInstance();
    skills.skl_bash = skills.skl_weakness = skills.skl_retention = skills.skl_shdw_walk = true;
    const MonsterTypes types(1, 0);
    auto rat = place(types.m_rat, 12, 10);
    rat->dodge = 100;  // dodges every blow
    rat->sleelping = true;
    const size_t drops = countChildren<Blood_drop>(world_generator::getInstance());
    seedWhere([] { return MathExtra::getRandom(0, 1) == 1; });  // the bash lands
    rat->GoDamage(50);
    EXPECT_EQ(rat->health, rat->health_max);
    EXPECT_TRUE(rat->alive);
    EXPECT_FALSE(rat->sleelping);
    EXPECT_TRUE(rat->stunned);
    EXPECT_TRUE(rat->weakness);
    EXPECT_TRUE(rat->retention);
    EXPECT_FALSE(skills.skl_shdw_walk);
    EXPECT_EQ(countChildren<Blood_drop>(world_generator::getInstance()), drops);
    // Newest first: the dodge after the three effects.
    EXPECT_EQ(logLines(), (std::vector<std::string>{"Rat dodged", "Rat can't move", "Rat weakened",
                                                    "Rat stunned"}));
}

TEST_F(Monsters, ExileAddsTheMonstersDamageToABlowOfNothing) {
    skillholder::getInstance().skl_exile = true;
    const MonsterTypes types(10, 0);
    auto skeleton = place(types.m_skeleton, 12, 10);  // armour 7, damage 14
    skeleton->dodge = 0;
    for (uint32_t roll = 0; roll <= 1; ++roll) {
        skeleton->health = skeleton->health_max;
        seedWhere([roll] {
            return MathExtra::getRandom(0, 100) > 0 && MathExtra::getRandom(0, 1) == roll;
        });
        skeleton->GoDamage(0);
        EXPECT_EQ(skeleton->health_max - skeleton->health, skeleton->damage + roll);
        const std::string dealt = std::to_string(skeleton->damage + roll);
        EXPECT_EQ(lastLog(), "Skeleton taking " + dealt + " damage");
    }
}

TEST_F(Monsters, BlowWeakerThanArmourDealsNothingOrOne) {
    const MonsterTypes types(10, 0);
    auto skeleton = place(types.m_skeleton, 12, 10);
    skeleton->dodge = 0;
    std::set<uint32_t> seen;
    for (uint64_t s = 1; s <= 60; ++s) {
        MathExtra::seed(s);
        skeleton->health = skeleton->health_max;
        skeleton->GoDamage(3);
        seen.insert(skeleton->health_max - skeleton->health);
    }
    EXPECT_EQ(seen, (std::set<uint32_t>{0, 1}));
}

// A blow's draws, in order, redone by hand: the random source must stand at the same
// place after the blow as after the hand-made draws.
TEST_F(Monsters, BlowMakesItsDrawsInTheOrderOfTheRules) {
    const auto blood = [] {  // ten drops: height, transparency, two speeds each
        for (int i = 0; i < 10; ++i) {
            MathExtra::getRandom(0, 30);
            MathExtra::getRandom(3, 10);
            MathExtra::getRandom(0, 16);
            MathExtra::getRandom(0, 10);
        }
    };
    struct Case {
        const char* what;
        uint32_t hero_class;
        bool bash;
        uint32_t dodge, power;
        std::function<void()> draws;
    };
    const Case cases[] = {
        {"bashed, too weak for the armour, Berserker", Player::class_rogue, true, 0, 0, [&] {
             MathExtra::getRandom(0, 1);    // bash
             MathExtra::getRandom(0, 100);  // dodge (refused below)
             MathExtra::getRandom(0, 1);    // nothing or one
             MathExtra::getRandom(0, 1);    // which hit sound
             blood();
         }},
        {"dodged, Huntress", Player::class_huntress, false, 100, 50, [] { MathExtra::getRandom(0, 100); }},
        {"killed, Cleric", Player::class_cleric, false, 0, 1000, [&] {
             MathExtra::getRandom(0, 100);
             blood();
         }},
    };
    const MonsterTypes types(10, 0);  // a Skeleton: armour 7
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        monsters->init(0, 0);
        skillholder::getInstance().skl_bash = c.bash;
        GameSession::current().hero_class = c.hero_class;
        hero->exp_next_lvl = 1u << 30;  // the kill's experience opens no level-up
        auto skeleton = place(types.m_skeleton, 12, 10);
        skeleton->dodge = c.dodge;
        // A seed whose dodge draw (the first, or the second after the bash) is not 0.
        const uint64_t seed = [&] {
            for (uint64_t s = 1;; ++s) {
                MathExtra::seed(s);
                if (c.bash) MathExtra::getRandom(0, 1);
                if (MathExtra::getRandom(0, 100) > 0) return s;
            }
        }();
        MathExtra::seed(seed);
        c.draws();
        const uint32_t expected = MathExtra::getRandom(0, 1000000);
        MathExtra::seed(seed);
        skeleton->GoDamage(c.power);
        EXPECT_EQ(MathExtra::getRandom(0, 1000000), expected);
    }
    GameSession::current().hero_class = Player::class_cleric;
}

TEST_F(Monsters, KillGivesExperienceReportsTheNameAndBleeds) {
    const MonsterTypes types(1, 0);
    auto rat = place(types.m_rat, 12, 10);
    rat->dodge = 0;
    const size_t drops = countChildren<Blood_drop>(world_generator::getInstance());
    seedWhere([] { return MathExtra::getRandom(0, 100) > 0; });
    rat->GoDamage(100);
    EXPECT_FALSE(rat->alive);
    EXPECT_EQ(rat->health, 0u);
    EXPECT_EQ(hero->exp, 3u);
    EXPECT_EQ(lastLog(), "Rat has been killed. Exp:3");
    EXPECT_EQ(Achivments::getInstance().reports(), std::vector<std::string>{"Rat"});
    EXPECT_EQ(countChildren<Blood_drop>(world_generator::getInstance()), drops + 10);
    // A blow on the fallen changes nothing: no second kill, no second experience.
    rat->GoDamage(100);
    EXPECT_EQ(hero->exp, 3u);
    EXPECT_EQ(Achivments::getInstance().reports().size(), 1u);
}

TEST_F(Monsters, ShotMonsterActsOnceInItsTurn) {
    const MonsterTypes types(1, 0);
    auto rat = place(types.m_rat, 15, 10);
    setSight(15, 10, 0);  // out of sight: only the shot makes it act
    rat->Update(true);
    EXPECT_EQ(rat->X, 14u);  // chased one step
    EXPECT_TRUE(rat->forced_update);
    setSight(14, 10, 0);
    monsters->Update();
    EXPECT_EQ(rat->X, 14u);  // neither chased nor wandered again
    EXPECT_EQ(rat->Y, 10u);
    EXPECT_FALSE(rat->forced_update);
}

TEST_F(Monsters, MonsterKilledByTheShotDoesNothingInTheForcedUpdate) {
    const MonsterTypes types(1, 0);
    auto rat = place(types.m_rat, 15, 10);
    rat->dodge = 0;
    seedWhere([] { return MathExtra::getRandom(0, 100) > 0; });
    rat->GoDamage(100);
    rat->Update(true);
    EXPECT_EQ(rat->X, 15u);
    EXPECT_FALSE(rat->forced_update);
    EXPECT_FALSE(monsters->monster_alarm);
}

TEST_F(Monsters, TrapHoldLastsThreeCountsAndReleasesOnTheFourthUpdate) {
    const MonsterTypes types(1, 0);
    auto rat = place(types.m_rat, 15, 10);
    rat->GetSlow();
    EXPECT_EQ(lastLog(), "Rat can't move");
    EXPECT_TRUE(rat->retention);
    EXPECT_EQ(rat->retention_turns, 3u);
    for (int update = 1; update <= 3; ++update) {
        rat->Update();
        EXPECT_EQ(rat->X, 15u) << "update " << update;
        EXPECT_TRUE(rat->retention);
    }
    EXPECT_EQ(rat->retention_turns, 0u);
    rat->Update();  // still held for the step, released at its end
    EXPECT_EQ(rat->X, 15u);
    EXPECT_FALSE(rat->retention);
    rat->Update();
    EXPECT_EQ(rat->X, 14u);
}

TEST_F(Monsters, InClearSightDuringShadowWalkNothingHappensOutOfSightItWanders) {
    skillholder::getInstance().skl_shdw_walk = true;
    const MonsterTypes types(1, 0);
    auto seen = place(types.m_rat, 13, 10);
    auto unseen = place(types.m_rat, 3, 3);
    setSight(3, 3, 0);
    monsters->Update();
    EXPECT_EQ(std::make_pair(seen->X, seen->Y), std::make_pair(13u, 10u));
    EXPECT_NE(std::make_pair(unseen->X, unseen->Y), std::make_pair(3u, 3u));
    EXPECT_EQ(hero->health, hero->health_max);
}

TEST_F(Monsters, ChaseFollowsThePathAndSideStepsAroundAMonster) {
    const MonsterTypes types(1, 0);
    auto rat = place(types.m_rat, 14, 10);
    rat->Update();
    EXPECT_EQ(std::make_pair(rat->X, rat->Y), std::make_pair(13u, 10u));
    // The path's next tile is taken: dx > dy, so the side step tries the column first,
    // then the diagonal (13 - 1, 10 - 1).
    auto blocker = place(types.m_rat, 12, 10);
    blocker->sleelping = true;
    rat->Update();
    EXPECT_EQ(std::make_pair(rat->X, rat->Y), std::make_pair(12u, 9u));
}

TEST_F(Monsters, FacingFollowsTheTargetColumn) {
    const MonsterTypes types(1, 0);
    auto rat = place(types.m_rat, 5, 10);  // hero to the right
    rat->Update();
    EXPECT_EQ(rat->look_side, "right");
    EXPECT_EQ(rat->sprite->scaleX, -1);
    EXPECT_EQ(rat->sprite->x, 48);
    rat->Move(15, 10);  // hero to the left now
    rat->Update();
    EXPECT_EQ(rat->look_side, "left");
    EXPECT_EQ(rat->sprite->scaleX, 1);
    EXPECT_EQ(rat->sprite->x, 0);
}

TEST_F(Monsters, PlantNeverLeavesItsTile) {
    const MonsterTypes types(11, 0);
    auto plant = place(types.m_plant_blue, 16, 10);
    plant->Update();
    setSight(16, 10, 0);
    plant->Update();
    EXPECT_EQ(std::make_pair(plant->X, plant->Y), std::make_pair(16u, 10u));
}

TEST_F(Monsters, GlidesInHalfStepsAndFadesAfterDeath) {
    const MonsterTypes types(1, 0);
    auto rat = place(types.m_rat, 2, 1);  // target (96, 48)
    rat->enterFrame();
    EXPECT_DOUBLE_EQ(rat->x, 48);
    EXPECT_DOUBLE_EQ(rat->y, 24);
    for (int i = 0; i < 10; ++i) rat->enterFrame();
    EXPECT_NEAR(rat->x, 96, 2);
    const double settled = rat->x;
    rat->enterFrame();
    EXPECT_EQ(rat->x, settled);  // within 2 px: no more steps

    rat->alive = false;
    int frames = 0;
    while (rat->parent() && frames < 20) {
        rat->enterFrame();
        ++frames;
    }
    EXPECT_EQ(frames, 9);  // 1 - 9 x 0.1 is below 0.15
    EXPECT_EQ(rat->sprite, nullptr);
    EXPECT_FALSE(rat->onEnterFrame);
}

TEST_F(Monsters, ShotWakesASleeperThatThenActsOnlyInItsNextTurn) {
    const MonsterTypes types(1, 0);
    auto rat = place(types.m_rat, 15, 10);
    rat->sleelping = true;
    rat->Update(true);  // asleep while the action is decided: it only wakes
    EXPECT_FALSE(rat->sleelping);
    EXPECT_EQ(rat->X, 15u);
    monsters->Update();  // the forced update already counted for this turn
    EXPECT_EQ(rat->X, 15u);
    monsters->Update();
    EXPECT_EQ(rat->X, 14u);
}

TEST_F(Monsters, WanderingStepsTowardARandomTileColumnFirst) {
    // Out of sight the monster draws a column, then a row, of the whole 20 x 20 map and
    // takes the side step toward that tile: along the longer axis, diagonally on a tie.
    const MonsterTypes types(1, 0);
    std::set<std::string> kinds_of_step;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        monsters->init(0, 0);
        auto rat = place(types.m_rat, 5, 6);
        setSight(5, 6, 0);
        MathExtra::seed(seed);
        const int32_t tx = int32_t(MathExtra::getRandom(0, 19)), ty = int32_t(MathExtra::getRandom(0, 19));
        const int32_t sx = 5 < tx ? 1 : -1, sy = 6 < ty ? 1 : -1;
        const int32_t dx = std::abs(tx - 5), dy = std::abs(ty - 6);
        const auto expected = dx > dy ? std::make_pair(5 + sx, 6) : dx < dy ? std::make_pair(5, 6 + sy)
                                                                           : std::make_pair(5 + sx, 6 + sy);
        kinds_of_step.insert(dx > dy ? "column" : dx < dy ? "row" : "diagonal");
        MathExtra::seed(seed);
        rat->Update();
        EXPECT_EQ(std::make_pair(int32_t(rat->X), int32_t(rat->Y)), expected) << "seed " << seed;
        EXPECT_EQ(rat->look_side, tx > int32_t(rat->X) ? "right" : "left") << "seed " << seed;
    }
    EXPECT_EQ(kinds_of_step.size(), 3u);
}

TEST_F(Monsters, WanderingNeverStepsOntoTheHero) {
    // The hero in tall grass sees its diagonal neighbours only dimly: a monster there
    // wanders, and a wander toward the upper left would lead it onto the hero.
    const MonsterTypes types(1, 0);
    auto rat = place(types.m_rat, 11, 11);
    setSight(11, 11, 1);
    seedWhere([] { return MathExtra::getRandom(0, 19) <= 10 && MathExtra::getRandom(0, 19) <= 10; });
    rat->Update();
    EXPECT_FALSE(rat->X == hero->X && rat->Y == hero->Y);
    EXPECT_NE(std::make_pair(rat->X, rat->Y), std::make_pair(11u, 11u));
}

}  // namespace
