// Every class's starting kit, row by row, as hero creation hands it over.
#include <gtest/gtest.h>

#include "lang.h"
#include "objects/creatures/Player.h"
#include "objects/items/ItemBase.h"
#include "ui/Inventory.h"
#include "ui/menu/game_assembly.h"

namespace {

// Compares what giveStartingKit() puts into the shared Inventory with a written table: a weapon
// and an armour for each class, and a scroll and a chicken that all three share. Each pass empties
// the inventory, asks for one class's kit and checks the equipped slots, the bag and the purse.
struct KitRow {
    const char* name;
    uint32_t type, frame;
    std::vector<ItemStat> stats;
};

struct ClassKit {
    uint32_t cls;
    KitRow weapon, armor;
};

// A null item ends only this helper, since the fatal check returns from the function it stands in;
// the calling test goes on with its other items.
void expectItem(const ItemPtr& item, const KitRow& row) {
    ASSERT_TRUE(item) << row.name;
    EXPECT_EQ(item->item_name, row.name);
    EXPECT_EQ(item->type, row.type) << row.name;
    EXPECT_EQ(item->frame, row.frame) << row.name;
    EXPECT_EQ(item->STATS, row.stats) << row.name;
    EXPECT_EQ(item->lvl, 1u) << row.name;
    EXPECT_EQ(item->rare, ItemBase::rare_common) << row.name;
}

}  // namespace

TEST(StartingKit, EachClassWearsItsWeaponAndArmourAndCarriesTheScrollAndTheChicken) {
    using S = ItemStat;
    const ClassKit kits[] = {
        {Player::class_rogue, {"Sword", ItemBase::type_weapon, 2, {S(S::name_stat_attack, 1, 4)}},
         {"Heavy Armor", ItemBase::type_armor, 12, {S(S::name_stat_armor, 1)}}},
        {Player::class_huntress,
         {"Crossbow", ItemBase::type_weapon, 31, {S(S::name_stat_attack, 2, 2), S(S::name_stat_range, 4)}},
         {"Light Armor", ItemBase::type_armor, 11, {S(S::name_stat_armor, 1)}}},
        {Player::class_cleric,
         {"Wand", ItemBase::type_weapon, 42, {S(S::name_stat_attack, 2, 2), S(S::name_stat_range, 4)}},
         {"Cloak", ItemBase::type_armor, 53, {S(S::name_stat_armor, 1)}}},
    };
    const KitRow scroll{"Town Portal Scroll", ItemBase::type_potion, 69, {S(S::name_stat_unknow, 0)}};
    const KitRow chicken{"Chicken", ItemBase::type_food, 74, {S(S::name_stat_unknow, 100)}};
    Inventory& inv = Inventory::getInstance();
    for (const ClassKit& k : kits) {
        // Starts each class from an empty inventory, so that the count of two below does not
        // depend on the class before.
        inv.clear();
        game_assembly::giveStartingKit(inv, k.cls);
        expectItem(inv.EquipedList[Inventory::slot_weapon], k.weapon);
        expectItem(inv.EquipedList[Inventory::slot_armor], k.armor);
        EXPECT_FALSE(inv.EquipedList[Inventory::slot_jewel]);
        ASSERT_EQ(inv.LootList.size(), 2u);
        expectItem(inv.LootList[0], scroll);
        expectItem(inv.LootList[1], chicken);
        EXPECT_EQ(inv.LootList[0]->discription, lang::item45_name[1]);
        EXPECT_EQ(inv.gold, Inventory::gold_start);
    }
    // The inventory is one object for the whole process, so it is left empty for the tests that
    // follow.
    inv.clear();
}
