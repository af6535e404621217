// How the automatic player weighs a fight: the mean blow and hurt from the hero's and the
// monster's shown fields, worked out by hand for small cases.
#include <gtest/gtest.h>

#include <memory>

#include "app/bot/bot_judgement.h"
#include "objects/creatures/MonsterBase.h"
#include "objects/creatures/MonsterTypes.h"
#include "objects/creatures/Player.h"
#include "session/game_session.h"

namespace {

struct Fixture {
    Player hero{Player::class_rogue, 48};
    std::shared_ptr<MonsterBase> foe = std::make_shared<MonsterBase>(MonsterTypes(1, 0).m_rat);
    Fixture() {
        GameSession::current().hero_class = Player::class_rogue;
        hero.strength = 3;  // a third of it, 1, is taken off every hit and added to every die
        hero.strength_bonus = hero.agility = hero.agility_bonus = hero.armor = hero.armor_bonus = hero.dodge = 0;
        hero.dodge_const = 0;
        foe->armor = foe->dodge = 0;
    }
};

TEST(BotJudgement, TheMeanBlowCountsDiceSidesTheMainAttributeAndTheBonus) {
    struct Case {
        uint32_t drops, sides, bonus;
        double mean;
    };
    // Each die runs 1 to sides + 1 (strength 3 / 3).
    for (const Case c : {Case{0, 0, 0, 0.0}, Case{1, 4, 0, 3.0}, Case{2, 4, 1, 7.0}, Case{1, 1, 5, 6.5}}) {
        Fixture f;
        f.hero.weapon_damage_drops = c.drops;
        f.hero.weapon_damage_sides = c.sides;
        f.hero.weapon_damage_bonus = c.bonus;
        EXPECT_DOUBLE_EQ(bot::meanBlow(f.hero), c.mean) << c.drops << "d" << c.sides << "+" << c.bonus;
    }
}

TEST(BotJudgement, TheMeanHurtCountsTheRollTheReductionAndTheDodge) {
    Fixture f;
    f.foe->damage = 4;  // rolls 0..4, less 1 for strength: 0.5 (for the 0 or 1), 0.5, 1, 2, 3
    EXPECT_NEAR(bot::meanHurt(f.hero, *f.foe), 7.0 / 5 * (1 - 1 / 101.0), 1e-9);
    f.hero.dodge_const = 100;  // the dodge stops at 80: 81 draws of 101 miss
    EXPECT_NEAR(bot::meanHurt(f.hero, *f.foe), 7.0 / 5 * (20 / 101.0), 1e-9);
}

TEST(BotJudgement, AStrongerFoeCostsMoreHealth) {
    Fixture f;
    f.hero.weapon_damage_drops = 1;
    f.hero.weapon_damage_sides = 4;
    f.foe->damage = 4;
    f.foe->health = 10;
    const double weak = bot::expectedLoss(f.hero, *f.foe);
    f.foe->health = 20;
    EXPECT_NEAR(bot::expectedLoss(f.hero, *f.foe), 2 * weak, 1e-9);
    f.foe->armor = 2;  // blows of 3 on average now take off 1
    EXPECT_NEAR(bot::expectedLoss(f.hero, *f.foe), 6 * weak, 1e-9);
    f.foe->dodge = 100;  // it dodges on every draw but one of 101... counted as a hit in a hundred
    EXPECT_GT(bot::expectedLoss(f.hero, *f.foe), 100 * weak);
}

TEST(BotJudgement, TheFitLevelGrowsWithTheDepthFromOneToTen) {
    EXPECT_EQ(bot::fitLevel(1), 1u);
    EXPECT_EQ(bot::fitLevel(25), 10u);
    for (int32_t d = 1; d < 25; ++d) EXPECT_LE(bot::fitLevel(d), bot::fitLevel(d + 1)) << d;
    EXPECT_EQ(bot::fitLevel(40), bot::fitLevel(25)) << "beyond the last depth";
}

}  // namespace
