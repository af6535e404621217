// The inventory screen: the three slots, the loot grid, the gold and the item menu.
#include "Game.h"
#include "lang.h"
#include "objects/creatures/Player.h"
#include "system/SoundManager.h"
#include "system/items_generator.h"
#include "ui/Inventory.h"
#include "ui/screen.h"
#include "session/game_session.h"

namespace {

constexpr double panel_w = 440, panel_h = 380;
constexpr double panel_x = (screen::width - panel_w) / 2, panel_y = (screen::height - panel_h) / 2;
// 56 + 8 = 64 pixels from the left edge of one button to that of the next, and likewise between
// rows.
constexpr double step = item_view::button_size + item_view::button_gap;
// Indexed by position in EquipedList, so the order must match that list and there must be an entry
// for each slot. The text also ends up in the button's name, as in "slot_armor".
const char* const slot_backgrounds[] = {"armor", "weapon", "jewel"};

}  // namespace

// Builds the screen from the bottom up: backdrop, panel, lists, close button. The slot and loot
// buttons go into lists_, a container of their own, so redrawLists can replace them without
// touching the rest.
void Inventory::openInv() {
    if (opened) return;
    opened = true;
    bringToFront();
    SoundManager::getInstance().playSFX("inventory");
    screen_ = std::make_shared<platform::Sprite>();
    screen_->name = "inventory_screen";
    screen_->addChild(item_view::makeBackdrop(0.8, [this] { CloseInv(); }));
    auto panel = std::make_shared<platform::Image>(Game::assets.getTexture("pix_inventory_bg"));
    panel->x = panel_x;
    panel->y = panel_y;
    panel->alpha = 0.8;
    screen_->addChild(panel);
    lists_ = std::make_shared<platform::Sprite>();
    screen_->addChild(lists_);
    auto close = item_view::makeTextButton(lang::inventory[2], [this] { CloseInv(); });
    close->x = (screen::width - 140) / 2;
    close->y = panel_y + panel_h - 16 - 40;
    close->name = "close";
    screen_->addChild(close);
    addChild(screen_);
    // Has to come after opened and lists_ are set, as redrawLists returns at once without them.
    redrawLists();
    shown_.show(this, "Inventory", [this](platform::ValueRecord& r) {
        r["item_menu"] = platform::Value(item_menu.has_value());
    });
}

void Inventory::CloseInv() {
    if (!opened) return;
    // The item menu is a child of this layer and not of screen_, so removing screen_ alone would
    // leave it on the stage.
    closeItemMenu(false);
    opened = false;
    SoundManager::getInstance().playSFX("inventory");
    if (screen_) screen_->removeFromParent();
    screen_.reset();
    lists_.reset();
    shown_.hide();
    if (items_generator* map = items_generator::getInstance()) map->Update();
}

// Throws away the old buttons and builds new ones from EquipedList and LootList. The touch
// handlers hold a position and not an item, so after a change to either list the buttons are right
// only once this has run again.
void Inventory::redrawLists() {
    if (!opened || !lists_) return;
    lists_->removeChildren();
    // Three buttons in a row take 2 * 64 + 56 = 184 pixels; half of the remaining width goes to
    // the left. The grid below does the same with four columns, 3 * 64 + 56 = 248.
    const double slots_x = (screen::width - 2 * step - item_view::button_size) / 2;
    for (size_t slot = 0; slot < EquipedList.size(); ++slot) {
        const ItemBase* worn = EquipedList[slot].get();
        auto button = item_view::makeItemButton(worn, slot_backgrounds[slot]);
        button->x = slots_x + step * static_cast<double>(slot);
        button->y = panel_y + 18;
        button->name = std::string("slot_") + slot_backgrounds[slot];
        if (worn) item_view::onTouchBegan(*button, [this, slot] { openItemMenu(slot, true); });
        lists_->addChild(button);
    }
    const double grid_x = (screen::width - 3 * step - item_view::button_size) / 2;
    for (size_t i = 0; i < item_view::grid_places; ++i) {
        // Places past the end of LootList get an empty frame and no handler; items beyond the
        // twelfth are not drawn.
        const ItemBase* item = i < LootList.size() ? LootList[i].get() : nullptr;
        auto button = item_view::makeItemButton(item, item ? item_view::lootBackground(*item, GameSession::current().hero_class) : "common");
        // Place 6 falls in column 6 % 4 = 2 and row 6 / 4 = 1, so 128 pixels right of grid_x and
        // 64 below the first row.
        button->x = grid_x + step * static_cast<double>(i % item_view::grid_columns);
        button->y = panel_y + 100 + step * static_cast<double>(i / item_view::grid_columns);
        button->name = "loot_" + std::to_string(i);
        if (item) item_view::onTouchBegan(*button, [this, i] { openItemMenu(i, false); });
        lists_->addChild(button);
    }
    lists_->addChild(makeGold(panel_x + panel_w - 16, panel_y + 14));
}

void Inventory::openItemMenu(size_t index, bool in_slot) {
    if (!opened) return;
    // A slot must exist and be filled; for loot it is enough that the index lies within the list.
    if (in_slot ? index >= EquipedList.size() || !EquipedList[index] : index >= LootList.size()) return;
    // Closed silently, so that going from one item to another plays the sound once and leaves a
    // single menu open.
    closeItemMenu(false);
    SoundManager::getInstance().playSFX("jewel");
    if (in_slot) slotMenu(index);
    else lootMenu(index);
}

void Inventory::lootMenu(size_t index) {
    const ItemBase& item = *LootList[index];
    item_view::MenuOptions o;
    if (item.type == ItemBase::type_food) {
        o.action = lang::inventory[3];
        o.onAction = [this, index] { Eat(index); };
    } else if (item.type == ItemBase::type_potion) {
        o.action = lang::inventory[4];
        o.onAction = [this, index] { Use(index); };
    } else {
        o.action = lang::inventory[5];
        o.onAction = [this, index] { Equip(index); };
    }
    o.drop = lang::inventory[12];
    o.onDrop = [this, index] { DropLoot(index); };
    showItemMenu(item, o, "loot", index);
}

void Inventory::slotMenu(size_t slot) {
    item_view::MenuOptions o;
    o.action = lang::inventory[6];
    o.onAction = [this, slot] { TakeOff(slot); };
    o.drop = lang::inventory[12];
    o.onDrop = [this, slot] { DropEquip(slot); };
    showItemMenu(*EquipedList[slot], o, "slot", slot);
}

// Takes the options by reference because it adds the backdrop handler itself, the same for loot
// and slots. item_menu must hold a value before makeItemMenu runs, since that call receives a
// reference to it; place and index are filled in afterwards.
void Inventory::showItemMenu(const ItemBase& item, item_view::MenuOptions& o, const char* place, size_t index) {
    o.onBackdrop = [this] { closeItemMenu(); };
    item_menu.emplace();
    menu_ = item_view::makeItemMenu(item, o, *item_menu);
    item_menu->place = place;
    item_menu->index = index;
    addChild(menu_);
}

// menu_ tells whether a menu is open, so a call without one does nothing, not even play the sound.
// menu_ and item_menu are reset together to keep the state dump in step with the stage.
void Inventory::closeItemMenu(bool sound) {
    if (!menu_) return;
    if (sound) SoundManager::getInstance().playSFX("jewel");
    menu_->removeFromParent();
    menu_.reset();
    item_menu.reset();
}
