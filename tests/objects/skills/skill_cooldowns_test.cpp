// The cooldown side of the skills: silent ends of one-turn skills, the upgrades that shorten
// Jump's and Trap's cooldowns, Exile's own shortened wait, and the trap it leaves.
#include <gtest/gtest.h>

#include "objects/skills/Bash.h"
#include "objects/skills/CriticalShoot.h"
#include "objects/skills/DragonScale.h"
#include "objects/skills/Haste.h"
#include "objects/skills/Heal.h"
#include "objects/skills/PathOfExile.h"
#include "objects/skills/Trap.h"
#include "objects/skills/skill_fixture.h"
#include "system/items_generator.h"


// Skills lasting one turn log their activation but never their end; longer ones log both.
TEST_F(SkillTest, OneTurnSkillsEndSilently) {
    const SkillPtr skills[] = {std::make_shared<Haste>(30, 12), std::make_shared<CriticalShoot>(10, 4),
                               std::make_shared<Trap>(25, 13), std::make_shared<Heal>(34, 6, 4),
                               std::make_shared<PathOfExile>(13, 11), std::make_shared<Bash>(13, 3, 5)};
    for (const SkillPtr& s : skills) {
        SCOPED_TRACE(s->NAME);
        Log::getInstance().clear();
        s->Activate();
        s->Update();
        ticksUntilEnd(*s);
        EXPECT_FALSE(s->activated);
        const auto lines = logLines();
        EXPECT_EQ(lines.back(), "Skill " + s->NAME + " activated");
        EXPECT_EQ(logged("Skill " + s->NAME + " deactivated"), s->NAME == "Bash");
    }
}

// Jump and Trap: each upgrade shortens the cooldown by 4; an upgrade at the top changes nothing.
TEST_F(SkillTest, UpgradesShortenJumpAndTrapAndStopAtTheTop) {
    struct Case {
        SkillPtr skill;
        uint32_t cooldowns[3];
    };
    const Case cases[] = {
        {std::make_shared<Haste>(30, 12), {30, 26, 22}},
        {std::make_shared<Trap>(25, 13), {25, 21, 17}},
        {std::make_shared<DragonScale>(13, 3, 2, 2), {13, 13, 13}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skill->NAME);
        EXPECT_EQ(c.skill->colddown_reset, c.cooldowns[0]);
        EXPECT_TRUE(c.skill->Upgrade());
        EXPECT_EQ(c.skill->colddown_reset, c.cooldowns[1]);
        EXPECT_TRUE(c.skill->Upgrade());
        EXPECT_EQ(c.skill->colddown_reset, c.cooldowns[2]);
        EXPECT_EQ(c.skill->skill_lvl, 3u);
        EXPECT_FALSE(c.skill->Upgrade());
        EXPECT_EQ(c.skill->colddown_reset, c.cooldowns[2]);
        EXPECT_EQ(c.skill->skill_lvl, 3u);
    }
}

// Exile ends with its cooldown shortened by its level: 10, 9, 8, then ready after 9, 8, 7 attacks.
TEST_F(SkillTest, ExileShortensItsOwnCooldownWhenItEnds) {
    for (uint32_t lvl = 1; lvl <= 3; ++lvl) {
        PathOfExile s(13, 11);
        s.skill_lvl = lvl;
        s.Activate();
        s.Update();  // the bar's tick after the tap
        EXPECT_EQ(ticksUntilEnd(s), 1);
        EXPECT_EQ(s.colddown, 11 - lvl) << lvl;
        int attacks = 0;
        while (!s.enabled) {
            s.Update();
            ++attacks;
        }
        EXPECT_EQ(attacks, int(10 - lvl)) << lvl;
    }
}

TEST_F(SkillTest, TrapDropsAnUntakableTrapOnTheHeroTileAndNoLogLine) {
    auto items = std::make_shared<items_generator>(48);
    items->init(1);
    hero->X = 4;
    hero->Y = 6;
    Trap s(25, 13);
    Log::getInstance().clear();
    s.Activate();
    const ItemPtr trap = items->GetItem(4, 6, false);
    ASSERT_TRUE(trap);
    EXPECT_EQ(trap->item_name, "HeroTrap");
    EXPECT_EQ(trap->type, ItemBase::type_untakable);
    EXPECT_EQ(trap->rare, ItemBase::rare_common);
    EXPECT_EQ(trap->type_class, Player::class_rogue);
    EXPECT_EQ(trap->frame, 72u);
    EXPECT_TRUE(trap->STATS.empty());
    EXPECT_EQ(logLines().size(), 1u);  // "Skill Trap activated" only
    items->clear();
}
