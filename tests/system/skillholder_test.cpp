// The skill layer: the bar's ticks and texts, taps on it, ending every skill, the stored
// form, and the level-up screen with its offers and choice.
#include <gtest/gtest.h>

#include "objects/skills/skill_fixture.h"
#include "ui/ScreenStack.h"

namespace {

skillholder& bar() { return skillholder::getInstance(); }

// One frame of the level-up screen's handler.
void frame() {
    if (bar().onEnterFrame) bar().onEnterFrame();
}

}  // namespace

// Firing a second skill ticks every running effect: the first ends one turn earlier.
TEST_F(SkillTest, ASecondTapTicksTheSkillAlreadyRunning) {
    learn({{"Dragon Scale", 1}, {"Bash", 1}});
    bar().tapSkill(0);
    EXPECT_EQ(learned(0).colddown, 12u);
    bar().tapSkill(1);
    EXPECT_EQ(learned(0).colddown, 11u);
    EXPECT_EQ(learned(1).colddown, 12u);
    bar().Update(false);
    bar().Update(false);
    EXPECT_FALSE(learned(0).activated) << "three turns less the extra tick";
    EXPECT_TRUE(learned(1).activated);
    // a tap on a disabled (active) skill fires nothing but still ticks
    bar().tapSkill(1);
    EXPECT_EQ(learned(1).colddown, 9u);
    EXPECT_TRUE(bar().skl_bash);
}

// Active skills count down every turn; inactive ones only on turns with an attack.
TEST_F(SkillTest, TheBarShowsTurnsLeftHitsNeededOrTheName) {
    learn({{"Dragon Scale", 1}});
    const auto& text = *bar().barButtons().at(0).text;
    const auto& button = *bar().barButtons().at(0).button;
    EXPECT_EQ(text.text, "Dragon Scale");
    EXPECT_DOUBLE_EQ(button.alpha, 1);
    bar().tapSkill(0);
    EXPECT_EQ(text.text, "deactivate in 3");
    EXPECT_DOUBLE_EQ(button.alpha, 0.3);
    bar().Update(false);
    EXPECT_EQ(text.text, "deactivate in 2");
    bar().Update(false);
    bar().Update(false);
    EXPECT_EQ(text.text, "Enbl in 8 hits");
    bar().Update(false);
    EXPECT_EQ(text.text, "Enbl in 8 hits");
    bar().Update(true);
    EXPECT_EQ(text.text, "Enbl in 7 hits");
}

TEST_F(SkillTest, ARedrawTicksEverySkillAndShowsEnableIn) {
    learn({{"Dragon Scale", 1}});
    bar().tapSkill(0);
    for (int i = 0; i < 3; ++i) bar().Update(false);
    ASSERT_EQ(learned(0).colddown, 9u);
    // a level-up's choice redraws the bar
    bar().learn_skills(Player::class_rogue);
    bar().tapOffer(1);
    bar().tapOffer(1);
    EXPECT_EQ(learned(0).colddown, 8u) << "one tick less to wait after the choice";
    EXPECT_EQ(bar().barButtons().at(0).text->text, "Enable in 7");
    EXPECT_EQ(bar().barButtons().at(1).text->text, learned(1).NAME);
}

TEST_F(SkillTest, BarButtonsAreCentredHundredApartOnTheBottomEdge) {
    EXPECT_DOUBLE_EQ(skillholder::barX(0, 1), 300);
    EXPECT_DOUBLE_EQ(skillholder::barX(0, 2), 250);
    EXPECT_DOUBLE_EQ(skillholder::barX(1, 2), 350);
    learn({{"Dragon Scale", 1}, {"Bash", 1}, {"Jump", 1}});
    const auto& buttons = bar().barButtons();
    ASSERT_EQ(buttons.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(buttons[i].button->x, 200 + 100.0 * i);
        EXPECT_DOUBLE_EQ(buttons[i].button->y + buttons[i].text->y + buttons[i].text->boxHeight, 408);
        EXPECT_DOUBLE_EQ(buttons[i].text->boxWidth, 108);
        EXPECT_DOUBLE_EQ(buttons[i].text->x + buttons[i].text->boxWidth / 2, 24);  // centred under the icon
    }
}

