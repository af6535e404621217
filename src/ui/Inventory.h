#pragma once
// The hero's belongings and the game screen's inventory layer: the loot list, the three
// equipment slots and the purse with the rules of taking, wearing, dropping, eating and
// using items; the status bars and the two buttons that are always shown; and the
// inventory screen with its item menu.
//
// The work is split by subject: Inventory.cpp (making, taking items, the purse),
// InventoryEquip.cpp (wearing, taking off, dropping, equipment values),
// InventoryUse.cpp (eating, potions and scrolls), InventoryBars.cpp (the bars, the
// buttons, the glow), InventoryScreen.cpp (the screen and its item menu).
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "objects/items/ItemBase.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Image.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "ui/InventoryItemView.h"
#include "ui/ScreenStack.h"

class RedLight;

class Inventory : public platform::Sprite {
public:
    static constexpr size_t loot_max = 12;       // entries added by ordinary means
    static constexpr uint32_t stack_max = 5;     // units of one food or potion entry
    static constexpr int32_t gold_start = 15;
    static constexpr size_t slot_armor = 0, slot_weapon = 1, slot_jewel = 2, slot_none = 3;

    // The running game's inventory, made on first use. Never null.
    static Inventory& getInstance();
    // The same, as the shared pointer the display tree holds.
    static std::shared_ptr<Inventory> getInstancePtr();
    // True once the running game's inventory layer has been made.
    static bool exists();

    // Only getInstance() makes it; a second construction throws std::logic_error
    // "Error: Use Inventory.getInstance() instead of the new keyword.".
    Inventory();
    ~Inventory() override;

    // Empties the layer (buttons, bars, glow, screen), the loot list and the slots, and
    // refills the purse to 15.
    void clear();
    // The layer of a game being made or loaded: the inventory and menu buttons in the
    // lower right corner, then the hit-point and experience bars. Once per game.
    void init();

    // Takes an item (gold goes to the purse, food and potions stack); true when taken.
    // force takes it even with a full loot list.
    bool addItem(const ItemPtr& item, bool force);
    // Takes one unit from loot entry index.
    void removeItem(size_t index);
    // Adds value to the purse when the result stays 0 or more; false leaves it unchanged.
    bool gold_change(int32_t value);

    // --- item actions; none takes a turn, each first closes the item menu ---
    // Wears loot entry index in the slot of its kind (armour 0, weapon 1, ring 2); the item
    // in the slot goes back to the loot list, even a full one. A cursed item in the slot,
    // or an item of another class, answers with a dialog and nothing moves.
    void Equip(size_t index);
    // Puts the item of a slot back in the loot list; a full list keeps it worn, silently.
    void TakeOff(size_t index);
    // One unit of a loot entry onto the hero's tile.
    void DropLoot(size_t index);
    // The item of a slot onto the hero's tile; a cursed one only with can_remove_curced.
    void DropEquip(size_t index, bool can_remove_curced = false);
    // Eats one unit of a food entry.
    void Eat(size_t index);
    // Drinks or reads one unit of a potion or scroll entry.
    void Use(size_t index);
    // Sets the hero's equipment values from the worn items.
    void sendStatsToPlayer();
    // The slot an item of this kind is worn in, or slot_none for what is not worn.
    static size_t slotOf(uint32_t type);

    // The consumables told apart by their stored name, in either language: a game saved
    // in one language and continued in the other still knows its scrolls and potions.
    enum class Consumable { Antidote, FirePotion, Identify, RemoveCurse, TownPortal, Other };
    static Consumable consumableOf(const std::string& item_name);
    // What an unknown potion turns out to be, by a draw from 0 to 100.
    enum class UnknownPotion { Healing, Poison, Antidote, FireResist, Nothing };
    static UnknownPotion unknownPotionOf(uint32_t draw);

    // --- status bars (InventoryBars.cpp) ---
    void drawHP();
    void drawXP();
    void drawFood();
    // Frames shown now; -1 before the bar is made. The hunger sign's is -1 while hidden.
    int32_t hpFrame() const;
    int32_t xpFrame() const;
    int32_t foodFrame() const;
    double glowAlpha() const;
    std::string hpText() const;
    std::string xpText() const;

    // --- the screen (InventoryScreen.cpp) ---
    void openInv();
    void CloseInv();
    // Opens the item menu of loot entry index (in_slot false) or of a slot.
    void openItemMenu(size_t index, bool in_slot);
    // Closes the item menu; with sound, as the menu's own buttons and backdrop do.
    void closeItemMenu(bool sound = true);

    // The dark full-stage backdrop of modal screens ("black_dot" stretched to twice the
    // stage, centred, at 0.8). A missing picture gives an image without content.
    static std::shared_ptr<platform::Image> makeBlackBG();
    // The purse as the screens show it: "pix_gold_icon" with the amount centred under it,
    // the icon's upper right corner at (right, top).
    static std::shared_ptr<platform::Sprite> makeGold(double right, double top);

    std::vector<ItemPtr> LootList;
    std::array<ItemPtr, 3> EquipedList{};  // armour, weapon, jewel
    int32_t gold = gold_start;
    // True while the inventory screen is open.
    bool opened = false;
    // The item menu on show.
    std::optional<item_view::MenuState> item_menu;

private:
    static bool constructing_;

    // bars and buttons
    std::shared_ptr<platform::MovieClip> hp_bar_, xp_bar_, food_;
    std::shared_ptr<platform::TextField> hp_text_, xp_text_;
    std::shared_ptr<RedLight> glow_;
    std::shared_ptr<platform::DisplayObject> inv_button_, menu_button_;
    // screen
    ShownScreen shown_;
    std::shared_ptr<platform::Sprite> screen_;  // backdrop, panel, close button
    std::shared_ptr<platform::Sprite> lists_;   // slots, loot grid, gold
    std::shared_ptr<platform::Sprite> menu_;

    void newGlow();
    std::shared_ptr<platform::MovieClip> makeBar(const std::string& atlas, const std::string& prefix, double x,
                                                 double y);
    // Draws the slots, the loot grid and the gold again, when the screen is open.
    void redrawLists();
    // The slots' and the loot's menus.
    void lootMenu(size_t index);
    void slotMenu(size_t slot);
};
