/*
 * Drives a Player through its public fields and calls, then checks health, food, levels, bubbles,
 * log lines and the saved record. Heroes come from makeHero or plainHero, which end the previous
 * run first, because a game accepts one hero. Chance is handled in two ways: long loops compare a
 * frequency with its expected fraction, and seed searches imitate the draws in the order Player
 * makes them, then seed again with the seed found. An added or reordered draw in Player therefore
 * breaks the seed searches, which have to be changed with it.
 */
#include "objects/creatures/Player.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "objects/effects/Slash.h"
#include "platform/record_store.h"
#include "system/MathExtra.h"
#include "system/level_maker.h"
#include "system/skillholder.h"
#include "ui/Dialog.h"
#include "ui/Log.h"
#include "ui/TextBubble.h"
#include "session/game_session.h"
#include "ui/menu/game_assembly.h"

namespace {

// The hero of a new game.
std::shared_ptr<Player> makeHero(uint32_t cls = Player::class_cleric) {
    // The old run must end first: a Player made while the game already has its hero is an empty
    // object without a sprite, and the tests would dereference nothing.
    game_assembly::endRun();
    return std::make_shared<Player>(cls, 48);
}

// A hero who can neither dodge nor resist, so that single draws decide nothing unexpected.
std::shared_ptr<Player> plainHero() {
    auto p = makeHero(Player::class_cleric);
    // Base dodge 10 and half of agility 2 would give a dodge value of 11. With both at zero it is
    // 0, which a draw of 0 still meets, so tests that need a certain hit also pass false to
    // GoDamage, which leaves out the dodge draw.
    p->dodge_const = 0;
    p->agility = 0;
    return p;
}

// Off the stage the effects never end; long loops drop them so that they do not pile up.
void dropEffects(Player& p) {
    while (p.numChildren() > 1) p.removeChild(p.childAt(1).get());
}

}  // namespace

TEST(Player, ClassesStartWithTheirValues) {
    struct Row {
        uint32_t cls, str, agi, intel, hp;
    };
    // The comments further down call class_rogue the Berserker: it is the class with strength 6.
    const Row rows[] = {{Player::class_rogue, 6, 2, 1, 30},
                        {Player::class_huntress, 2, 6, 1, 25},
                        {Player::class_cleric, 1, 2, 6, 20}};
    for (const Row& r : rows) {
        auto p = makeHero(r.cls);
        EXPECT_EQ(GameSession::current().hero_class, r.cls);
        EXPECT_EQ(p->strength, r.str);
        EXPECT_EQ(p->agility, r.agi);
        EXPECT_EQ(p->intelligence, r.intel);
        EXPECT_EQ(p->health, r.hp);
        EXPECT_EQ(p->health_max, r.hp);
        EXPECT_EQ(p->health_max_clean, r.hp);
        EXPECT_EQ(p->food, 330);
        EXPECT_EQ(p->food_max, 330);
        EXPECT_EQ(p->exp, 0u);
        EXPECT_EQ(p->dodge_const, 10u);
        EXPECT_EQ(p->exp_next_lvl, 75u);
        EXPECT_EQ(p->lvl, 1u);
        EXPECT_FALSE(p->touchable);
        // Stops the test here if there is no sprite, since the next line dereferences it.
        ASSERT_TRUE(p->sprite);
        EXPECT_EQ(p->sprite->getChildByName("player"), p->Img);
    }
}

TEST(Player, OnlyOneHeroPerGame) {
    auto hero = makeHero();
    EXPECT_TRUE(GameSession::current().hero_made);
    auto second = std::make_shared<Player>(Player::class_rogue, 48);
    EXPECT_FALSE(second->isGameHero());
    EXPECT_FALSE(second->sprite);
    EXPECT_EQ(Player::getInstance(), hero.get());
    EXPECT_EQ(GameSession::current().hero_class, Player::class_cleric);  // the empty object changes nothing
    // Releasing the hero empties getInstance, but the game still counts its hero as made. A new
    // one is accepted only after tearDown.
    hero.reset();
    EXPECT_EQ(Player::getInstance(), nullptr);
    EXPECT_FALSE(std::make_shared<Player>(Player::class_rogue, 48)->isGameHero()) << "still the same game";
    game_assembly::tearDown();
    EXPECT_TRUE(std::make_shared<Player>(Player::class_rogue, 48)->isGameHero()) << "the next game";
}

