// The fourteen skills: their constructor values and descriptions, the tick, and what each
// changes while active and how it is taken back.
#include <gtest/gtest.h>

#include <cmath>
#include <typeinfo>

#include "objects/skills/skill_fixture.h"
#include "objects/skills/Bash.h"
#include "objects/skills/Blessing.h"
#include "objects/skills/CriticalShoot.h"
#include "objects/skills/Dodge.h"
#include "objects/skills/DragonScale.h"
#include "objects/skills/GreatVitality.h"
#include "objects/skills/Haste.h"
#include "objects/skills/Heal.h"
#include "objects/skills/LifeSteal.h"
#include "objects/skills/PathOfExile.h"
#include "objects/skills/RetentionOfEvil.h"
#include "objects/skills/ShadowWalk.h"
#include "objects/skills/Weakness.h"


// Every skill of the three class lists, in list order, as the lists build them.
TEST_F(SkillTest, ClassListsHoldTheSkillsWithTheirValuesAndDescriptions) {
    // Expected constructor values of one skill; the duration is the one before any use, which some
    // skills change when activated.
    struct Row {
        const char* name;
        uint32_t cooldown, duration, icon;
        const char* description;
    };
    // Outer order is rogue, huntress, cleric, the same as in the array of built lists below; the
    // two are walked with one index.
    const std::vector<std::vector<Row>> lists = {
        {
            {"Great Vitality", 18, 9, 1, "Temporarily increases your health by 7/13/20 (for 9 turns)"},
            {"Dragon Scale", 13, 3, 2, "Temporarily increases your armor by 2/4/6 (for 3 turns)"},
            {"Bash", 13, 5, 3, "Adds you ability to stun 20/40/60% (for 5 turns)"},
            {"Jump", 30, 1, 12, "You can overcome a few cells in a single move. Upgrade reduces the cooldown."},
            {"Life Steal", 34, 5, 14, "With each successful hit hero gets 1/2/3 hp"},
        },
        {
            {"Critical Shoot", 10, 1, 4, "Makes the next shot 100% critical (Multiplier 1.3/1.6/1.9)"},
            {"Trap", 25, 1, 13, "Sets the slow-trap. Upgrade reduces the cooldown."},
            {"Shadow Walk", 13, 3, 5, "Makes you invisible for 2/4/6 turns"},
            {"Dodge", 14, 4, 7, "Temporarily increases dodge chance by 15/30/45% (for 4 turns)"},
        },
        {
            {"Healing", 34, 1, 6, "Hero heals 4/6/8 hp"},
            {"Weakness", 10, 4, 8, "Weakens the monster. Upgrade increases time the use of."},
            {"Evil Retention", 13, 2, 9, "Adds you ability to immobilize monster. Upgrade increases time the use of."},
            {"Blessing", 13, 4, 10, "Temporarily increases your intelligence by 4/7/10 (for 4 turns)"},
            {"Exile", 13, 1, 11, "Monster gets damage equal double his attack. Upgrade reduces cooldown."},
        },
    };
    const std::vector<SkillPtr>* built[] = {&skillholder::getInstance().SKILL_LIST_ROGUE, &skillholder::getInstance().SKILL_LIST_HUNTRESS,
                                            &skillholder::getInstance().SKILL_LIST_CLERIC};
    for (size_t c = 0; c < 3; ++c) {
        // Must stop the test when the sizes differ, because the inner loop indexes the built list
        // by the expected size.
        ASSERT_EQ(built[c]->size(), lists[c].size()) << "class " << c;
        for (size_t i = 0; i < lists[c].size(); ++i) {
            const Row& row = lists[c][i];
            const SkillBase& s = *(*built[c])[i];
            SCOPED_TRACE(row.name);
            EXPECT_EQ(s.NAME, row.name);
            EXPECT_EQ(s.colddown_reset, row.cooldown);
            EXPECT_EQ(s.deactivate_turns, row.duration);
            EXPECT_EQ(s.sprite_frame, row.icon);
            EXPECT_EQ(s.discription, row.description);
            // a fresh record is ready, inactive and at level 1 of 3
            EXPECT_EQ(s.colddown, 0u);
            EXPECT_TRUE(s.enabled);
            EXPECT_FALSE(s.activated);
            EXPECT_EQ(s.skill_lvl, 1u);
            EXPECT_EQ(s.skill_lvl_max, 3u);
            // an active skill stays disabled: the cooldown exceeds the longest duration by 2
            const bool lengthened = s.NAME == "Weakness" || s.NAME == "Evil Retention";
            // Weakness at level 3 is the tightest case: cooldown 10, duration 4 + 3 = 7. The tap's
            // tick leaves 9 and six turns leave 3, still above the 1 at which a skill is ready;
            // the seventh turn ends it. With a cooldown of only duration + 1, the skill would be
            // ready again during its last active turn.
            const uint32_t longest = s.NAME == "Shadow Walk" ? 6 : s.deactivate_turns + (lengthened ? 3 : 0);
            EXPECT_GE(s.colddown_reset, longest + 2);
        }
    }
    // The classes are 0 to 2; a number past them gives an empty list.
    EXPECT_EQ(skillholder::makeClassList(3).size(), 0u);
}

