// Leaving a game to the main menu and starting another leaves nothing of the first behind
// but the log's lines: with the same seed and the same taps the second game's dump is the
// first game's, the log's earlier lines aside.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>

#include "app/game/state_dump.h"
#include "objects/creatures/Player.h"
#include "objects/items/ItemBase.h"
#include "objects/skills/SkillBase.h"
#include "system/skillholder.h"
#include "ui/Inventory.h"
#include "ui/Dialog.h"
#include "ui/Log.h"
#include "ui/Shop.h"
#include "ui/menu/title_fixture.h"
#include "ui/menu/same_game.h"

namespace {

class SecondGame : public TitleFlow {
protected:
    // From hero creation: Play with the random source seeded afresh, the story closed,
    // then a walk up the road, through the church door and a few steps on depth 1.
    nlohmann::json playFromHeroCreation() {
        MathExtra::seed(2024);
        play();
        frames(16);
        dialogCentre();
        const int steps[][2] = {{1, -1}, {1, -1}, {0, -1}, {0, -1}, {0, -1}, {0, -1}, {0, -1},
                                {1, 1},  {0, 1},  {-1, 0}, {0, 0},  {1, 0},  {0, 1}};
        for (const auto& s : steps) tap(324 + s[0] * 48, 204 + s[1] * 48, 16);
        nlohmann::json dump = stateDump(*host);
        // The frame count and the sound channels' running numbers belong to the run, not the game.
        dump.erase("frame");
        dump.erase("sounds");
        return dump;
    }