TEST(Player, DodgeIsCappedAtEightyOneDrawsOfAHundredAndOne) {
    auto p = makeHero();
    // 200 + 10 + 1 is 211, capped at 80. Draws of 0 to 80 dodge, which is 81 of the 101 values, so
    // 20 of 101 blows hit.
    p->dodge = 200;
    // Each hit costs 9, about 180000 points over the loop. A hero who died on the way would take
    // no more damage, and his remaining turns would be counted as dodges.
    p->health = p->health_max = 1000000;
    MathExtra::seed(11);
    const int n = 100000;
    int hit = 0;
    for (int i = 0; i < n; ++i) {
        const uint32_t before = p->health;
        p->GoDamage(10);
        hit += p->health != before;
        dropEffects(*p);
    }
    // The margin is about three standard deviations for this n; the fixed seed makes the result
    // repeat exactly.
    EXPECT_NEAR(hit / double(n), 20.0 / 101.0, 0.004);
}

TEST(Player, DodgeKeepsTheHalfPoint) {
    auto p = makeHero(Player::class_cleric);  // agility 2, dodge_const 10
    EXPECT_DOUBLE_EQ(p->dodgeValue(), 11.0);
    p->agility = 3;
    EXPECT_DOUBLE_EQ(p->dodgeValue(), 11.5);  // floor(11.5) + 1 = 12 dodging draws
    p->dodge = 75;
    EXPECT_DOUBLE_EQ(p->dodgeValue(), 80.0);
}

TEST(Player, ArmourThatAbsorbsAllLeavesZeroOrOneEvenly) {
    auto p = plainHero();
    // 10 less 0.33 less 50 is far below zero, so each blow falls back to the coin of 0 or 1.
    p->armor = 50;
    p->health = p->health_max = 1000000;
    MathExtra::seed(3);
    const int n = 20000;
    uint32_t lost = 0;
    for (int i = 0; i < n; ++i) {
        const uint32_t before = p->health;
        p->GoDamage(10, false);
        dropEffects(*p);
        const uint32_t d = before - p->health;
        // The difference is unsigned, so health that rose would wrap to a huge number and fail
        // here as well.
        ASSERT_LE(d, 1u);
        lost += d;
    }
    EXPECT_NEAR(lost / double(n), 0.5, 0.02);
}

TEST(Player, DamageIsPowerLessStrengthThirdAndArmourCut) {
    struct Row {
        uint32_t power, strength, armor, armor_bonus, expected;
    };
    // The third of strength stays a fraction until the armour is off, and only the result is cut.
    // Cutting the third first would give 10 - 2 - 3 = 5 in the third row instead of 4.
    const Row rows[] = {
        {10, 1, 0, 0, 9},   // 10 - 0.33 = 9.67 -> 9
        {10, 6, 2, 0, 6},   // 10 - 2 - 2 = 6
        {10, 7, 2, 1, 4},   // 10 - 2.33 - 3 = 4.67 -> 4
        {3, 9, 0, 0, 0},    // exactly 0 -> a coin of 0 or 1 (checked below)
    };
    for (const Row& r : rows) {
        auto p = plainHero();
        p->strength = r.strength;
        p->armor = r.armor;
        p->armor_bonus = r.armor_bonus;
        p->health = p->health_max = 100;
        MathExtra::seed(5);
        p->GoDamage(r.power, false);
        if (r.expected > 0) {
            EXPECT_EQ(100 - p->health, r.expected) << r.power << " " << r.strength;
        } else {
            EXPECT_LE(100 - p->health, 1u);
        }
    }
}