// A level change or a save ends active skills with their messages and leaves the others.
TEST_F(SkillTest, EndingAllSkillsTouchesOnlyActiveOnes) {
    learn({{"Dodge", 1}, {"Exile", 2}, {"Shadow Walk", 1}});
    hero->dodge_const = 10;
    bar().tapSkill(0);
    bar().tapSkill(1);
    bar().Update(true);  // Exile ends (cooldown 13 - 2 ticks - 2 levels = 9)
    ASSERT_EQ(learned(1).colddown, 9u);
    ASSERT_TRUE(learned(0).activated);
    Log::getInstance().clear();
    bar().DeactivateAll();
    EXPECT_FALSE(learned(0).activated);
    EXPECT_EQ(hero->dodge_const, 10u);
    EXPECT_EQ(learned(1).colddown, 9u) << "an inactive skill keeps its cooldown";
    EXPECT_EQ(learned(2).colddown, 0u);
    EXPECT_EQ(logLines(), std::vector<std::string>{"Skill Dodge deactivated"});
    bar().DeactivateAll();
    EXPECT_EQ(logLines().size(), 1u);
}

// Jump learned to level 3 has cooldown 22; saved and loaded it has 30 again and level 3.
TEST_F(SkillTest, StoredSkillsComeBackByNameWithTheirLevels) {
    learn({{"Jump", 1}});
    learned(0).Upgrade();
    learned(0).Upgrade();
    ASSERT_EQ(learned(0).colddown_reset, 22u);
    bar().tapSkill(0);
    bar().DeactivateAll();
    const platform::Value saved = bar().SaveSkills();
    const auto& record = *saved.asList()->at(0).asRecord();
    EXPECT_EQ(platform::field(record, "NAME").asText(), "Jump");
    EXPECT_EQ(platform::field(record, "colddown_reset").asUnsigned(), 22u);
    EXPECT_EQ(platform::field(record, "skill_lvl").asUnsigned(), 3u);
    EXPECT_FALSE(platform::field(record, "activated").asBool(true));
    EXPECT_EQ(platform::field(record, "sprite_frame").asUnsigned(), 12u);

    bar().clear();  // a new run of the game
    bar().LoadSkills(saved);
    ASSERT_EQ(skillholder::getInstance().LEARNED_SKILLS.size(), 1u);
    EXPECT_EQ(learned(0).NAME, "Jump");
    EXPECT_EQ(learned(0).skill_lvl, 3u);
    EXPECT_EQ(learned(0).colddown_reset, 30u);
    EXPECT_EQ(learned(0).colddown, 0u);
    EXPECT_TRUE(learned(0).enabled);
    EXPECT_EQ(skillholder::getInstance().LEARNED_SKILLS[0], skillholder::getInstance().SKILL_LIST_ROGUE[3]) << "the class list's own record";
}

// A game saved in one language and continued in the other keeps its skills.
TEST_F(SkillTest, StoredSkillsAreFoundInEitherLanguage) {
    learn({{"Weakness", 2}, {"Blessing", 1}});
    const platform::Value saved = bar().SaveSkills();
    lang::SetLang(lang::_LANG_RUSSIAN);
    bar().clear();
    bar().LoadSkills(saved);
    ASSERT_EQ(skillholder::getInstance().LEARNED_SKILLS.size(), 2u);
    EXPECT_EQ(learned(0).NAME, "Слабость");
    EXPECT_EQ(learned(0).skill_lvl, 2u);
    EXPECT_EQ(learned(1).NAME, "Благословение");
    const platform::Value russian = bar().SaveSkills();
    lang::SetLang(lang::_LANG_ENGLISH);
    bar().clear();
    bar().LoadSkills(russian);
    ASSERT_EQ(skillholder::getInstance().LEARNED_SKILLS.size(), 2u);
    EXPECT_EQ(learned(0).NAME, "Weakness");
}

TEST_F(SkillTest, BadStoredEntriesAreSkipped) {
    platform::Value list = stored({{"No Such Skill", 1}, {"Bash", 0}, {"Bash", 2}, {"Trap", 9}, {"Dodge", 1},
                                   {"Heal", 1}});
    list.asList()->insert(list.asList()->begin(), platform::Value("not a record"));
    bar().LoadSkills(list);
    ASSERT_EQ(skillholder::getInstance().LEARNED_SKILLS.size(), 3u);
    EXPECT_EQ(learned(0).NAME, "Bash");
    EXPECT_EQ(learned(0).skill_lvl, 1u) << "a level below 1 is raised to 1";
    EXPECT_EQ(learned(1).NAME, "Trap");
    EXPECT_EQ(learned(1).skill_lvl, 3u) << "a level above the top is brought down";
    EXPECT_EQ(learned(2).NAME, "Dodge");
    bar().LoadSkills(platform::Value());
    EXPECT_TRUE(skillholder::getInstance().LEARNED_SKILLS.empty());
    EXPECT_TRUE(bar().barButtons().empty());
}

