// Leaving a game for the main menu: the dialog's MAIN MENU buttons and the teardown of
// every layer of the game, so that the next game starts from nothing of this one.
#include <memory>

#include "Game.h"
#include "objects/creatures/Player.h"
#include "system/level_maker.h"
#include "system/save_game.h"
#include "system/skillholder.h"
#include "ui/Dialog.h"
#include "ui/Inventory.h"
#include "ui/Shop.h"
#include "ui/Log.h"
#include "ui/Minimap.h"
#include "ui/StatsScreen.h"
#include "ui/menu/MainMenu.h"
#include "ui/menu/game_assembly.h"

// The game stays as saved at its last change of level; canload says whether it may be
// continued from the menu.
void Dialog::leaveToMenu(bool canload) {
    save_game::setCanLoad(canload);
    closedialog();
    clearAll();
}

void Dialog::gotoMenu() { leaveToMenu(true); }

void Dialog::gotoMenuNoSave() { leaveToMenu(false); }

void Dialog::clearAll() {
    Game* root = Game::current();
    Inventory& inventory = Inventory::getInstance();
    inventory.clear();
    inventory.removeFromParent();
    Shop& shop = Shop::getInstance();
    shop.clear();
    shop.removeFromParent();
    if (level_maker* level = level_maker::getInstance()) level->clear();  // and the music stops
    skillholder& skills = skillholder::getInstance();
    skills.clear();
    skills.removeFromParent();
    StatsScreen::getInstance().clear();
    StatsScreen::getInstance().removeFromParent();
    Minimap& minimap = Minimap::getInstance();
    minimap.clear();
    minimap.removeFromParent();
    // The log and the dialogs would otherwise wait on the root, with the old game's lines
    // and dialogs, for the next game to add them again.
    Log& log = Log::getInstance();
    log.clear();
    log.removeFromParent();
    game_assembly::hideGameScreen();
    if (Dialog* dialogs = current_) {
        dialogs->clear();
        dialogs->removeFromParent();
    }
    if (root) root->addChild(std::make_shared<MainMenu>());
}