TEST(Player, DeathAtOneHealthOnlyOnceFromTwoTicks) {
    // Burning draws the hit sound, then the 0-or-1 damage; find a seed whose damage draw is 1.
    uint64_t s = 0;
    // The search repeats the draws of a burning hit in their order: the sound first, then the
    // damage. Without the first call it would test the wrong draw.
    for (;; ++s) {
        MathExtra::seed(s);
        MathExtra::getRandom(0, 1);
        if (MathExtra::getRandom(0, 1) == 1) break;
    }
    auto p = plainHero();
    const auto classPicture = p->Img;
    p->health = 1;
    p->onfire = 3;
    // Two effects are due in one update. The burn takes the last point, and what follows must
    // leave health at 0 rather than wrap the unsigned value.
    p->onpoisened = 3;
    MathExtra::seed(s);
    p->EffectsUpdate();
    EXPECT_FALSE(p->alive);
    EXPECT_EQ(p->health, 0u);
    EXPECT_NE(p->Img, classPicture);
    EXPECT_EQ(p->sprite->getChildByName("player"), p->Img);
    // The death picture replaces the class picture under the same name; a second child would mean
    // that both are shown.
    EXPECT_EQ(p->sprite->numChildren(), 1u);
    EXPECT_EQ(p->onfire, 2);
}

TEST(Player, DeadHeroTakesNoFurtherDamage) {
    auto p = plainHero();
    p->health = 1;
    p->GoDamage(100, false);
    ASSERT_FALSE(p->alive);
    MathExtra::seed(1);
    // Notes the first value after seed 1 and seeds again. If the blow on the dead hero drew
    // anything, the next value would be a later one of the sequence.
    const uint32_t before = MathExtra::getRandom(0, 1000);
    MathExtra::seed(1);
    p->GoDamage(100, false);  // draws nothing
    EXPECT_EQ(MathExtra::getRandom(0, 1000), before);
    EXPECT_EQ(p->health, 0u);
}

TEST(Player, RefusedMoveEatsNothingAndTicksNothing) {
    for (int which = 0; which < 2; ++which) {
        auto p = plainHero();
        p->X = 5;
        p->Y = 5;
        (which == 0 ? p->stunned : p->slowed) = true;
        p->onfire = 4;
        const int32_t food = p->food;
        const uint32_t health = p->health;
        // The refusal uses up the stun or the slow, so the same call succeeds next time. Only the
        // move that succeeds costs a bite of food and a tick of fire.
        EXPECT_FALSE(p->move(6, 5));
        EXPECT_EQ(p->X, 5u);
        EXPECT_EQ(p->food, food);
        EXPECT_EQ(p->onfire, 4);
        EXPECT_EQ(p->health, health);
        EXPECT_FALSE(p->stunned);
        EXPECT_FALSE(p->slowed);
        EXPECT_TRUE(p->move(6, 5));
        EXPECT_EQ(p->X, 6u);
        EXPECT_EQ(p->food, food - 1);
        EXPECT_EQ(p->onfire, 3);
    }
}

TEST(Player, StunnedAttackFailsButTurnsAndEats) {
    auto p = plainHero();
    p->X = 5;
    p->weapon_damage_bonus = 10;
    p->stunned = true;
    p->slowed = true;
    const int32_t food = p->food;
    // Unlike a refused move, a stunned attack counts as a turn: it returns 0 despite the bonus of
    // 10, but the hero still turns to the target's column and eats. It clears the slow along with
    // the stun.
    EXPECT_EQ(p->Attack(6), 0u);
    EXPECT_EQ(p->look_side, "right");
    EXPECT_EQ(p->food, food - 1);
    EXPECT_FALSE(p->stunned);
    EXPECT_FALSE(p->slowed);
}

TEST(Player, SlowedAttackIsOrdinaryAndTheSlowStopsTheNextMove) {
    auto p = plainHero();
    p->X = 5;
    p->weapon_damage_bonus = 7;
    p->slowed = true;
    MathExtra::seed(2);
    // No dice are set, so the blow is the bonus alone. The slow survives the attack and is spent
    // by the move after it.
    EXPECT_EQ(p->Attack(4), 7u);
    EXPECT_TRUE(p->slowed);
    EXPECT_FALSE(p->move(4, 5));
    EXPECT_FALSE(p->slowed);
}