// A hero who dies with Jump active: the next game has no skills, the flags down, and its
// skills start at level 1.
TEST_F(SkillTest, ANewGameStartsWithNoSkillsAndTheFlagsDown) {
    learn({{"Jump", 3}, {"Bash", 1}});
    bar().tapSkill(1);
    bar().tapSkill(0);
    ASSERT_TRUE(bar().skl_haste);
    bar().learn_skills(Player::class_rogue);
    bar().clear();
    EXPECT_FALSE(bar().skl_haste);
    EXPECT_FALSE(bar().skl_bash);
    EXPECT_FALSE(bar().opened);
    EXPECT_TRUE(skillholder::getInstance().LEARNED_SKILLS.empty());
    EXPECT_TRUE(bar().barButtons().empty());
    EXPECT_EQ(bar().numChildren(), 0u);
    EXPECT_FALSE(ScreenStack::isShown(&bar()));
    for (const SkillPtr& s : skillholder::getInstance().SKILL_LIST_ROGUE) {
        EXPECT_EQ(s->skill_lvl, 1u);
        EXPECT_FALSE(s->activated);
    }
    bar().learn_skills(Player::class_rogue);
    bar().tapOffer(3);
    bar().tapOffer(3);
    EXPECT_EQ(learned(0).NAME, "Jump");
    EXPECT_EQ(learned(0).skill_lvl, 1u);
    EXPECT_EQ(learned(0).colddown_reset, 30u);
}

// A Berserker with nothing learned is offered the five skills of the class, three and two
// to a row; with three skills at levels 3, 2 and 1, the two upgrades.
TEST_F(SkillTest, TheBerserkersOffers) {
    bar().learn_skills(Player::class_rogue);
    const auto& screen = bar().levelUpScreen();
    const char* names[] = {"GREAT VITALITY", "DRAGON SCALE", "BASH", "JUMP", "LIFE STEAL"};
    const double xs[] = {204.5, 297.5, 390.5, 204.5, 297.5}, ys[] = {200, 200, 200, 286, 286};
    ASSERT_EQ(screen.offers.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(screen.offerNames[i]->text, names[i]);
        EXPECT_EQ(screen.offerLabels[i]->text, "NOT LEARNED");
        EXPECT_DOUBLE_EQ(screen.offers[i]->x, xs[i]);
        EXPECT_DOUBLE_EQ(screen.offers[i]->y, ys[i]);
    }
    bar().clear();
    learn({{"Bash", 3}, {"Jump", 2}, {"Life Steal", 1}});
    bar().learn_skills(Player::class_rogue);
    ASSERT_EQ(bar().levelUpScreen().offers.size(), 2u);
    EXPECT_EQ(bar().levelUpScreen().offerNames[0]->text, "JUMP");
    EXPECT_EQ(bar().levelUpScreen().offerLabels[0]->text, "UPGRADE 3LVL");
    EXPECT_EQ(bar().levelUpScreen().offerNames[1]->text, "LIFE STEAL");
    EXPECT_EQ(bar().levelUpScreen().offerLabels[1]->text, "UPGRADE 2LVL");
}

TEST_F(SkillTest, OffersOfTheOtherClassesAndInRussian) {
    learn({{"Dodge", 1}});
    bar().learn_skills(Player::class_huntress);
    EXPECT_EQ(bar().SKILLS_LIST_SORTED_TO_LEARN_lvls, (std::vector<uint32_t>{2, 1, 1, 1}));
    EXPECT_EQ(bar().SKILLS_LIST_SORTED_TO_LEARN[0]->NAME, "Dodge");
    EXPECT_EQ(bar().SKILLS_LIST_SORTED_TO_LEARN[1]->NAME, "Critical Shoot");
    EXPECT_EQ(bar().SKILLS_LIST_SORTED_TO_LEARN[3]->NAME, "Shadow Walk");
    lang::SetLang(lang::_LANG_RUSSIAN);
    bar().clear();
    bar().learn_skills(Player::class_cleric);
    EXPECT_EQ(bar().levelUpScreen().offerNames[0]->text, "ИСЦЕЛЕНИЕ");
    EXPECT_EQ(bar().levelUpScreen().offerLabels[0]->text, "НЕ ИЗУЧЕН");
    EXPECT_EQ(skillholder::offerLabel(2), "УЛУЧШИТЬ ДО 2-ГО");
}

