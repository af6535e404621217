#include "ui/menu/game_continue.h"

#include <memory>

#include "Game.h"
#include "objects/creatures/Player.h"
#include "objects/effects/SparksSystem.h"
#include "system/level_maker.h"
#include "ui/Inventory.h"
#include "ui/Log.h"
#include "ui/Minimap.h"
#include "ui/Shop.h"
#include "ui/menu/game_assembly.h"

namespace game_continue {

void continueGame(Game& root) {
    SparksSystem::getInstance().remove();
    Log& log = Log::getInstance();
    Inventory& inventory = Inventory::getInstance();
    inventory.clear();
    Shop::getInstance();
    // The class is the stored one; the controller is made with the Huntress as a stand-in.
    auto level = game_assembly::makeLevel(true, Player::class_huntress, 0);
    Minimap::getInstance().reInit();
    // The layers of a new game, in its order, so that a continued game looks the same.
    game_assembly::stackLayers(root, level, log);
}

}  // namespace game_continue
