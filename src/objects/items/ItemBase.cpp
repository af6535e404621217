/*
 * Draws a random item and prices it. generate picks kind, rarity and curse in turn, hands over to
 * the maker for that kind, and calls getPrice last, because the price depends on what the maker
 * left in rare and STATS.
 */
#include "objects/items/ItemBase.h"

#include <algorithm>

#include "objects/items/ItemRandomer.h"
#include "objects/items/ItemTemplates.h"
#include "system/MathExtra.h"

using namespace item_tables;

uint32_t ItemBase::drawKind(bool legendary) {
    ItemRandomer<uint32_t> kinds;
    if (!legendary) {
        // The weights add up to 169, so a draw has 170 outcomes; 0 to 84 give type_none, exactly
        // half of them.
        kinds.addType(ItemBase::type_none, 84);
        kinds.addType(ItemBase::type_potion, 10);
        kinds.addType(ItemBase::type_gold, 20);
        kinds.addType(ItemBase::type_food, 5);
    }
    kinds.addType(ItemBase::type_weapon, 20);
    kinds.addType(ItemBase::type_armor, 20);
    kinds.addType(ItemBase::type_jewel, 10);
    return kinds.getRandom();
}

uint32_t ItemBase::drawRarity() {
    ItemRandomer<uint32_t> rarities;
    rarities.addType(ItemBase::rare_common, 80);
    rarities.addType(ItemBase::rare_uncommon, 30);
    rarities.addType(ItemBase::rare_legendary, 8);
    return rarities.getRandom();
}

namespace {

bool wearable(uint32_t type) {
    return type == ItemBase::type_weapon || type == ItemBase::type_armor ||
           type == ItemBase::type_jewel;
}

}  // namespace

void ItemBase::generate(bool legendary) {
    const uint32_t kind = drawKind(legendary);
    if (kind == type_none) return;
    type = kind;
    rare = legendary ? rare_legendary : drawRarity();
    // Must come before the makers, since makeWeapon, makeArmor and makeJewel weaken or alter their
    // power by curced.
    if (rare != rare_common && wearable(type)) {
        identified = false;
        if (MathExtra::getRandom(0, 100) < 30) curced = true;
    }
    STATS.clear();
    switch (type) {
        case type_weapon: makeWeapon(); break;
        case type_armor: makeArmor(); break;
        case type_jewel: makeJewel(); break;
        case type_potion: makePotion(); break;
        case type_gold: makeGold(); break;
        case type_food: makeFood(); break;
        default: break;
    }
    getPrice();
}

void ItemBase::getPrice() {
    if (type == type_food) {
        price = 1;
        return;
    }
    if (type == type_potion) {
        // Only a potion whose first stat is hp is priced here; any other keeps the price it has.
        if (!STATS.empty() && STATS[0].stat_name == ItemStat::name_stat_hp) {
            price = 2 * STATS[0].stat_value;
        }
        return;
    }
    const double rarity_factor = rare == rare_legendary ? 4 : rare == rare_uncommon ? 2 : 1;
    const double kind_factor = type == type_weapon ? 1.3 : type == type_jewel ? 1.1 : 1;
    // A legendary weapon of level 10 gives 10 * 4 * 1.3 = 52; a curse cuts it to 34.
    price = std::max<uint32_t>(1, static_cast<uint32_t>(lvl * rarity_factor * kind_factor));
    if (curced) price = static_cast<uint32_t>(price / 1.5);
    // Saved before the next line hides the price of an unidentified item behind 1; calling
    // getPrice again once it is identified brings the real price back.
    price_real = price;
    if (!identified) price = 1;
}
