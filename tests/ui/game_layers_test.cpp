// The sheet and the minimap in a whole game: opened from their icons over the map, and gone
// with everything else when the game is left for the main menu; the achievements screen
// over the title backdrop and its part of the dump.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/game/state_dump.h"
#include "objects/creatures/Player.h"
#include "platform/software_renderer.h"
#include "system/Achivments.h"
#include "ui/Dialog.h"
#include "ui/Minimap.h"
#include "ui/StatsScreen.h"
#include "ui/menu/AchMenu.h"
#include "ui/menu/title_fixture.h"

namespace {

class GameLayers : public TitleFlow {
protected:
    void SetUp() override {
        TitleFlow::SetUp();
        startGame();
        dialogCentre();  // the opening story
        ASSERT_EQ(screens(), std::vector<std::string>{"Game"});
    }
    bool onRoot(const platform::DisplayObject& layer) { return layer.parent() == &app->game(); }
};

TEST_F(GameLayers, LeavingTheGameReleasesBothAndTheNextGameHasItsOwn) {
    std::weak_ptr<StatsScreen> first_sheet = StatsScreen::getInstance().self<StatsScreen>();
    std::weak_ptr<Minimap> first_map = Minimap::getInstance().self<Minimap>();
    ASSERT_TRUE(onRoot(*first_sheet.lock()) && onRoot(*first_map.lock()));
    EXPECT_EQ(first_map.lock()->label->text, "Village");

    tap(122, 374);
    ASSERT_EQ(screens(), (std::vector<std::string>{"Stats", "Game"}));
    Dialog::getInstance().gotoMenu();  // as the pause menu's MAIN MENU does
    EXPECT_TRUE(first_sheet.expired()) << "the open sheet is released with its game";
    EXPECT_TRUE(first_map.expired());
    EXPECT_EQ(screens(), std::vector<std::string>{"MainMenu"});

    startGame();
    dialogCentre();
    StatsScreen& sheet = StatsScreen::getInstance();
    std::weak_ptr<Minimap> second_map = Minimap::getInstance().self<Minimap>();
    ASSERT_TRUE(onRoot(sheet) && onRoot(*second_map.lock()));
    EXPECT_FALSE(sheet.opened);
    tap(49, 374);
    ASSERT_EQ(screens(), (std::vector<std::string>{"Minimap", "Game"}));
    EXPECT_FALSE(second_map.lock()->drawnCells().empty());
    Dialog::getInstance().gotoMenu();
    EXPECT_TRUE(second_map.expired()) << "the open overview is released with its game";
    EXPECT_EQ(screens(), std::vector<std::string>{"MainMenu"});

    startGame();
    dialogCentre();
    tap(122, 374);
    EXPECT_TRUE(StatsScreen::getInstance().opened);
    tap(20, 200);
    tap(49, 374);
    EXPECT_TRUE(Minimap::getInstance().opened);
}

// While a modal screen covers the map the taps never reach the map: no turn passes.
TEST_F(GameLayers, NoTurnPassesBehindThem) {
    const Player* hero = Player::getInstance();
    ASSERT_TRUE(hero);
    const uint32_t x = hero->X, y = hero->Y;
    const int32_t food = hero->food;
    tap(122, 374);
    tap(372, 156);  // a step up and right, on the sheet's panel
    tap(20, 200);   // closes the sheet
    tap(49, 374);
    tap(372, 156);  // on the overview: closes it
    EXPECT_EQ(hero->X, x);
    EXPECT_EQ(hero->Y, y);
    EXPECT_EQ(hero->food, food);
    tap(372, 156);  // with nothing over the map the same tap is a step
    EXPECT_EQ(hero->X, x + 1);
    EXPECT_EQ(hero->Y, y - 1);
}

}  // namespace

namespace {

// The achievements screen over the title backdrop, opened as the main menu's button would,
// with a record that marks two achievements: the dump's section shows the values and, while
// the screen is open, which pictures are lit.
class AchievementsFromTheMenu : public TitleFlow {
protected:
    void prepareRecords() override {
        records->setStoredText("morvath_ach", R"({"saved": true, "values": [0,0,0,0,0,1,0,0,0,0,0,0,0,1]})");
    }
};

TEST_F(AchievementsFromTheMenu, DumpShowsTheValuesAndTheLitPictures) {
    chooseEnglish();
    ASSERT_EQ(screens(), std::vector<std::string>{"MainMenu"});
    Achivments::getInstance().clear();
    nlohmann::json before = stateDump(*host)["achievements"];
    EXPECT_EQ(before["values"], nlohmann::json({0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1}));
    EXPECT_TRUE(before["lit"].is_null());

    platform::DisplayObject* menu = app->game().getChildByName("MainMenu").get();
    ASSERT_TRUE(menu);
    AchMenu::open(app->game(), [] { return std::make_shared<platform::Sprite>(); });
    menu->removeFromParent();
    EXPECT_EQ(screens(), std::vector<std::string>{"Achievements"});
    const nlohmann::json open = stateDump(*host)["achievements"]["lit"];
    nlohmann::json lit = nlohmann::json::array();
    for (size_t i = 0; i < 14; ++i) lit.push_back(i == 5 || i == 13);
    EXPECT_EQ(open, lit);
    if (const char* dir = std::getenv("MORVATH_SHOTS")) {  // the screen as the program shows it
        EXPECT_TRUE(platform::renderToPng(host->stage(), 1296, 816, std::string(dir) + "/achievements_in_program.png"));
    }
    tap(324, 360);  // back
    EXPECT_TRUE(stateDump(*host)["achievements"]["lit"].is_null());
}

}  // namespace