    // An earlier game from the main menu that changes what a game may leave behind: a level
    // gained, a skill learned on the level-up screen and fired from the bar, a shop door's
    // deeper stock, a greeting left open and the stats sheet open beneath it.
    void playAGameWithASkill() {
        menuEntry(0);
        frames(10);
        play();
        frames(16);
        dialogCentre();
        Player& hero = *Player::getInstance();
        hero.GoExp(hero.exp_next_lvl + 1);  // as a kill would give it
        frames(2);
        skillholder& skills = skillholder::getInstance();
        ASSERT_TRUE(skills.opened) << "the level-up screen";
        const double ox = skillholder::offerX(0) + 24, oy = skillholder::offerY(0) + 24;
        tap(ox, oy);
        tap(ox, oy);  // the second tap on an offer learns it
        ASSERT_EQ(skills.LEARNED_SKILLS.size(), 1u);
        const platform::Sprite& button = *skills.barButtons().at(0).button;
        tap(button.x + 24, button.y + 24, 4);
        ASSERT_TRUE(skills.LEARNED_SKILLS[0]->activated || !skills.LEARNED_SKILLS[0]->enabled)
            << "the skill was fired";
        Dialog::getInstance().openShopG(12);
        frames(20);
        dialogRight();  // "No, thanks": the stock is made all the same
        tap(122, 374, 4);  // the stats sheet
        ASSERT_EQ(screens(), (std::vector<std::string>{"Stats", "Game"}));
        Dialog::getInstance().dialog(7, "Butcher", "FRESH MEAT...");
        frames(20);
    }
};

// However a game ends (the pause menu, a death, the victory) the next one starts as the
// first game of the program did: the whole dump of the same seed and taps is the same.
TEST_F(SecondGame, AfterEveryWayOfLeavingTheNextGameIsAFirstGame) {
    chooseEnglish();
    menuEntry(0);
    frames(10);
    const nlohmann::json first = playFromHeroCreation();
    ASSERT_EQ(first["depth"], 1);
    ASSERT_TRUE(first["skills"]["learned"].empty());
    Dialog::getInstance().pause();
    frames(20);
    tap(324, 376);  // MAIN MENU

    struct Way {
        const char* name;
        std::function<void()> leave;
    };
    const Way ways[] = {
        {"pause menu",
         [&] {
             Dialog::getInstance().closedialog();  // the greeting
             tap(20, 200);                         // the stats sheet closes
             tap(536, 374, 20);                    // the menu icon
             ASSERT_EQ(Dialog::getInstance().shown_title, "PAUSE");
             dialogCentre();  // MAIN MENU
         }},
        {"death",
         [&] {
             Player::getInstance()->GoDamage(1000, false);
             frames(20);
             ASSERT_EQ(Dialog::getInstance().shown_title, "GAME OVER");
             dialogLeft();  // MAIN MENU
         }},
        {"victory",
         [&] {
             Dialog::getInstance().gameOver();  // what the chief demon's death shows
             frames(20);
             dialogLeft();  // MAIN MENU
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        playAGameWithASkill();
        ASSERT_FALSE(skillholder::getInstance().LEARNED_SKILLS.empty());
        way.leave();
        ASSERT_EQ(screens(), std::vector<std::string>{"MainMenu"});
        menuEntry(0);
        frames(10);
        const nlohmann::json next = playFromHeroCreation();
        EXPECT_TRUE(testing_support::sameGameButTheLogsEarlierLines(next, first));
        Dialog::getInstance().pause();
        frames(20);
        tap(324, 376);  // MAIN MENU
    }
}

// A process in which something was played before the program starts: log lines, a richer
// purse with an extra item, a learned skill, the Russian tables and a hero made outside a
// game, all left behind.
class AfterEarlierPlay : public TitleFlow {
protected:
    void SetUp() override {
        lang::SetLang(lang::_LANG_RUSSIAN);
        for (int i = 0; i < 8; ++i) Log::getInstance().AddMessage("left over " + std::to_string(i));
        Inventory::getInstance().gold = 999;
        Inventory::getInstance().LootList.push_back(std::make_shared<ItemBase>(3));
        skillholder::getInstance().LEARNED_SKILLS.push_back(skillholder::makeClassList(Player::class_cleric).at(0));
        earlier_hero_ = std::make_shared<Player>(Player::class_rogue, 48);
        TitleFlow::SetUp();
    }
    std::shared_ptr<Player> earlier_hero_;
};

}  // namespace

// The program starts as in a fresh process: the first game begins with the log of its own
// arrival, the starting purse and kit, no skills, and the language the player picks.
TEST_F(AfterEarlierPlay, TheFirstGameStartsFromNothingOfIt) {
    startGame();
    dialogCentre();
    frames(8);
    const nlohmann::json dump = stateDump(*host);
    std::vector<std::string> lines;
    for (const auto& l : dump["log"]) lines.push_back(l["text"]);
    EXPECT_EQ(lines, std::vector<std::string>{"Welcome to the Village"});
    EXPECT_EQ(dump["inventory"]["gold"], 15);
    ASSERT_EQ(dump["inventory"]["loot"].size(), 2u);
    EXPECT_EQ(dump["inventory"]["loot"][0]["item_name"], "Town Portal Scroll");
    EXPECT_EQ(dump["inventory"]["loot"][1]["item_name"], "Chicken");
    EXPECT_TRUE(dump["skills"]["learned"].empty());
    ASSERT_TRUE(dump.contains("hero")) << "the game has a hero of its own";
    EXPECT_EQ(dump["hero"]["class"], Player::class_cleric);
    EXPECT_EQ(dump["inventory"]["bars"]["hp_text"], "20 HP");
}

TEST_F(SecondGame, PlaysExactlyAsTheFirstWithTheSameSeedAndTaps) {
    chooseEnglish();
    menuEntry(0);
    frames(10);
    const nlohmann::json first = playFromHeroCreation();
    ASSERT_EQ(first["depth"], 1) << "the walk reached the dungeon";
    ASSERT_FALSE(first["monsters"].empty());

    // Some play that the second game must not inherit: a wound, a dialog left open over a
    // pause menu, a zoom of the map.
    level_maker::getInstance()->setZoom(1.5);
    Dialog::getInstance().dialog(7, "Butcher", "FRESH MEAT...");
    Dialog::getInstance().pause();
    frames(20);
    tap(324, 376);  // MAIN MENU
    ASSERT_EQ(screens(), std::vector<std::string>{"MainMenu"});
    menuEntry(0);
    frames(10);
    const nlohmann::json second = playFromHeroCreation();
    EXPECT_TRUE(testing_support::sameGameButTheLogsEarlierLines(second, first));
}

// Three games in one run: the log, the shop layer and the dialog layer are the same objects
// throughout, each once on the stage, and the log goes on from the lines of the games before.
TEST_F(SecondGame, ThreeGamesInOneRunShareOneLogOneShopAndOneDialogLayer) {
    chooseEnglish();
    const platform::DisplayObject* log = nullptr;
    const platform::DisplayObject* shop = nullptr;
    const platform::DisplayObject* dialogs = nullptr;
    std::vector<std::string> first_root;
    for (int game = 1; game <= 3; ++game) {
        SCOPED_TRACE("game " + std::to_string(game));
        const std::vector<std::string> before = Log::getInstance().lines();
        menuEntry(0);
        frames(10);
        play();
        frames(16);
        dialogCentre();
        std::vector<std::string> expected{"Welcome to the Village"};
        expected.insert(expected.end(), before.begin(), before.begin() + long(std::min<size_t>(before.size(), 9)));
        EXPECT_EQ(Log::getInstance().lines(), expected);

        std::vector<std::string> root;
        size_t logs = 0, shops = 0, dialog_layers = 0;
        for (const auto& layer : app->game().children()) {
            root.push_back(layer->name);
            logs += dynamic_cast<const Log*>(layer.get()) != nullptr;
            shops += dynamic_cast<const Shop*>(layer.get()) != nullptr;
            dialog_layers += dynamic_cast<const Dialog*>(layer.get()) != nullptr;
        }
        EXPECT_EQ(logs, 1u);
        EXPECT_EQ(shops, 1u);
        EXPECT_EQ(dialog_layers, 1u);
        if (game == 1) {
            log = &Log::getInstance();
            shop = &Shop::getInstance();
            dialogs = &Dialog::getInstance();
            first_root = root;
        }
        EXPECT_EQ(&Log::getInstance(), log);
        EXPECT_EQ(&Shop::getInstance(), shop);
        EXPECT_EQ(&Dialog::getInstance(), dialogs);
        EXPECT_EQ(root, first_root) << "the layers of a game, in a first game's order";
        EXPECT_EQ(Dialog::getInstance().count(), 0u) << "no dialog of an earlier game";
        EXPECT_TRUE(skillholder::getInstance().LEARNED_SKILLS.empty());

        Log::getInstance().AddMessage("the last line of game " + std::to_string(game));
        Dialog::getInstance().openShopG(10 * game);  // a stock of this game's
        frames(20);
        dialogRight();
        Dialog::getInstance().pause();
        frames(20);
        tap(324, 376);  // MAIN MENU
        ASSERT_EQ(screens(), std::vector<std::string>{"MainMenu"});
    }
    EXPECT_EQ(Log::getInstance().lines().front(), "the last line of game 3");
}
