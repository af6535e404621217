// Skills fired from the bar as the monsters meet them: a blow lowers Shadow Walk's flag
// while the skill itself runs on.
#include <gtest/gtest.h>

#include "objects/creatures/monster_fixture.h"
#include "objects/skills/ShadowWalk.h"

using SkillReaders = MonsterTest;

TEST_F(SkillReaders, ABlowLowersShadowWalksFlagButNotTheSkill) {
    auto& bar = skillholder::getInstance();
    platform::Value list = platform::Value::newList();
    platform::Value entry = platform::Value::newRecord();
    (*entry.asRecord())["NAME"] = "Shadow Walk";
    (*entry.asRecord())["skill_lvl"] = 1;
    list.asList()->push_back(entry);
    bar.LoadSkills(list);
    bar.tapSkill(0);
    ASSERT_TRUE(bar.skl_shdw_walk);
    const MonsterTypes types(1, 0);
    auto rat = place(types.m_rat, 11, 10);
    rat->health = rat->health_max = 100;
    rat->GoDamage(1);
    EXPECT_FALSE(bar.skl_shdw_walk);
    SkillBase& walk = *skillholder::getInstance().LEARNED_SKILLS[0];
    EXPECT_TRUE(walk.activated);
    EXPECT_DOUBLE_EQ(hero->alpha, 0.5);
    bar.Update(true);
    bar.Update(true);  // two turns at level 1
    EXPECT_FALSE(walk.activated);
    EXPECT_DOUBLE_EQ(hero->alpha, 1);
}
