// The bosses: their greeting on the first action in sight, the names their deaths report,
// and the end of the game when Samael falls.
#include <gtest/gtest.h>

#include <algorithm>

#include "lang.h"
#include "monster_fixture.h"
#include "ui/Inventory.h"
#include "session/game_session.h"

namespace {

using Monsters = MonsterTest;

// These tests place monsters built from a depth's `MonsterTypes`, act on them with `Update` or
// `GoDamage`, and read the outcome from the shared `Dialog`, `Achivments` and `Log` instances.
// Those instances keep their contents between the cases of a loop, so the loops clear what they
// compare. Where a blow must land, a seed is chosen first whose next draw is no dodge, and nothing
// may draw between that choice and the blow.
TEST_F(Monsters, BossSpeaksOnceOnItsFirstActionInSight) {
    Inventory::getInstance();
    const MonsterTypes types(5, 0);
    auto butcher = place(types.m_butcher, 14, 10);
    auto rat = place(types.m_rat, 3, 3);
    butcher->Update();
    const auto& dialog = Dialog::getInstance();
    EXPECT_TRUE(dialog.shown);
    EXPECT_EQ(dialog.shown_title, "Butcher");
    EXPECT_EQ(dialog.shown_text, "FRESH MEAT...");
    EXPECT_EQ(dialog.shown_image_frame, 7);
    EXPECT_FALSE(butcher->need_to_talk);
    Dialog::getInstance().closedialog();
    butcher->Update();
    EXPECT_FALSE(Dialog::getInstance().shown);
    rat->Update();  // plain monsters have nothing to say
    EXPECT_FALSE(Dialog::getInstance().shown);
}

TEST_F(Monsters, BossKilledBeforeItActsNeverSpeaks) {
    Inventory::getInstance();
    const MonsterTypes types(5, 0);
    auto butcher = place(types.m_butcher, 14, 10);
    butcher->dodge = 0;
    // Zero dodge is not enough by itself, since a draw of 0 would still dodge; the seed's first
    // draw must be above it.
    seedWhere([] { return MathExtra::getRandom(0, 100) > 0; });
    butcher->GoDamage(1000);
    ASSERT_FALSE(butcher->alive);
    // The dead boss gets a turn both directly and through the list, and neither may open the
    // dialog.
    butcher->Update();
    monsters->Update();
    EXPECT_FALSE(Dialog::getInstance().shown);
}

TEST_F(Monsters, BossesReportTheirKeyAndTheKill) {
    struct Case {
        const char* field;
        uint32_t depth;
        std::vector<std::string> reports;
    };
    // The lists are compared whole and in order: the boss's key first, then the name of the kill.
    // Equal texts still count twice, as with the Elder Beholder, while the Rat King gives one
    // report only.
    const Case cases[] = {
        {"m_elder_beholder", 15, {"Elder Beholder", "Elder Beholder"}},
        {"m_slime_lord", 13, {"SlimeLord", "Slime Lord"}},
        {"m_gloom", 7, {"VampireLord", "Elder Vampire"}},
        {"m_rat_king", 5, {"Rat King"}},
    };
    for (const Case& c : cases) {
        Achivments::getInstance().clear();
        const MonsterTypes types(c.depth, 0);
        auto boss = place(*types.byField(c.field), 14, 10);
        boss->dodge = 0;
        seedWhere([] { return MathExtra::getRandom(0, 100) > 0; });
        boss->GoDamage(10000);
        EXPECT_EQ(Achivments::getInstance().reports(), c.reports) << c.field;
    }
}

TEST_F(Monsters, SamaelOpensTheEndAndStillGivesExperience) {
    // The difficulty reported is the game's, as the population was made for it; then the class.
    struct Case {
        uint32_t difficult, hero_class;
        const char* ending;
        const char* cls;
    };
    const Case cases[] = {{1, Player::class_cleric, "hardcore", "cleric"},
                          {0, Player::class_rogue, "normal", "rogue"},
                          {0, Player::class_huntress, "normal", "huntress"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        // The ending must follow this difficulty, not the 0 given to `MonsterTypes` below: the
        // first case passes 1 here and expects "hardcore".
        monsters->init(0, c.difficult);
        Achivments::getInstance().clear();
        Dialog::getInstance().closedialog();
        Log::getInstance().clear();
        // Each case expects exactly 6095 afterwards, so experience from the case before must not
        // remain.
        hero->exp = 0;
        GameSession::current().hero_class = c.hero_class;
        const MonsterTypes types(25, 0);
        auto samael = place(types.m_samoel, 14, 10);
        // Samael keeps his own dodge here, so the draw has to exceed 25 instead of 0.
        seedWhere([] { return MathExtra::getRandom(0, 100) > 25; });  // no dodge
        samael->GoDamage(100000);
        EXPECT_EQ(Achivments::getInstance().reports(),
                  (std::vector<std::string>{c.ending, c.cls, "Samael"}));
        EXPECT_TRUE(Dialog::getInstance().shown);
        EXPECT_EQ(Dialog::getInstance().shown_title, lang::dialog_system[1]);
        EXPECT_EQ(hero->exp, 6095u);
        const auto lines = logLines();
        // Searched for anywhere in the log, so its position among the other lines does not matter.
        EXPECT_NE(std::find(lines.begin(), lines.end(), "Samael has been killed. Exp:6095"), lines.end());
    }
    // The last case leaves the session's class as Huntress, so it is set back to Cleric.
    GameSession::current().hero_class = Player::class_cleric;
}

}  // namespace