TEST(Player, ExperienceGainsOneLevelPerGain) {
    auto p = makeHero();
    p->GoExp(70);
    EXPECT_EQ(p->lvl, 1u);
    p->GoExp(130);  // 200: above 75 and above 187, but only one level
    EXPECT_EQ(p->lvl, 2u);
    EXPECT_EQ(p->exp_next_lvl_last, 75u);
    EXPECT_EQ(p->exp_next_lvl, 187u);
    // Adds nothing but makes the threshold check run again: 200 is above 187, so the level held
    // back by the previous gain comes now.
    p->GoExp(0);
    EXPECT_EQ(p->lvl, 3u);
    EXPECT_EQ(p->exp_next_lvl, 467u);
}

TEST(Player, ThresholdsUpToLevelTen) {
    auto p = makeHero();
    const uint32_t thresholds[] = {75, 187, 467, 1167, 2917, 7292, 18230, 45575, 113937, 284842};
    // More than all ten thresholds, so each GoExp(0) in the loop climbs one level. The last of
    // them is made at level 10 and must change nothing, although 1000000 is above 284842.
    p->GoExp(1000000);
    for (uint32_t lvl = 2; lvl <= 10; ++lvl) {
        EXPECT_EQ(p->lvl, lvl);
        EXPECT_EQ(p->exp_next_lvl_last, thresholds[lvl - 2]);
        EXPECT_EQ(p->exp_next_lvl, thresholds[lvl - 1]);
        p->GoExp(0);
    }
    EXPECT_EQ(p->lvl, 10u);
    EXPECT_EQ(p->exp_next_lvl, 284842u);
}

TEST(Player, CriticalHundredHitsOnHundredOfHundredAndOne) {
    auto p = makeHero(Player::class_rogue);  // strength 6: B = 2
    // The critical draw runs from 0 to 100 and must be below the chance, so a chance of 100 still
    // misses on a draw of exactly 100.
    p->critical_chance = 100;
    p->critical_damage_multiplier = 2;
    p->weapon_damage_bonus = 100;  // no dice: a plain blow is 100, a critical one (100 + d) * 2
    MathExtra::seed(9);
    const int n = 50500;
    int crit = 0;
    for (int i = 0; i < n; ++i) {
        crit += p->Attack(p->X) > 100;
        dropEffects(*p);
    }
    EXPECT_NEAR(crit / double(n), 100.0 / 101.0, 0.002);
    // About 500 plain blows are expected; this makes sure that a chance of 100 is not treated as
    // certainty.
    EXPECT_LT(crit, n);
}

TEST(Player, BlowRollsDiceWithTheClassBonus) {
    // The class bonus widens each die rather than being added to the sum. The huntress rolls two
    // dice of 2 + 2 sides plus 1: at least 1 + 1 + 1 = 3, at most 4 + 4 + 1 = 9.
    struct Row {
        uint32_t cls, drops, sides, bonus, minDmg, maxDmg;
    };
    // Berserker strength 6 -> B 2; Huntress agility 6 -> B 2; Cleric intelligence 6 -> B 2.
    const Row rows[] = {{Player::class_rogue, 1, 4, 0, 1, 6},
                        {Player::class_huntress, 2, 2, 1, 3, 9},
                        {Player::class_cleric, 0, 0, 0, 0, 0}};
    for (const Row& r : rows) {
        auto p = makeHero(r.cls);
        p->weapon_damage_drops = r.drops;
        p->weapon_damage_sides = r.sides;
        p->weapon_damage_bonus = r.bonus;
        MathExtra::seed(4);
        uint32_t lo = 1000, hi = 0;
        // The rarest extreme is one roll in 16, for two dice of four sides, so 3000 blows
        // practically always show both ends.
        for (int i = 0; i < 3000; ++i) {
            const uint32_t d = p->Attack(p->X);
            lo = std::min(lo, d);
            hi = std::max(hi, d);
        }
        EXPECT_EQ(lo, r.minDmg) << r.cls;
        EXPECT_EQ(hi, r.maxDmg) << r.cls;
    }
}