TEST_F(SkillTest, ABaseRecordStartsWithItsDefaults) {
    SkillBase s;
    EXPECT_EQ(s.NAME, "noname");
    EXPECT_EQ(s.colddown_reset, 10u);
    EXPECT_EQ(s.sprite_frame, 0u);
    EXPECT_EQ(s.deactivate_turns, 3u);
    EXPECT_EQ(s.discription, "no discription");
    // Copies the record, so it outlives the temporary value that toRecord returns.
    const auto r = *s.toRecord().asRecord();
    // The number of stored keys; storing another field of the skill changes it.
    EXPECT_EQ(r.size(), 10u);
    EXPECT_EQ(platform::field(r, "NAME").asText(), "noname");
    EXPECT_EQ(platform::field(r, "colddown_reset").asUnsigned(), 10u);
    EXPECT_TRUE(platform::field(r, "enabled").asBool(false));
    EXPECT_EQ(platform::field(r, "skill_lvl_max").asUnsigned(), 3u);
}

// Dragon Scale (C 13, D 3): armour for the next three turns, cooldown 9 at the end, ready
// again after 8 attack turns; turns without an attack do not count once it has ended.
TEST_F(SkillTest, OneUseOfDragonScaleFromTapToReady) {
    // Learned through a load, so that the tap and the turns go through the bar and not straight to
    // the skill.
    learn({{"Dragon Scale", 1}});
    auto& bar = skillholder::getInstance();
    SkillBase& scale = learned(0);
    hero->armor = 1;
    bar.tapSkill(0);
    EXPECT_EQ(scale.colddown, 12u);  // activated at 13, ticked at once
    EXPECT_EQ(hero->armor, 3u);
    for (int turn = 1; turn <= 3; ++turn) {
        EXPECT_TRUE(scale.activated) << "before turn " << turn;
        EXPECT_EQ(hero->armor, 3u) << "during turn " << turn;
        // Only the second turn is an attack, yet all three count: while a skill is active, each
        // turn lowers both its duration and its cooldown.
        bar.Update(turn == 2);
    }
    EXPECT_FALSE(scale.activated);
    // 13 at activation, 12 after the tap's own tick, then 11, 10 and 9 over three turns.
    EXPECT_EQ(scale.colddown, 9u);
    EXPECT_EQ(hero->armor, 1u);
    EXPECT_TRUE(logged("Skill Dragon Scale deactivated"));
    bar.Update(false);
    EXPECT_EQ(scale.colddown, 9u);  // a step does not count
    // Eight attacks take the cooldown from 9 to 1, and 1 already means ready. The check before
    // each attack shows that the skill is not ready any sooner.
    for (int attack = 1; attack <= 8; ++attack) {
        EXPECT_FALSE(scale.enabled) << "after " << attack - 1 << " attack turns";
        bar.Update(true);
    }
    EXPECT_TRUE(scale.enabled);
    EXPECT_EQ(scale.colddown, 1u);
}

