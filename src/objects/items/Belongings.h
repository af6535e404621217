#pragma once
// The hero's belongings: the loot list, the three equipment slots and the purse, with the
// rules of taking, wearing, dropping, eating and using items and the equipment values they
// give the hero. The save, the shops, the map's pick-ups and the new-game kit work on this
// model; the inventory layer draws it and reacts to its changes through the hooks below.
//
// Belongings.cpp holds taking items and the purse, BelongingsEquip.cpp wearing, taking
// off and dropping, BelongingsUse.cpp eating, potions and scrolls.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "objects/items/ItemBase.h"

class Belongings {
public:
    static constexpr size_t loot_max = 12;       // entries added by ordinary means
    static constexpr uint32_t stack_max = 5;     // units of one food or potion entry
    static constexpr int32_t gold_start = 15;
    static constexpr size_t slot_armor = 0, slot_weapon = 1, slot_jewel = 2, slot_none = 3;

    // The belongings of the game in play, or null before the game has made them.
    static Belongings* current();

    Belongings(const Belongings&) = delete;
    Belongings& operator=(const Belongings&) = delete;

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

    std::vector<ItemPtr> LootList;
    std::array<ItemPtr, 3> EquipedList{};  // armour, weapon, jewel
    int32_t gold = gold_start;

protected:
    Belongings() = default;
    virtual ~Belongings();

    // Makes these the belongings of the game in play.
    static void makeCurrent(Belongings* belongings);
    // Empty lists and a purse of 15.
    void emptyBelongings();

    // What the screen over the belongings does around an action: close the item menu
    // before it, draw the lists again after a change, close the screen after a drink,
    // and draw the hit points after the equipment values changed.
    virtual void beforeAction() {}
    virtual void afterChange() {}
    virtual void leaveScreen() {}
    virtual void showHealth() {}
};
