// Learned skills through the saved game: a level change ends them, SAVE stores them, and a
// continued game (in either language) takes them back by name with their levels.
#include <gtest/gtest.h>

#include "lang.h"
#include "system/saved_game_fixture.h"
#include "system/save_game.h"
#include "ui/Inventory.h"
#include "session/game_session.h"
#include "ui/menu/game_assembly.h"

namespace {

skillholder& bar() { return skillholder::getInstance(); }

// Chooses offer i of a level-up of the game's class (two taps).
void levelUpChoosing(size_t i) {
    bar().learn_skills(GameSession::current().hero_class);
    bar().tapOffer(i);
    bar().tapOffer(i);
}

}  // namespace

class SkillsSavedGame : public SavedGameFixture {
protected:
    void SetUp() override {
        SavedGameFixture::SetUp();
        game_assembly::tearDown();
        level = game_assembly::makeLevel(false, Player::class_rogue, 0);
    }
};

// Jump learned to level 3 has cooldown 22; continued, it is back at 30 and still level 3.
TEST_F(SkillsSavedGame, JumpKeepsItsLevelAndGoesBackToItsFirstCooldown) {
    levelUpChoosing(3);  // Jump
    levelUpChoosing(0);
    levelUpChoosing(0);
    ASSERT_EQ(skillholder::getInstance().LEARNED_SKILLS.at(0)->skill_lvl, 3u);
    ASSERT_EQ(skillholder::getInstance().LEARNED_SKILLS[0]->colddown_reset, 22u);
    bar().tapSkill(0);
    ASSERT_TRUE(bar().skl_haste);
    level->MakeLevel(true);
    EXPECT_FALSE(bar().skl_haste) << "a level change ends the leap";
    level->SAVE();
    continueGame(Player::class_rogue);
    ASSERT_EQ(skillholder::getInstance().LEARNED_SKILLS.size(), 1u);
    const SkillBase& jump = *skillholder::getInstance().LEARNED_SKILLS[0];
    EXPECT_EQ(jump.NAME, "Jump");
    EXPECT_EQ(jump.skill_lvl, 3u);
    EXPECT_EQ(jump.colddown_reset, 30u);
    EXPECT_FALSE(jump.activated);
    EXPECT_TRUE(jump.enabled);
    EXPECT_EQ(bar().barButtons().size(), 1u);
}

// A game saved in English and continued in Russian keeps its skills, in bar order.
TEST_F(SkillsSavedGame, AGameContinuedInTheOtherLanguageKeepsItsSkills) {
    levelUpChoosing(1);  // Dragon Scale
    levelUpChoosing(2);  // Bash (after the scale's upgrade and Great Vitality)
    levelUpChoosing(0);  // the scale to level 2
    hero().armor = 0;
    bar().tapSkill(0);
    level->SAVE();
    EXPECT_EQ(hero().armor, 0u) << "the scale is not saved into the hero";
    lang::SetLang(lang::_LANG_RUSSIAN);
    continueGame(Player::class_rogue);
    ASSERT_EQ(skillholder::getInstance().LEARNED_SKILLS.size(), 2u);
    EXPECT_EQ(skillholder::getInstance().LEARNED_SKILLS[0]->NAME, "Чешуя дракона");
    EXPECT_EQ(skillholder::getInstance().LEARNED_SKILLS[0]->skill_lvl, 2u);
    EXPECT_EQ(skillholder::getInstance().LEARNED_SKILLS[1]->NAME, "Оглушающий удар");
    EXPECT_EQ(skillholder::getInstance().LEARNED_SKILLS[1]->skill_lvl, 1u);
}