// The tick's own rules: 1 is as good as 0 for being ready, and the cooldown never wraps.
TEST_F(SkillTest, TickCountsDownToZeroAndEnablesAtOne) {
    SkillBase s("x", 10, 0, 3);
    // Set directly, without an activation, so the ticks act on the cooldown alone.
    s.colddown = 3;
    s.enabled = false;
    s.Update();
    EXPECT_EQ(s.colddown, 2u);
    EXPECT_FALSE(s.enabled);
    s.Update();
    EXPECT_EQ(s.colddown, 1u);
    EXPECT_TRUE(s.enabled);
    // Two ticks from 1: the first reaches 0, the second must stay there, where an unsigned count
    // would otherwise wrap to a huge number.
    s.Update();
    s.Update();
    EXPECT_EQ(s.colddown, 0u);
    EXPECT_TRUE(s.enabled);
}

TEST_F(SkillTest, GreatVitalityAddsTheCutBonusAndNeverKillsWhenItEnds) {
    const uint32_t added[] = {6, 13, 20};
    for (uint32_t lvl = 1; lvl <= 3; ++lvl) {
        GreatVitality s(18, 9, 1, 10);
        s.skill_lvl = lvl;
        hero->health = 10;
        hero->health_max = hero->health_max_clean = 20;
        s.Activate();
        EXPECT_EQ(s.vitAdded(), added[lvl - 1]) << lvl;
        EXPECT_EQ(hero->health_max, 20 + added[lvl - 1]);
        EXPECT_EQ(hero->health_max_clean, 20 + added[lvl - 1]);
        // The maximum is raised along with the health, so the healing is not cut off: at level 1
        // the hero goes from 10 of 20 to 16 of 26.
        EXPECT_EQ(hero->health, std::min(10 + added[lvl - 1], 20 + added[lvl - 1]));
        // Taking the whole bonus back from this health would leave 0; the skill must stop at 1.
        hero->health = added[lvl - 1];  // no more health than the bonus
        s.Deactivate();
        EXPECT_EQ(hero->health, 1u) << "the end of the skill never kills";
        EXPECT_EQ(hero->health_max, 20u);
        EXPECT_EQ(hero->health_max_clean, 20u);
        EXPECT_EQ(s.vitAdded(), 0u);
    }
    // Written by the level 1 pass, which heals 6; the log is not emptied between levels, so the
    // line is still there.
    EXPECT_TRUE(logged("Hero cured 6 HP"));
    // The ordinary case, where health exceeds the bonus: 15 rises to 21 of 26 and falls back to
    // 15.
    hero->health = 15;
    GreatVitality s(18, 9, 1, 10);
    s.Activate();
    s.Deactivate();
    EXPECT_EQ(hero->health, 15u);  // healed 6, given back 6
}

TEST_F(SkillTest, DragonScaleAddsTwoThreeFiveAndStopsAtZero) {
    const uint32_t added[] = {2, 3, 5};
    for (uint32_t lvl = 1; lvl <= 3; ++lvl) {
        DragonScale s(13, 3, 2, 2);
        s.skill_lvl = lvl;
        hero->armor = 4;
        s.Activate();
        EXPECT_EQ(hero->armor, 4 + added[lvl - 1]) << lvl;
        // Less than the bonus at every level, so a plain unsigned subtraction at the end would
        // wrap; the armour must stop at 0.
        hero->armor = 1;  // recomputed from the equipment meanwhile
        s.Deactivate();
        EXPECT_EQ(hero->armor, 0u) << lvl;
        EXPECT_EQ(s.armorAdded(), 0u);
    }
}

TEST_F(SkillTest, CriticalShootSetsItsMultiplierAndEndsAtOneAndAHalf) {
    const double multiplier[] = {1.3, 1.6, 1.9};
    for (uint32_t lvl = 1; lvl <= 3; ++lvl) {
        CriticalShoot s(10, 4);
        s.skill_lvl = lvl;
        // Differs from 1.5 so that the end can be told apart from a restore: the chance returns to
        // its saved 7, while the multiplier is set to a fixed 1.5.
        hero->critical_damage_multiplier = 2.2;
        hero->critical_chance = 7;
        s.Activate();
        EXPECT_NEAR(hero->critical_damage_multiplier, multiplier[lvl - 1], 1e-9) << lvl;
        EXPECT_EQ(hero->critical_chance, 100u);
        EXPECT_EQ(s.criticalChanceSaved(), 7u);
        s.Deactivate();
        EXPECT_DOUBLE_EQ(hero->critical_damage_multiplier, 1.5) << "not the 2.2 from before";
        EXPECT_EQ(hero->critical_chance, 7u);
    }
}