TEST(Player, LifeStealAtFullHealthGainsNothing) {
    auto p = makeHero();
    p->lifesteal = 3;
    p->weapon_damage_bonus = 5;
    MathExtra::seed(1);
    p->Attack(p->X);
    EXPECT_EQ(p->health, p->health_max);
    p->health -= 10;
    p->Attack(p->X);
    // The heal is the smaller of the lifesteal 3 and the blow 5: ten points down, three back.
    EXPECT_EQ(p->health, p->health_max - 7);
}

TEST(Player, HealingAndEatingAreCapped) {
    auto p = makeHero();
    p->health = 15;
    p->GoHealth(3);
    EXPECT_EQ(p->health, 18u);
    p->GoHealth(100);
    EXPECT_EQ(p->health, p->health_max);
    p->food = 100;
    // The argument is a percentage of food_max: half of 330 is 165. The second call would reach
    // 595 and stops at 330.
    p->GoEat(50);  // +165
    EXPECT_EQ(p->food, 265);
    p->GoEat(100);
    EXPECT_EQ(p->food, 330);
}

TEST(Player, HungerHurtsOnOneInSixAndTicksGoBelowZero) {
    auto p = plainHero();
    p->food = 0;
    p->health = p->health_max = 100000;
    MathExtra::seed(8);
    const int n = 30000;
    for (int i = 0; i < n; ++i) {
        p->EffectsUpdate();
        dropEffects(*p);
    }
    EXPECT_EQ(p->food, 0);
    // The fire counter falls on every update, even when nothing burns. Only a positive count may
    // hurt, or the loss below would be far above one point in twelve turns.
    EXPECT_EQ(p->onfire, -n);
    // Each hunger pang deals 0 or 1, so about 1/12 of the turns cost a point.
    EXPECT_NEAR((100000 - p->health) / double(n), 1.0 / 12.0, 0.01);
}

TEST(Player, ResistanceRoundsHalvesUp) {
    auto p = makeHero(Player::class_rogue);  // intelligence 1: 0.33 -> 0
    EXPECT_EQ(p->resistValue(), 0u);
    // Resistance goes to the nearest whole number, whereas damage is cut: 0.67 counts as 1 here.
    p->intelligence = 2;  // 0.67 -> 1
    EXPECT_EQ(p->resistValue(), 1u);
    p->intelligence = 6;  // 2
    p->intelligence_bonus = 1;  // 7/3 = 2.33 -> 2
    EXPECT_EQ(p->resistValue(), 2u);
    p->resist = 100;
    EXPECT_EQ(p->resistValue(), 80u);
}

TEST(Player, StunTakesHoldUnlessResisted) {
    auto p = makeHero(Player::class_rogue);  // R = 0: held unless the draw is 0
    MathExtra::seed(6);
    int held = 0;
    const int n = 20200;
    for (int i = 0; i < n; ++i) {
        // Cleared each time, or a resisted stun would be counted as held because of an earlier
        // one.
        p->stunned = false;
        p->stun();
        held += p->stunned;
        dropEffects(*p);
    }
    EXPECT_NEAR(held / double(n), 100.0 / 101.0, 0.003);
}

TEST(Player, FacingMirrorsTheInnerContainer) {
    auto p = makeHero();
    p->X = 5;
    p->Y = 5;
    p->move(6, 5);
    EXPECT_EQ(p->look_side, "right");
    EXPECT_DOUBLE_EQ(p->sprite->scaleX, -1);
    // Mirroring flips the picture about its left edge, into the cell to the left. Moving the
    // container one tile of 48 px brings it back over the hero's own cell.
    EXPECT_DOUBLE_EQ(p->sprite->x, 48);
    p->move(6, 6);  // same column: unchanged
    EXPECT_EQ(p->look_side, "right");
    p->Attack(3);
    EXPECT_EQ(p->look_side, "left");
    EXPECT_DOUBLE_EQ(p->sprite->scaleX, 1);
    EXPECT_DOUBLE_EQ(p->sprite->x, 0);
}

