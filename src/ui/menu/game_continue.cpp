#include "ui/menu/game_continue.h"

#include <memory>
#include <vector>

#include "Game.h"
#include "objects/creatures/Player.h"
#include "objects/effects/SparksSystem.h"
#include "system/level_maker.h"
#include "system/skillholder.h"
#include "ui/Dialog.h"
#include "ui/Inventory.h"
#include "ui/Log.h"
#include "ui/MiniMap.h"
#include "ui/Shop.h"
#include "ui/StatsScreen.h"
#include "ui/menu/game_assembly.h"

namespace game_continue {

void continueGame(Game& root) {
    SparksSystem::getInstance().remove();
    Log& log = Log::getInstance();
    Inventory& inventory = Inventory::getInstance();
    inventory.clear();
    Shop::getInstance();
    // The class is the stored one; the controller is made with the Huntress as a stand-in.
    auto level = std::make_shared<level_maker>(true, Player::class_huntress, 0);
    Minimap& minimap = Minimap::getInstance();
    minimap.reInit();
    skillholder& skills = skillholder::getInstance();
    auto dialogs = std::make_shared<Dialog>();
    // The layers of a new game, in its order, so that a continued game looks the same.
    const std::vector<platform::DisplayObjectPtr> layers{level,
                                                         log.self<Log>(),
                                                         minimap.self<Minimap>(),
                                                         skills.self<skillholder>(),
                                                         Inventory::getInstancePtr(),
                                                         Shop::getInstancePtr(),
                                                         StatsScreen::getInstance().self<StatsScreen>(),
                                                         dialogs};
    for (const auto& layer : layers) root.addChild(layer);
    inventory.init();
    minimap.init();
    StatsScreen::getInstance().init();
    game_assembly::showGameScreen();
}

}  // namespace game_continue
