/*
 * Puts the parts of a game on the display root and keeps the stack entry that says a game is
 * running. newGame() removes the backdrop, has the level made, fills the inventory from fixed kit
 * tables and hands over to stackLayers(), which a continued game enters with its loaded level.
 * stackLayers() gathers the shared layers, adds them bottom to top, initialises three of them and
 * shows the entry last. showGameScreen(), hideGameScreen() and gameRunning() all work on that one
 * static entry.
 */
#include "ui/menu/game_assembly.h"

#include <memory>
#include <vector>

#include "Game.h"
#include "lang.h"
#include "objects/creatures/Player.h"
#include "objects/effects/SparksSystem.h"
#include "objects/items/ItemBase.h"
#include "system/level_maker.h"
#include "system/skillholder.h"
#include "ui/Dialog.h"
#include "ui/Inventory.h"
#include "ui/Shop.h"
#include "ui/Log.h"
#include "ui/Minimap.h"
#include "ui/ScreenStack.h"
#include "ui/StatsScreen.h"
#include "session/game_session.h"

namespace game_assembly {

namespace {

// A template that makeKitItem() turns into a real item. The text number and the frame are
// independent: the Huntress's weapon is item 6 with frame 31.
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
    // Built on the first call and kept, so the returned reference stays valid.
    static const ClassKit kits[] = {
        {{2, ItemBase::type_weapon, 2, {ItemStat(ItemStat::name_stat_attack, 1, 4)}},
         {51, ItemBase::type_armor, 12, {ItemStat(ItemStat::name_stat_armor, 1)}}},
        {{6, ItemBase::type_weapon, 31, {ItemStat(ItemStat::name_stat_attack, 2, 2), ItemStat(ItemStat::name_stat_range, 4)}},
         {50, ItemBase::type_armor, 11, {ItemStat(ItemStat::name_stat_armor, 1)}}},
        {{7, ItemBase::type_weapon, 42, {ItemStat(ItemStat::name_stat_attack, 2, 2), ItemStat(ItemStat::name_stat_range, 4)}},
         {49, ItemBase::type_armor, 53, {ItemStat(ItemStat::name_stat_armor, 1)}}},
    };
    // A class number past the last one gets the Cleric's row instead of reading beyond the table:
    // 5 gives row 2.
    return kits[cls <= Player::class_cleric ? cls : Player::class_cleric];
}

const KitItem kPortalScroll{45, ItemBase::type_potion, 69, {ItemStat(ItemStat::name_stat_unknow, 0)}};
const KitItem kChicken{43, ItemBase::type_food, 74, {ItemStat(ItemStat::name_stat_unknow, 100)}};

ItemPtr makeKitItem(const KitItem& k) {
    // A new object each time with its own copy of the stats, so changes to an item in play leave
    // the template as it was.
    auto item = std::make_shared<ItemBase>(1);
    item->rare = ItemBase::rare_common;
    item->type = k.type;
    item->frame = k.frame;
    item->item_name = lang::item(k.item)[0];
    item->discription = lang::item(k.item)[1];
    item->STATS = k.stats;
    return item;
}

// Made on first use and kept for the whole process, so successive games share one entry.
ShownScreen& gameScreen() {
    static ShownScreen shown;
    return shown;
}

}  // namespace

void giveStartingKit(Belongings& belongings, uint32_t cls) {
    const ClassKit& kit = kitOf(cls);
    for (const KitItem* worn : {&kit.weapon, &kit.armor}) {
        belongings.addItem(makeKitItem(*worn), false);
        // Relies on the piece just added lying at index 0, so nothing should be carried when the
        // kit is given, and each piece is worn before the next is added. The scroll and the
        // chicken follow the loop for the same reason.
        belongings.Equip(0);
    }
    belongings.addItem(makeKitItem(kPortalScroll), false);
    belongings.addItem(makeKitItem(kChicken), false);
}

void newGame(Game& root, uint32_t cls, uint32_t difficulty) {
    SparksSystem::getInstance().remove();
    Log& log = Log::getInstance();
    // The controller makes the hero and enters the village before the inventory exists.
    auto level = makeLevel(false, cls, difficulty);
    Inventory& inventory = Inventory::getInstance();
    giveStartingKit(inventory, cls);
    Dialog& dialogs = stackLayers(root, level, log);
    // Comes last, as the dialog layer is put on the root by stackLayers().
    dialogs.dialog(-1, lang::walk_messages[0], lang::walk_messages[1]);
}

Dialog& stackLayers(Game& root, const std::shared_ptr<level_maker>& level, Log& log) {
    Minimap& minimap = Minimap::getInstance();
    skillholder& skills = skillholder::getInstance();
    // The dialog layer of the run: the one an earlier game left, or a new one.
    std::shared_ptr<Dialog> dialogs = Dialog::getInstance().self<Dialog>();
    // endRun() finds the layer through this field when it takes it off the stage.
    GameSession::current().dialogs = dialogs;
    // The log lies over the level display: lit map cells would hide the ends of its lines.
    const std::vector<platform::DisplayObjectPtr> layers{level,
                                                         log.self<Log>(),
                                                         minimap.self<Minimap>(),
                                                         skills.self<skillholder>(),
                                                         Inventory::getInstancePtr(),
                                                         Shop::getInstancePtr(),
                                                         StatsScreen::getInstance().self<StatsScreen>(),
                                                         dialogs};
    // Later children are drawn over earlier ones, so dialogs cover everything else.
    for (const auto& layer : layers) root.addChild(layer);
    // The belongings are already filled here, by the starting kit or by the loader of a saved
    // game.
    Inventory::getInstance().init();
    minimap.init();
    StatsScreen::getInstance().init();
    showGameScreen();
    return *dialogs;
}

void showGameScreen() {
    gameScreen().show(&gameScreen(), "Game", [](platform::ValueRecord& r) {
        // Looked up at each call rather than captured, so the entry does not keep a finished
        // game's controller alive. Without a level it adds no fields.
        const level_maker* level = level_maker::getInstance();
        if (!level) return;
        r["depth"] = level->level_counter;
        r["difficulty"] = GameSession::current().difficulty;
        r["class"] = GameSession::current().hero_class;
    });
}

void hideGameScreen() { gameScreen().hide(); }

// True from the end of stackLayers() until tearDown() hides the entry, so still false while
// newGame() makes the first level and gives the kit.
bool gameRunning() { return gameScreen().shown(); }

}  // namespace game_assembly