TEST(Player, WalkGlideStepsHalfwayAtMostSix) {
    auto p = makeHero();
    // X is the cell and x the position in pixels. Setting the cell alone leaves the hero drawn at
    // the old place for motionFrame to move.
    p->X = 1;  // target 48, 0
    p->motionFrame();
    EXPECT_DOUBLE_EQ(p->x, 6);
    // Steps stay at 6 while 12 px or more remain: from 36, half of the last 12 is still 6, which
    // gives 42.
    for (int i = 0; i < 6; ++i) p->motionFrame();
    EXPECT_DOUBLE_EQ(p->x, 42);
    p->motionFrame();  // 6 left: half is 3
    EXPECT_DOUBLE_EQ(p->x, 45);
    p->motionFrame();  // 3 left: 1.5
    EXPECT_DOUBLE_EQ(p->x, 46.5);
    p->motionFrame();  // 1.5 left: arrived, not snapped
    EXPECT_DOUBLE_EQ(p->x, 46.5);
}

TEST(Player, JumpArcsAndEndsOnArrival) {
    auto p = makeHero();
    p->X = 2;  // 96 px to the right, same row
    p->jump = true;
    // Each axis takes half its distance, and y is lifted by a quarter of the remaining x distance.
    // A step longer than 20 is replaced by 12, a shorter one is kept. The lift shrinks as x closes
    // in, which brings the hero back down to his row.
    p->motionFrame();
    // x step 48 > 20 -> 12; y step 0 - 96/4 = -24 -> -12
    EXPECT_DOUBLE_EQ(p->x, 12);
    EXPECT_DOUBLE_EQ(p->y, -12);
    p->motionFrame();  // dx 84: x 42 -> 12; dy 12: 6 - 21 = -15 kept
    EXPECT_DOUBLE_EQ(p->x, 24);
    EXPECT_DOUBLE_EQ(p->y, -27);
    int frames = 0;
    // The frame limit turns a jump that never ends into a failed check instead of a hang.
    while (p->jump && frames < 200) {
        p->motionFrame();
        ++frames;
    }
    EXPECT_FALSE(p->jump);
    // Arrival does not snap to the cell, so the end position is checked within 2 px.
    EXPECT_NEAR(p->x, 96, 2);
    EXPECT_NEAR(p->y, 0, 2);
}

namespace {

// The texts of the bubbles over the hero, oldest first.
std::vector<std::string> bubbles(const Player& p) {
    std::vector<std::string> out;
    // The children also hold the sprite and the slashes, so the cast picks out the bubbles. Their
    // order is the order in which they were added.
    for (const auto& child : p.children())
        if (auto* b = dynamic_cast<TextBubble*>(child.get())) out.push_back(b->field().text);
    return out;
}

size_t slashes(const Player& p) {
    size_t n = 0;
    for (const auto& child : p.children()) n += dynamic_cast<Slash*>(child.get()) != nullptr;
    return n;
}

}  // namespace

TEST(Player, HitsShowTheirDamageAndAZeroShowsOnlyTheSlash) {
    // Power 0 leaves a coin of 0 or 1; find one seed of each.
    for (uint32_t want : {0u, 1u}) {
        uint64_t s = 0;
        for (;; ++s) {
            MathExtra::seed(s);
            MathExtra::getRandom(0, 1);
            if (MathExtra::getRandom(0, 1) == want) break;
        }
        auto p = plainHero();
        // The search has used up the draws of this seed; seeding again gives GoDamage the same
        // two, sound and coin.
        MathExtra::seed(s);
        p->GoDamage(0, false);
        EXPECT_EQ(slashes(*p), 1u);
        if (want == 0) {
            EXPECT_TRUE(bubbles(*p).empty());
            EXPECT_EQ(p->health, p->health_max);
        } else {
            EXPECT_EQ(bubbles(*p), std::vector<std::string>{"-1"});
        }
    }
}

