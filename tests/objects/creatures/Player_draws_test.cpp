// The hero's chances on the very draws that decide them: a draw equal to the dodge value,
// the last draw that still makes a blow critical, resistance equal to the draw, and the
// experience threshold itself. Each case fixes the draws and asserts the exact result.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "objects/creatures/Player.h"
#include "platform/debug_log.h"
#include "system/MathExtra.h"
#include "system/skillholder.h"
#include "ui/Log.h"
#include "fresh_run.h"

namespace {

class PlayerDraws : public testing_support::FreshRun, public ::testing::Test {
protected:
    // The hero of a new game.
    static std::shared_ptr<Player> hero(uint32_t cls) {
        game_assembly::tearDown();
        return std::make_shared<Player>(cls, 48);
    }
    // Seeds the random source so that its next draws are those `draws` wants.
    static void seedWhere(const std::function<bool()>& draws) {
        for (uint64_t s = 0; s < 2000000; ++s) {
            MathExtra::seed(s);
            if (draws()) {
                MathExtra::seed(s);
                return;
            }
        }
        FAIL() << "no seed gives the wanted draws";
    }

    platform::DebugLogCapture quiet;  // effects without pictures write diagnostics
};

TEST_F(PlayerDraws, ADrawEqualToTheDodgeValueDodgesAndOneAboveIsHit) {
    struct Case {
        uint32_t agility, dodge;
        uint32_t draw;
        bool dodged;
    };
    // Cleric: dodge_const 10; D = dodge + 10 + agility / 2, at most 80.
    const Case cases[] = {
        {2, 0, 11, true},  {2, 0, 12, false},   // D 11
        {3, 0, 11, true},  {3, 0, 12, false},   // D 11.5: the half point gives no twelfth draw
        {2, 200, 80, true}, {2, 200, 81, false}, // capped at 80
        {2, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("agility " + std::to_string(c.agility) + " dodge " + std::to_string(c.dodge) +
                     " draw " + std::to_string(c.draw));
        auto p = hero(Player::class_cleric);
        p->agility = c.agility;
        p->dodge = c.dodge;
        seedWhere([&] { return MathExtra::getRandom(0, 100) == c.draw; });
        const uint32_t before = p->health;
        p->GoDamage(10);
        // Not dodged: 10 less a third of strength 1, cut: 9.
        EXPECT_EQ(p->health, c.dodged ? before : before - 9);
    }
}

TEST_F(PlayerDraws, CriticalBlowOnDrawsBelowTheChanceWithItsExactValue) {
    struct Case {
        uint32_t chance, die, draw, extra_die;
        uint32_t damage;
    };
    // Berserker strength 6: class bonus 2, so a die of 4 sides rolls 1 to 6; bonus 3.
    const Case cases[] = {
        {20, 3, 19, 4, 15},  // (3 + 3 + 4) x 1.5
        {20, 3, 19, 5, 16},  // 16.5 cut to 16
        {20, 3, 20, 0, 6},   // the draw equal to the chance is no critical blow
        {0, 6, 0, 0, 9},     // no chance: not even the lowest draw
        {100, 1, 99, 6, 15}, // (3 + 1 + 6) x 1.5
        {100, 1, 100, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("chance " + std::to_string(c.chance) + " draw " + std::to_string(c.draw));
        auto p = hero(Player::class_rogue);
        p->weapon_damage_drops = 1;
        p->weapon_damage_sides = 4;
        p->weapon_damage_bonus = 3;
        p->critical_chance = c.chance;
        p->critical_damage_multiplier = 1.5;
        const bool critical = c.draw < c.chance;
        // Each hop (before the blow, and of the whole hero on a critical one) draws its start.
        seedWhere([&] {
            MathExtra::getRandom(0, 4);
            if (MathExtra::getRandom(1, 6) != c.die || MathExtra::getRandom(0, 100) != c.draw) return false;
            if (!critical) return true;
            MathExtra::getRandom(0, 4);
            return MathExtra::getRandom(1, 6) == c.extra_die;
        });
        Log::getInstance().clear();
        EXPECT_EQ(p->Attack(p->X), c.damage);
        const auto lines = Log::getInstance().lines();
        const bool logged = !lines.empty() && lines.front() == "HERO dealt Critical hit";
        EXPECT_EQ(logged, critical);
    }
}

TEST_F(PlayerDraws, LifeStealHealsTheSmallerOfTheDamageAndItsValue) {
    struct Case {
        uint32_t lifesteal, blow, healed;
    };
    const Case cases[] = {{10, 3, 3}, {2, 5, 2}, {4, 4, 4}, {5, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("lifesteal " + std::to_string(c.lifesteal) + " blow " + std::to_string(c.blow));
        auto p = hero(Player::class_cleric);
        p->lifesteal = c.lifesteal;
        p->weapon_damage_bonus = c.blow;  // no dice: the blow is the bonus alone
        p->critical_chance = 0;
        p->health = p->health_max - 20;
        MathExtra::seed(1);
        EXPECT_EQ(p->Attack(p->X), c.blow);
        EXPECT_EQ(p->health, p->health_max - 20 + c.healed);
    }
}

TEST_F(PlayerDraws, StunAndSlowHoldOnlyOnDrawsAboveTheResistance) {
    struct Case {
        uint32_t resist, draw;
        bool held;
    };
    // Berserker intelligence 1: a third rounds to 0, so R is the resist value itself.
    const Case cases[] = {{0, 0, false}, {0, 1, true}, {30, 30, false}, {30, 31, true},
                          {200, 80, false}, {200, 81, true}, {200, 100, true}};
    for (const Case& c : cases) {
        for (bool stun : {true, false}) {
            SCOPED_TRACE("resist " + std::to_string(c.resist) + " draw " + std::to_string(c.draw) +
                         (stun ? " stun" : " slow"));
            auto p = hero(Player::class_rogue);
            p->resist = c.resist;
            seedWhere([&] { return MathExtra::getRandom(0, 100) == c.draw; });
            if (stun) {
                p->stun();
                EXPECT_EQ(p->stunned, c.held);
            } else {
                p->slow();
                EXPECT_EQ(p->slowed, c.held);
            }
        }
    }
}

TEST_F(PlayerDraws, ALevelIsGainedOnlyAboveTheThreshold) {
    const uint32_t thresholds[] = {75, 187, 467, 1167, 2917, 7292, 18230, 45575, 113937};
    auto p = hero(Player::class_cleric);
    for (uint32_t i = 0; i < std::size(thresholds); ++i) {
        SCOPED_TRACE("threshold " + std::to_string(thresholds[i]));
        p->GoExp(thresholds[i] - p->exp);  // exactly on it
        EXPECT_EQ(p->lvl, i + 1);
        p->GoExp(1);
        EXPECT_EQ(p->lvl, i + 2);
        EXPECT_EQ(p->exp_next_lvl_last, thresholds[i]);
    }
    p->GoExp(284842 - p->exp + 1);  // past the last threshold nothing more is gained
    EXPECT_EQ(p->lvl, 10u);
}

TEST_F(PlayerDraws, HungerHurtsOnlyOnADrawOfZeroOnceTheLarderIsEmpty) {
    struct Case {
        int32_t food;
        uint32_t draw;
        bool hurt;
    };
    // The last bite is eaten in the same update that may then hurt.
    const Case cases[] = {{0, 0, true}, {0, 1, false}, {0, 5, false}, {1, 0, true}, {2, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("food " + std::to_string(c.food) + " draw " + std::to_string(c.draw));
        auto p = hero(Player::class_cleric);  // strength 1: a hit of 1 rolls 0 or 1
        p->food = c.food;
        Log::getInstance().clear();
        const uint32_t before = p->health;
        // The hunger draw, then the hit's sound and its roll of 1.
        seedWhere([&] {
            if (c.food > 1) return MathExtra::getRandom(0, 1) == 1;  // no hunger draw is made
            if (MathExtra::getRandom(0, 5) != c.draw) return false;
            MathExtra::getRandom(0, 1);
            return MathExtra::getRandom(0, 1) == 1;
        });
        p->EffectsUpdate();
        EXPECT_EQ(p->health, c.hurt ? before - 1 : before);
        const auto lines = Log::getInstance().lines();
        EXPECT_EQ(!lines.empty() && lines.front() == "Hero needs food!", c.hurt);
    }
}

}  // namespace
