#pragma once
// The hero's belongings and the game screen's inventory layer: the loot list, the three
// equipment slots and the purse. This holds the rules other systems call now (taking an
// item, the purse, the dark backdrop of modal screens); the screen, the item menu, the
// status bars and the item actions are built on top of it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "objects/items/ItemBase.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Image.h"

class Inventory : public platform::Sprite {
public:
    static constexpr size_t loot_max = 12;       // entries added by ordinary means
    static constexpr uint32_t stack_max = 5;     // units of one food or potion entry
    static constexpr int32_t gold_start = 15;
    static constexpr size_t slot_armor = 0, slot_weapon = 1, slot_jewel = 2, slot_none = 3;

    // The one inventory, made on first use. Never null.
    static Inventory& getInstance();
    // The same, as the shared pointer the display tree holds.
    static std::shared_ptr<Inventory> getInstancePtr();
    // True once the inventory layer has been made.
    static bool exists();

    // Only getInstance() makes it; a second construction throws std::logic_error
    // "Error: Use Inventory.getInstance() instead of the new keyword.".
    Inventory();
    ~Inventory() override;

    // Empties the layer, the loot list and the slots, and refills the purse to 15.
    void clear();

    // Takes an item (gold goes to the purse, food and potions stack); true when taken.
    // force takes it even with a full loot list.
    bool addItem(const ItemPtr& item, bool force);
    // Takes one unit from loot entry index.
    void removeItem(size_t index);
    // Adds value to the purse when the result stays 0 or more; false leaves it unchanged.
    bool gold_change(int32_t value);

    // Wears loot entry index in the slot of its kind (armour 0, weapon 1, ring 2); the item
    // in the slot goes back to the loot list, even a full one. A cursed item in the slot,
    // or an item of another class, answers with a dialog and nothing moves.
    void Equip(size_t index);
    // Sets the hero's equipment values from the worn items.
    void sendStatsToPlayer();
    // The slot an item of this kind is worn in, or slot_none for what is not worn.
    static size_t slotOf(uint32_t type);

    // Status bars. They are part of the inventory screen, which is not built yet: until
    // it is, these draw nothing, so that the hero can already call them.
    void drawHP() {}
    void drawXP() {}
    void drawFood() {}

    // The dark full-stage backdrop of modal screens ("black_dot" stretched to twice the
    // stage, centred, at 0.8). A missing picture gives an image without content.
    static std::shared_ptr<platform::Image> makeBlackBG();

    std::vector<ItemPtr> LootList;
    std::array<ItemPtr, 3> EquipedList{};  // armour, weapon, jewel
    int32_t gold = gold_start;
    // True while the inventory screen is open.
    static bool opened;

private:
    static std::shared_ptr<Inventory> instance_;
    static bool constructing_;
};