// Life Steal, Dodge and Critical Shoot end by writing back what the hero had at activation,
// over any change the equipment made meanwhile.
TEST_F(SkillTest, SavedValuesAreWrittenBackAtTheEnd) {
    struct Case {
        SkillPtr skill;
        // A pointer to the hero's field, so that one loop can test skills that change different
        // fields.
        uint32_t Player::*field;
        uint32_t before, lvl, during;
    };
    // Life Steal adds its level and Dodge adds 15 per level to the value before, as in 10 + 30 =
    // 40 at level 2; Critical Shoot sets 100 whatever the chance was.
    const Case cases[] = {
        {std::make_shared<LifeSteal>(34, 5, 14), &Player::lifesteal, 2, 1, 3},
        {std::make_shared<LifeSteal>(34, 5, 14), &Player::lifesteal, 2, 3, 5},
        {std::make_shared<Dodge>(14, 4, 7), &Player::dodge_const, 10, 1, 25},
        {std::make_shared<Dodge>(14, 4, 7), &Player::dodge_const, 10, 2, 40},
        {std::make_shared<Dodge>(14, 4, 7), &Player::dodge_const, 10, 3, 55},
        {std::make_shared<CriticalShoot>(10, 4), &Player::critical_chance, 5, 2, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skill->NAME + " level " + std::to_string(c.lvl));
        (*hero).*c.field = c.before;
        c.skill->skill_lvl = c.lvl;
        c.skill->Activate();
        EXPECT_EQ((*hero).*c.field, c.during);
        (*hero).*c.field = 77;  // the equipment changed it
        c.skill->Deactivate();
        // The 77 is lost, since the saved value is written over it. Dragon Scale differs: it
        // subtracts its bonus from whatever armour the hero has by then.
        EXPECT_EQ((*hero).*c.field, c.before);
    }
}

TEST_F(SkillTest, HealingHealsByLevelAndAtFullHealthStillCoolsDown) {
    const uint32_t healed[] = {4, 6, 8};
    for (uint32_t lvl = 1; lvl <= 3; ++lvl) {
        Heal s(34, 6, 4);
        s.skill_lvl = lvl;
        hero->health = 5;
        // Leaves room for the largest heal, 5 + 8 = 13, so no level is cut off by the maximum.
        hero->health_max = 30;
        s.Activate();
        EXPECT_EQ(hero->health, 5 + healed[lvl - 1]) << lvl;
    }
    Heal s(34, 6, 4);
    // Nothing is left to heal, yet the use counts: it is logged with 0 HP and starts the full
    // cooldown. That reads 34 and not 33 because Activate is called directly, without the bar's
    // tick.
    hero->health = hero->health_max;
    Log::getInstance().clear();
    s.Activate();
    EXPECT_EQ(hero->health, hero->health_max);
    EXPECT_TRUE(logged("Hero cured 0 HP"));
    EXPECT_TRUE(logged("Skill Healing activated"));
    EXPECT_EQ(s.colddown, 34u);
    EXPECT_FALSE(s.enabled);
}

TEST_F(SkillTest, ShadowWalkLastsTwiceItsLevelAfterTheFirstUse) {
    ShadowWalk s(13, 5, 3);
    s.skill_lvl = 2;
    auto& flags = skillholder::getInstance();
    s.Activate();
    // Activation replaces the constructed duration of 3 with twice the level, here 4.
    EXPECT_EQ(s.deactivate_turns, 4u);
    EXPECT_DOUBLE_EQ(hero->alpha, 0.5);
    EXPECT_TRUE(flags.skl_shdw_walk);
    s.Update();  // the bar's tick right after the tap
    // The tick before this one does not use up a turn, so level 2 takes five updates in all and
    // four of them count here.
    EXPECT_EQ(ticksUntilEnd(s), 4);
    EXPECT_DOUBLE_EQ(hero->alpha, 1);
    EXPECT_FALSE(flags.skl_shdw_walk);
    EXPECT_EQ(s.deactivate_turns, 4u) << "the duration stays after the end";
}

