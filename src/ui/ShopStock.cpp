// The shops' stock: which items each keeper sells, in the order shown, for a level.
#include <algorithm>

#include "lang.h"
#include "objects/creatures/Player.h"
#include "objects/items/ItemTemplates.h"
#include "ui/Shop.h"

namespace {

using item_tables::dmg;
using item_tables::stat;
using S = ItemStat;
using T = item_tables::Term;

constexpr uint32_t rogue = Player::class_rogue;
constexpr uint32_t huntress = Player::class_huntress;
constexpr uint32_t cleric = Player::class_cleric;
constexpr uint32_t any = ItemBase::class_any;
constexpr uint32_t common = ItemBase::rare_common;
constexpr uint32_t uncommon = ItemBase::rare_uncommon;
constexpr uint32_t by_formula = 0;  // priced by the item's level and marked up

// A stock entry. Stat terms are worked out with P = the stock level, B = the larger of 1
// and a third of it, and k = 0.8.
struct StockRow {
    uint32_t entry;  // string table itemN_name
    uint32_t type;
    uint32_t rare;
    uint32_t type_class;
    uint32_t frame;
    std::vector<item_tables::StatRule> stats;
    uint32_t price;  // by_formula, or the fixed price of food, potions and scrolls
};

const std::vector<StockRow>& armory() {
    static const std::vector<StockRow> rows = {
        {4, ItemBase::type_weapon, common, rogue, 4, {dmg(2, 2, T::P_2)}, by_formula},  // Dagger
        {6, ItemBase::type_weapon, common, huntress, 31, {dmg(2, 2, T::Pk_2), stat(S::name_stat_range, 4)},
         by_formula},                                                                    // Crossbow
        {51, ItemBase::type_armor, common, rogue, 12, {stat(S::name_stat_armor, 1, T::P)}, by_formula},  // Heavy Armor
        {50, ItemBase::type_armor, common, huntress, 11, {stat(S::name_stat_armor, 0, T::P)}, by_formula},  // Light Armor
        {10, ItemBase::type_weapon, uncommon, rogue, 21, {dmg(1, 4, T::P), stat(S::name_stat_attack_bonus, 0, T::B)},
         by_formula},  // Great Sword
        {17, ItemBase::type_weapon, uncommon, huntress, 32,
         {dmg(1, 4, T::Pk), stat(S::name_stat_attack_bonus, 0, T::B), stat(S::name_stat_range, 5)},
         by_formula},  // Great Bow
        {56, ItemBase::type_armor, uncommon, rogue, 28,
         {stat(S::name_stat_armor, 1, T::P), stat(S::name_stat_strength, 1, T::P)}, by_formula},  // Armor of Power
        {55, ItemBase::type_armor, uncommon, huntress, 13,
         {stat(S::name_stat_armor, 0, T::P), stat(S::name_stat_agil, 1, T::P)}, by_formula},  // Armor of Agility
        {92, ItemBase::type_jewel, common, any, 8, {stat(S::name_stat_armor, 1, T::P_2)}, by_formula},  // Ring of Protection
        {43, ItemBase::type_food, common, any, 74, {stat(S::name_stat_unknow, 100)}, 15},  // Chicken
        {44, ItemBase::type_food, common, any, 75, {stat(S::name_stat_unknow, 50)}, 6},    // Berries
    };
    return rows;
}

const std::vector<StockRow>& potions() {
    static const std::vector<StockRow> rows = {
        {73, ItemBase::type_potion, uncommon, any, 76, {stat(S::name_stat_unknow, 0)}, 15},  // Fire potion
        {74, ItemBase::type_potion, uncommon, any, 77, {stat(S::name_stat_unknow, 0)}, 15},  // Antidote
        {47, ItemBase::type_potion, common, any, 7, {stat(S::name_stat_hp, 15)}, by_formula},   // Cure potion
        {48, ItemBase::type_potion, common, any, 64, {stat(S::name_stat_hp, 10)}, by_formula},  // Cure potion (small)
        {45, ItemBase::type_potion, common, any, 69, {stat(S::name_stat_unknow, 0)}, 25},  // Town Portal Scroll
        {96, ItemBase::type_potion, common, any, 78, {stat(S::name_stat_unknow, 0)}, 45},  // Scroll of Remove Curse
        {95, ItemBase::type_potion, common, any, 79, {stat(S::name_stat_unknow, 0)}, 15},  // Scroll of Identify
        {8, ItemBase::type_weapon, common, cleric, 49, {dmg(1, 4, T::Pk), stat(S::name_stat_range, 4)},
         by_formula},                                                                        // Staff
        {52, ItemBase::type_armor, common, cleric, 53, {stat(S::name_stat_armor, 0, T::P)}, by_formula},  // Cassock
        {22, ItemBase::type_weapon, uncommon, cleric, 44,
         {dmg(2, 2, T::Pk_2), stat(S::name_stat_intel, 1, T::P), stat(S::name_stat_range, 4)},
         by_formula},  // Magic Wand
        {59, ItemBase::type_armor, uncommon, cleric, 55,
         {stat(S::name_stat_armor, 0, T::P), stat(S::name_stat_hp, 2, T::P)}, by_formula},  // Uncommon Cloak
        {85, ItemBase::type_jewel, uncommon, any, 61,
         {stat(S::name_stat_intel, 2, T::P), stat(S::name_stat_hp, 2, T::P)}, by_formula},  // Ring of Wits
    };
    return rows;
}

bool consumable(uint32_t type) { return type == ItemBase::type_food || type == ItemBase::type_potion; }

ItemPtr makeStockItem(const StockRow& row, uint32_t L) {
    const item_tables::Power power{L, std::max<uint32_t>(1, L / 3), 0.8, 0};
    // Food, potions and scrolls are the same at every level; the rest grows with it.
    auto item = std::make_shared<ItemBase>(consumable(row.type) ? 1 : L);
    item->type = row.type;
    item->rare = row.rare;
    item->type_class = row.type_class;
    item->frame = row.frame;
    item->item_name = lang::item(row.entry)[0];
    item->discription = lang::item(row.entry).size() > 1 ? lang::item(row.entry)[1] : "";
    for (const auto& rule : row.stats) item->STATS.push_back(rule.make(power));
    if (row.price != by_formula) {
        item->price = row.price;
    } else {
        item->getPrice();
        // The keepers mark up what they sell; a cure potion keeps its own price.
        if (!consumable(row.type)) item->price = static_cast<uint32_t>(item->price * 3.5);
    }
    item->price_real = item->price;
    return item;
}

}  // namespace

uint32_t Shop::stockLevel(uint32_t lvl) {
    for (uint32_t step : {21u, 16u, 13u, 10u, 7u, 5u, 2u})
        if (lvl > step) return step;
    return lvl;
}

void Shop::generateItems(uint32_t type, uint32_t lvl) {
    const uint32_t L = stockLevel(lvl);
    ShopList.clear();
    for (const StockRow& row : type == shop_type_armory ? armory() : potions()) ShopList.push_back(makeStockItem(row, L));
}
