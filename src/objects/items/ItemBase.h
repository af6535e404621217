#pragma once
// The item record: everything the hero can find, carry, wear, drink, eat, buy or sell.
// An item is either filled at random by generate() or put together field by field by
// the code that needs a fixed item (starting kit, shop stock, boss drops, the trap).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "objects/items/ItemStat.h"

class ItemBase {
public:
    // --- kinds (type) ---
    static constexpr uint32_t type_none = 0;       // the draw made nothing
    static constexpr uint32_t type_weapon = 1;
    static constexpr uint32_t type_armor = 2;
    static constexpr uint32_t type_jewel = 3;
    static constexpr uint32_t type_potion = 4;     // potions and scrolls
    static constexpr uint32_t type_gold = 5;
    static constexpr uint32_t type_untakable = 6;  // lies on the map, cannot be picked up
    static constexpr uint32_t type_food = 7;
    // --- rarities (rare) ---
    static constexpr uint32_t rare_common = 0;
    static constexpr uint32_t rare_uncommon = 1;
    static constexpr uint32_t rare_legendary = 2;
    // type_class of an item every class may wear.
    static constexpr uint32_t class_any = 999;

    uint32_t frame = 1;               // frame of the "items" atlas, named by this number
    std::string item_name = "none";
    uint32_t lvl = 1;                 // depth it was made for
    uint32_t type = type_none;
    uint32_t rare = rare_common;
    std::vector<ItemStat> STATS;
    std::string discription;
    bool identified = true;
    bool curced = false;
    uint32_t type_class = class_any;
    uint32_t X = 0, Y = 0;            // tile on the map
    uint32_t price = 1;               // what selling brings (a shop's stock: what it costs)
    uint32_t price_real = 1;          // the price once identified
    uint32_t amount = 1;              // units of a stack of food or potions

    explicit ItemBase(uint32_t lvl_ = 1) : lvl(lvl_) {}

    // Fills the item at random for its level. Afterwards type may be type_none: then no
    // other field was touched and the caller throws the item away. A legendary draw always
    // gives a legendary weapon, armour or ring.
    void generate(bool legendary = false);
    // The two draws generate() starts with: the kind (weapon, armour or ring only when
    // legendary) and the rarity.
    static uint32_t drawKind(bool legendary);
    static uint32_t drawRarity();
    // Sets price and price_real from kind, rarity, level, curse and identification.
    void getPrice();

    // The makers generate() calls once kind, rarity and curse are drawn; each fills
    // name, description, picture and stats (and the class for weapons and armour).
    void makeWeapon();
    void makeArmor();
    void makeGold();
    void makePotion();
    void makeJewel();
    void makeFood();

    // The frame name of the picture in the "items" atlas.
    std::string frameName() const { return std::to_string(frame); }
};

using ItemPtr = std::shared_ptr<ItemBase>;