TEST(Player, HealingAndEatingAlwaysShowTheirBubble) {
    auto p = makeHero();
    p->GoHealth(10);  // full health: a gain of 0
    p->GoEat(100);    // full larder
    EXPECT_EQ(bubbles(*p), (std::vector<std::string>{"+0", "yum-yum"}));
}

TEST(Player, ADodgeShowsItsWordAndNoSlash) {
    auto p = makeHero();
    // 100 + 10 + 1 is capped at 80. GoDamage makes the dodge draw before any other, so the search
    // below looks at the first draw alone.
    p->dodge = 100;  // D = 80
    uint64_t s = 0;
    for (;; ++s) {
        MathExtra::seed(s);
        if (MathExtra::getRandom(0, 100) <= 80) break;
    }
    MathExtra::seed(s);
    p->GoDamage(50);
    EXPECT_EQ(p->health, p->health_max);
    EXPECT_EQ(bubbles(*p), std::vector<std::string>{"dodged"});
    EXPECT_EQ(slashes(*p), 0u);
}

TEST(Player, DeathOnHardEndsTheSavedGameAndNormalKeepsIt) {
    for (uint32_t difficulty : {0u, 1u}) {
        // A new store in memory for each difficulty, so that the record changed in one pass is not
        // seen in the next.
        platform::setRecordStore(std::make_unique<platform::MemoryRecordStore>());
        (*platform::recordStore().get("morvath_save_2"))["canload"] = true;
        auto p = plainHero();
        // Set after plainHero has ended the previous run, so that the value belongs to this hero's
        // run.
        GameSession::current().difficulty = difficulty;
        p->health = 2;
        p->GoDamage(50, false);
        EXPECT_FALSE(p->alive);
        EXPECT_EQ(p->health, 0u);
        EXPECT_EQ(Dialog::getInstance().shown_title, "GAME OVER");
        platform::recordStore().forgetAll();  // read back what was flushed
        // A missing field would read as true, so false on difficulty 1 has to come from a value
        // really written.
        const bool canload = platform::field(*platform::recordStore().get("morvath_save_2"), "canload").asBool(true);
        EXPECT_EQ(canload, difficulty == 0) << difficulty;
    }
    game_assembly::endRun();
}

TEST(Player, LogLinesOfDamageHealingAndLevels) {
    auto p = plainHero();
    p->health = p->health_max = 25;
    p->GoDamage(4, false);  // 4 - 1/3 -> 3
    // Three points are missing, so the line names the 3 gained and not the 5 asked for.
    p->GoHealth(5);
    p->GoExp(80);
    const std::vector<std::string> lines = Log::getInstance().lines();  // newest first
    // Guards the four indexes below: a shorter log ends the test instead of reading past its end.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Hero gains LVL 2");
    EXPECT_EQ(lines[1], "Hero cured 0 HP");  // the level-up's own healing, at full health
    EXPECT_EQ(lines[2], "Hero cured 3 HP");
    EXPECT_EQ(lines[3], "Hero taking 3 damage. HP: 22");
    game_assembly::endRun();  // and the level-up screen it opened
}

TEST(Player, AZeroHitWritesNoLine) {
    uint64_t s = 0;
    for (;; ++s) {
        MathExtra::seed(s);
        MathExtra::getRandom(0, 1);
        if (MathExtra::getRandom(0, 1) == 0) break;
    }
    auto p = plainHero();
    MathExtra::seed(s);
    p->GoDamage(0, false);
    // This also needs an empty log at the start, so lines left by an earlier test would fail it.
    EXPECT_TRUE(Log::getInstance().lines().empty());
}

TEST(Player, LifeStealAtFullHealthStillShowsAndLogsAGainOfZero) {
    auto p = makeHero();
    p->lifesteal = 3;
    p->weapon_damage_bonus = 5;
    MathExtra::seed(1);
    p->Attack(p->X);
    // The blow of 5 offers 3 points to a hero at full health; the gain of 0 is still shown and
    // logged, unlike a hit of 0.
    EXPECT_EQ(bubbles(*p), std::vector<std::string>{"+0"});
    EXPECT_EQ(Log::getInstance().lines().at(0), "Hero cured 0 HP");
}
