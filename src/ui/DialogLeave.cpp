// Leaving a game for the main menu: the dialog's MAIN MENU buttons, the game's teardown
// and the new main menu.
#include <memory>

#include "Game.h"
#include "system/save_game.h"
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
    game_assembly::tearDown();
    if (root) root->addChild(std::make_shared<MainMenu>());
}