TEST_F(SkillTest, FlagSkillsRaiseAndLowerTheirFlags) {
    auto& f = skillholder::getInstance();
    struct Case {
        SkillPtr skill;
        // A pointer to the flag, so each row names the one flag its skill must raise and lower.
        bool skillholder::*flag;
    };
    const Case cases[] = {
        {std::make_shared<Bash>(13, 3, 5), &skillholder::skl_bash},
        {std::make_shared<Haste>(30, 12), &skillholder::skl_haste},
        {std::make_shared<ShadowWalk>(13, 5, 3), &skillholder::skl_shdw_walk},
        {std::make_shared<Weakness>(10, 8, 4), &skillholder::skl_weakness},
        {std::make_shared<RetentionOfEvil>(13, 9, 2), &skillholder::skl_retention},
        {std::make_shared<PathOfExile>(13, 11), &skillholder::skl_exile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skill->NAME);
        c.skill->Activate();
        EXPECT_TRUE(f.*c.flag);
        // Called directly, so the flag must fall through Deactivate itself, with no tick involved.
        c.skill->Deactivate();
        EXPECT_FALSE(f.*c.flag);
    }
}

TEST_F(SkillTest, WeaknessAndRetentionLengthenTheirDurationOnlyWhileActive) {
    struct Case {
        SkillPtr skill;
        uint32_t built;
        uint32_t during[3];
    };
    const Case cases[] = {
        {std::make_shared<Weakness>(10, 8, 4), 4, {5, 6, 7}},
        {std::make_shared<RetentionOfEvil>(13, 9, 2), 2, {3, 4, 5}},
    };
    // The same skill object goes through all three levels, so a lengthening that was not fully
    // taken back would add up and show at the next level.
    for (const Case& c : cases) {
        for (uint32_t lvl = 1; lvl <= 3; ++lvl) {
            SCOPED_TRACE(c.skill->NAME + " level " + std::to_string(lvl));
            c.skill->skill_lvl = lvl;
            // Emptied for each level, so the line about the end that is checked below belongs to
            // this pass.
            Log::getInstance().clear();
            c.skill->Activate();
            EXPECT_EQ(c.skill->deactivate_turns, c.during[lvl - 1]);
            c.skill->Update();  // the bar's tick right after the tap
            EXPECT_EQ(ticksUntilEnd(*c.skill), int(c.during[lvl - 1]));
            EXPECT_EQ(c.skill->deactivate_turns, c.built);
            EXPECT_TRUE(logged("Skill " + c.skill->NAME + " deactivated"));
            c.skill->colddown = 0;
        }
    }
    // the take-back never goes below 0
    Weakness w(10, 8, 4);
    w.skill_lvl = 3;
    w.Activate();
    // Level 3 lengthened the duration by 3, from 4 to 7. With only 1 left, taking 3 back must stop
    // at 0 instead of wrapping.
    w.deactivate_turns = 1;
    w.Deactivate();
    EXPECT_EQ(w.deactivate_turns, 0u);
}

TEST_F(SkillTest, BlessingAddsIntelligenceByLevel) {
    const uint32_t added[] = {4, 7, 10};
    for (uint32_t lvl = 1; lvl <= 3; ++lvl) {
        // A fresh skill for each level: intelligence goes from 3 to 7, 10 and 13, and returns to 3
        // each time.
        Blessing s(13, 4, 10, 1);
        s.skill_lvl = lvl;
        hero->intelligence = 3;
        s.Activate();
        EXPECT_EQ(hero->intelligence, 3 + added[lvl - 1]) << lvl;
        s.Deactivate();
        EXPECT_EQ(hero->intelligence, 3u);
    }
}
