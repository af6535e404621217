#include "app/game/new_game.h"

#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "lang.h"
#include "objects/creatures/Player.h"
#include "objects/items/ItemBase.h"
#include "platform/debug_log.h"
#include "system/level_maker.h"
#include "system/save_game.h"
#include "system/skillholder.h"
#include "ui/Dialog.h"
#include "ui/Inventory.h"
#include "ui/Log.h"
#include "ui/MiniMap.h"
#include "ui/Shop.h"

namespace {

struct KitItem {
    uint32_t item;  // string table itemN_name
    uint32_t type;
    uint32_t frame;
    std::vector<ItemStat> stats;
};

struct ClassKit {
    KitItem weapon, armor;
};

// The worn weapon and armour of each class, in the order of the class constants.
const ClassKit& kitOf(uint32_t cls) {
    static const ClassKit kits[] = {
        {{2, ItemBase::type_weapon, 2, {ItemStat(ItemStat::name_stat_attack, 1, 4)}},
         {51, ItemBase::type_armor, 12, {ItemStat(ItemStat::name_stat_armor, 1)}}},
        {{6, ItemBase::type_weapon, 31, {ItemStat(ItemStat::name_stat_attack, 2, 2), ItemStat(ItemStat::name_stat_range, 4)}},
         {50, ItemBase::type_armor, 11, {ItemStat(ItemStat::name_stat_armor, 1)}}},
        {{7, ItemBase::type_weapon, 42, {ItemStat(ItemStat::name_stat_attack, 2, 2), ItemStat(ItemStat::name_stat_range, 4)}},
         {49, ItemBase::type_armor, 53, {ItemStat(ItemStat::name_stat_armor, 1)}}},
    };
    return kits[cls];
}

const KitItem kPortalScroll{45, ItemBase::type_potion, 69, {ItemStat(ItemStat::name_stat_unknow, 0)}};
const KitItem kChicken{43, ItemBase::type_food, 74, {ItemStat(ItemStat::name_stat_unknow, 100)}};

ItemPtr makeKitItem(const KitItem& k) {
    auto item = std::make_shared<ItemBase>(1);
    item->rare = ItemBase::rare_common;
    item->type = k.type;
    item->frame = k.frame;
    item->item_name = lang::item(k.item)[0];
    item->discription = lang::item(k.item)[1];
    item->STATS = k.stats;
    return item;
}

// The weapon and the armour are taken and worn one after the other, then the scroll and
// the chicken are taken.
void giveStartingKit(Inventory& inventory, uint32_t cls) {
    const ClassKit& kit = kitOf(cls);
    for (const KitItem* worn : {&kit.weapon, &kit.armor}) {
        inventory.addItem(makeKitItem(*worn), false);
        inventory.Equip(0);
    }
    inventory.addItem(makeKitItem(kPortalScroll), false);
    inventory.addItem(makeKitItem(kChicken), false);
}

}  // namespace

// The assembly of the hero creation screen's Play button, with the layers that exist:
// the title screens leave, the level controller enters the village, the inventory takes
// the starting kit, the layers are stacked on the root bottom to top and the opening
// story is shown.
void startNewGameFromCommandLine(uint32_t cls, uint32_t difficulty) {
    Game* root = Game::current();
    if (!root) {
        platform::DebugLog::write("--new-game: there is no game root to start on");
        return;
    }
    if (cls > Player::class_cleric || difficulty > 1) {
        platform::DebugLog::write("--new-game: class " + std::to_string(cls) + " or difficulty " +
                                  std::to_string(difficulty) + " is out of range; starting a Cleric on hard");
        cls = Player::class_cleric;
        difficulty = 1;
    }
    root->removeChildren();  // what the title flow showed
    Log& log = Log::getInstance();
    auto level = std::make_shared<level_maker>(false, cls, difficulty);
    Inventory& inventory = Inventory::getInstance();
    giveStartingKit(inventory, cls);
    auto dialogs = std::make_shared<Dialog>();
    // The log lies over the level display: lit map cells would hide the ends of its lines.
    const std::vector<platform::DisplayObjectPtr> layers{
        level, log.self<Log>(), Minimap::getInstance().self<Minimap>(),
        skillholder::getInstance().self<skillholder>(), Inventory::getInstancePtr(), Shop::getInstancePtr(), dialogs};
    for (const auto& layer : layers) root->addChild(layer);
    inventory.init();
    Minimap::getInstance().init();
    save_game::setCanLoad(false);
    dialogs->dialog(-1, lang::walk_messages[0], lang::walk_messages[1]);
}