// Each level-up heals 5 and adds 1 to each attribute, 2 to the class's own.
TEST_F(SkillTest, ALevelUpHealsAndRaisesTheAttributes) {
    const uint32_t classes[] = {Player::class_rogue, Player::class_huntress, Player::class_cleric};
    for (uint32_t cls : classes) {
        SCOPED_TRACE(cls);
        hero->strength = hero->agility = hero->intelligence = 5;
        hero->health = 10;
        hero->health_max = 30;
        bar().learn_skills(cls);
        EXPECT_EQ(hero->health, 15u);
        EXPECT_EQ(hero->strength, cls == Player::class_rogue ? 7u : 6u);
        EXPECT_EQ(hero->agility, cls == Player::class_huntress ? 7u : 6u);
        EXPECT_EQ(hero->intelligence, cls == Player::class_cleric ? 7u : 6u);
        const auto& gains = bar().levelUpScreen().statGains;
        ASSERT_EQ(gains.size(), 3u);
        EXPECT_EQ(gains[cls]->text, "+2");
        EXPECT_EQ(gains[(cls + 1) % 3]->text, "+1");
        bar().clear();
    }
}

// A first tap selects (the frame and the description fade in over 20 frames), a second
// tap on the same offer chooses; the screen is modal and registered while open.
TEST_F(SkillTest, SelectingAndChoosingAnOffer) {
    bar().learn_skills(Player::class_cleric);
    const auto& screen = bar().levelUpScreen();
    EXPECT_TRUE(bar().opened);
    EXPECT_EQ(ScreenStack::topName(), "LevelUp");
    EXPECT_EQ(screen.description->text, "Select skill");
    EXPECT_EQ(bar().selected_skill_index, 999u);
    frame();
    EXPECT_DOUBLE_EQ(screen.selection->alpha, 0) << "no fade before a selection";

    bar().tapOffer(3);
    EXPECT_EQ(bar().selected_skill_index, 3u);
    EXPECT_EQ(screen.description->text, "Temporarily increases your intelligence by 4/7/10 (for 4 turns)");
    EXPECT_DOUBLE_EQ(screen.selection->x, 204.5 - 24);
    EXPECT_DOUBLE_EQ(screen.selection->y, 286 - 24 - 2);
    for (int f = 0; f < 19; ++f) frame();
    EXPECT_LT(screen.selection->alpha, 1);
    frame();
    EXPECT_NEAR(screen.selection->alpha, 1, 1e-9);
    EXPECT_NEAR(screen.description->alpha, 1, 1e-9);

    bar().tapOffer(1);  // another offer moves the selection and starts the fade again
    EXPECT_EQ(bar().selected_skill_index, 1u);
    EXPECT_DOUBLE_EQ(screen.selection->alpha, 0);
    EXPECT_TRUE(skillholder::getInstance().LEARNED_SKILLS.empty());

    bar().tapOffer(1);
    EXPECT_FALSE(bar().opened);
    EXPECT_FALSE(ScreenStack::isShown(&bar()));
    EXPECT_EQ(bar().selected_skill_index, 999u);
    EXPECT_FALSE(bar().onEnterFrame);
    ASSERT_EQ(skillholder::getInstance().LEARNED_SKILLS.size(), 1u);
    EXPECT_EQ(learned(0).NAME, "Weakness");
    EXPECT_EQ(bar().barButtons().size(), 1u);
    bar().tapOffer(0);  // the screen is gone: nothing happens
    EXPECT_EQ(skillholder::getInstance().LEARNED_SKILLS.size(), 1u);

    bar().learn_skills(Player::class_cleric);
    EXPECT_EQ(bar().SKILLS_LIST_SORTED_TO_LEARN[0]->NAME, "Weakness");
    bar().tapOffer(0);
    bar().tapOffer(0);
    EXPECT_EQ(learned(0).skill_lvl, 2u) << "the learned record itself is upgraded";
    EXPECT_EQ(skillholder::getInstance().LEARNED_SKILLS.size(), 1u);
}

// The most a hero can choose: three skills each raised twice are nine level-ups.
TEST_F(SkillTest, NineLevelUpsLearnThreeSkillsToTheTop) {
    for (int up = 0; up < 9; ++up) {
        bar().learn_skills(Player::class_huntress);
        ASSERT_FALSE(bar().SKILLS_LIST_SORTED_TO_LEARN.empty()) << "level-up " << up;
        bar().tapOffer(0);
        bar().tapOffer(0);
    }
    ASSERT_EQ(skillholder::getInstance().LEARNED_SKILLS.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(learned(i).skill_lvl, 3u);
    EXPECT_EQ(learned(0).NAME, "Critical Shoot");
    EXPECT_EQ(learned(1).NAME, "Trap");
    EXPECT_EQ(learned(1).colddown_reset, 17u);
}
