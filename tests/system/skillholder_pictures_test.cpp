// The level-up screen and the skill bar on a stage with the real pictures and fonts: real
// taps on the offers and the bar, every one-line text laid out on one line in both
// languages, the longest descriptions clear of the offers, and pictures of the screens.
//
// MORVATH_SHOTS=DIR build/morvath_tests --gtest_filter='SkillPictures.*' keeps them as
// DIR/levelup_{en,ru}_{0,1,2}.png and DIR/skillbar_{en,ru}.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/asset_loader.h"
#include "platform/display/DrawList.h"
#include "platform/software_renderer.h"
#include "platform/test_folder.h"
#include "platform/text/fonts.h"
#include "system/skillholder.h"
#include "ui/screen_fixture.h"

namespace {

class SkillPictures : public ScreenTest {
protected:
    testing_support::TempFolder temp{"morvath-skill-shots"};
    std::string dir;

    void SetUp() override {
        ScreenTest::SetUp();
        const platform::AssetFolder folder(platform::defaultAssetDir());
        for (const char* p : {"level_up_icon", "selection"}) ASSERT_TRUE(folder.loadPicture(p, Game::assets)) << p;
        ASSERT_TRUE(folder.loadAtlas("skills", Game::assets));
        platform::loadFonts(platform::defaultAssetDir());
        const char* kept = std::getenv("MORVATH_SHOTS");
        dir = kept && *kept ? kept : temp.str();
        bar().clear();
        stage->addChild(bar().self<skillholder>());
    }
    void TearDown() override {
        bar().clear();
        bar().removeFromParent();
        ScreenTest::TearDown();
    }
    static skillholder& bar() { return skillholder::getInstance(); }

    // The text as laid out on a 1296 x 816 screen.
    static std::shared_ptr<const platform::TextMask> laidOut(const platform::TextField& field) {
        platform::DrawList list;
        field.appendDrawItems(list, field.globalTransform(), 1);
        return platform::Fonts::instance().render(list.items.at(0).text, 2, 2);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) stage->advanceFrame(1.0 / 32);
    }
    void shot(const std::string& name) { EXPECT_TRUE(platform::renderToPng(*stage, 1296, 816, dir + "/" + name)) << name; }
};

}  // namespace

TEST_F(SkillPictures, TheLevelUpScreenOfEveryClassInBothLanguages) {
    for (int lg : {lang::_LANG_ENGLISH, lang::_LANG_RUSSIAN}) {
        lang::SetLang(lg);
        const std::string code = lg == lang::_LANG_ENGLISH ? "en" : "ru";
        for (uint32_t cls = 0; cls < 3; ++cls) {
            SCOPED_TRACE(code + " class " + std::to_string(cls));
            bar().clear();
            bar().learn_skills(cls);
            const auto& screen = bar().levelUpScreen();
            for (size_t i = 0; i < screen.offers.size(); ++i) {
                EXPECT_EQ(laidOut(*screen.offerNames[i])->lines, 1) << screen.offerNames[i]->text;
                EXPECT_EQ(laidOut(*screen.offerLabels[i])->lines, 1) << screen.offerLabels[i]->text;
                // every description ends above the first row of offers
                tap(skillholder::offerX(i) + 24, skillholder::offerY(i) + 24);
                ASSERT_EQ(bar().selected_skill_index, i);
                const auto mask = laidOut(*screen.description);
                EXPECT_LT(screen.description->y + (mask->y + mask->height) / 2.0, skillholder::offerY(0))
                    << screen.description->text;
            }
            frames(20);
            EXPECT_NEAR(screen.selection->alpha, 1, 1e-9);
            shot("levelup_" + code + "_" + std::to_string(cls) + ".png");
            tap(20, 20);  // the backdrop takes the tap and nothing is chosen
            EXPECT_TRUE(bar().opened);
        }
    }
}

TEST_F(SkillPictures, TheBarInEachState) {
    for (int lg : {lang::_LANG_ENGLISH, lang::_LANG_RUSSIAN}) {
        lang::SetLang(lg);
        const std::string code = lg == lang::_LANG_ENGLISH ? "en" : "ru";
        bar().clear();
        platform::Value stored = platform::Value::newList();
        for (const char* name : {"Dragon Scale", "Bash", "Jump"}) {
            platform::Value r = platform::Value::newRecord();
            (*r.asRecord())["NAME"] = name;
            (*r.asRecord())["skill_lvl"] = 1;
            stored.asList()->push_back(r);
        }
        bar().LoadSkills(stored);
        const auto& buttons = bar().barButtons();
        ASSERT_EQ(buttons.size(), 3u);
        tap(buttons[1].button->x + 24, buttons[1].button->y + 24);  // Bash: active
        EXPECT_TRUE(skillholder::getInstance().LEARNED_SKILLS[1]->activated);
        tap(buttons[0].button->x + 24, buttons[0].button->y + 24);  // the scale: active
        for (int turn = 0; turn < 3; ++turn) bar().Update(false);   // the scale ends: cooling
        EXPECT_FALSE(skillholder::getInstance().LEARNED_SKILLS[0]->enabled);
        EXPECT_TRUE(skillholder::getInstance().LEARNED_SKILLS[2]->enabled);      // Jump: ready
        for (const auto& b : buttons) EXPECT_EQ(laidOut(*b.text)->lines, 1) << b.text->text;
        shot("skillbar_" + code + ".png");
    }
}

// Offers stand 93 units apart: each label's ink must stay inside its own column, with a
// few units to spare on each side, or two neighbours read as one run of text.
TEST_F(SkillPictures, UpgradeOffersStayInsideTheirColumns) {
    for (int lg : {lang::_LANG_ENGLISH, lang::_LANG_RUSSIAN}) {
        lang::SetLang(lg);
        const std::string code = lg == lang::_LANG_ENGLISH ? "en" : "ru";
        SCOPED_TRACE(code);
        bar().clear();
        platform::Value stored = platform::Value::newList();
        for (auto [name, level] : {std::pair{"Dragon Scale", 2}, {"Bash", 1}, {"Jump", 1}}) {
            platform::Value r = platform::Value::newRecord();
            (*r.asRecord())["NAME"] = name;
            (*r.asRecord())["skill_lvl"] = level;
            stored.asList()->push_back(r);
        }
        bar().LoadSkills(stored);
        bar().learn_skills(0);
        const auto& screen = bar().levelUpScreen();
        ASSERT_EQ(screen.offers.size(), 3u);
        for (size_t i = 0; i < screen.offers.size(); ++i) {
            for (const auto* field : {screen.offerLabels[i].get(), screen.offerNames[i].get()}) {
                const auto mask = laidOut(*field);
                const double left = field->globalTransform().tx + mask->x / 2.0;
                const double right = left + mask->width / 2.0;
                const double centre = skillholder::offerX(i) + 24, half = 93 / 2.0 - 3;
                EXPECT_GE(left, centre - half) << field->text;
                EXPECT_LE(right, centre + half) << field->text;
            }
        }
        shot("levelup_upgrades_" + code + ".png");
    }
}
