// The inventory's belongings: taking items (gold, stacks, a full sack), the purse and the
// dark backdrop of modal screens.
#include "ui/Inventory.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "Game.h"
#include "lang.h"
#include "objects/items/item_test_helpers.h"
#include "ui/Log.h"
#include "fresh_run.h"

namespace {

using S = ItemStat;

// The type and stats go through the shared item helper and the picture is set afterwards. Tests
// that do not care about the picture leave it at 1.
ItemPtr item(const std::string& name, uint32_t type, std::vector<ItemStat> stats, uint32_t frame = 1) {
    auto i = item_test::makeItem(name, type, std::move(stats));
    i->frame = frame;
    return i;
}
// Tests pass 62 or 63 here. Only the picture differs between the two, while name, type and first
// stat stay the same, and that is what makes them stack.
ItemPtr unknownPotion(uint32_t frame) {
    return item("Unknow potion", ItemBase::type_potion, {S(S::name_stat_unknow, 0)}, frame);
}
ItemPtr curePotion() { return item("Cure potion", ItemBase::type_potion, {S(S::name_stat_hp, 15)}, 7); }
ItemPtr sword() { return item("Sword", ItemBase::type_weapon, {S(S::name_stat_attack, 1, 6)}, 2); }

class InventoryBelongings : public testing_support::FreshRun, public ::testing::Test {
protected:
    // Bound while the fixture is constructed, after its FreshRun base. The tests below count on
    // finding an empty sack and 15 gold here.
    Inventory& inv = Inventory::getInstance();
    void SetUp() override {
        lang::SetLang(lang::_LANG_ENGLISH);
    }
    // Here n is the size to reach, not the number to add, so nothing happens when the sack already
    // holds that many. Pushing straight into LootList goes round addItem and its rules on room and
    // stacking.
    void fill(size_t n) {
        while (inv.LootList.size() < n) inv.LootList.push_back(sword());
    }
};

TEST_F(InventoryBelongings, OneInstance) {
    EXPECT_EQ(&Inventory::getInstance(), &inv);
    EXPECT_EQ(Inventory::getInstancePtr().get(), &inv);
    EXPECT_TRUE(Inventory::exists());
    // FAIL returns from the test, so reaching it means the constructor did not throw. An exception
    // of another type would pass this handler and fail the test in gtest itself.
    try {
        Inventory second;
        FAIL() << "a second inventory was made";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Error: Use Inventory.getInstance() instead of the new keyword.");
    }
}

TEST_F(InventoryBelongings, GoldGoesToThePurseEvenWithAFullSack) {
    fill(12);
    // The heap carries its size in the first stat: 7 on top of the 15 the purse starts with gives
    // 22.
    auto heap = item("Gold", ItemBase::type_gold, {S(S::name_stat_unknow, 7)}, 68);
    EXPECT_TRUE(inv.addItem(heap, false));
    EXPECT_EQ(inv.gold, 22);
    // Still twelve, so the heap went to the purse without taking an entry, although no force was
    // asked for.
    EXPECT_EQ(inv.LootList.size(), 12u);
    EXPECT_EQ(Log::getInstance().lines().front(), "ADDED 7 GOLD GOINS");
}

TEST_F(InventoryBelongings, FoodAndPotionsStackUpToFive) {
    // The two pictures of the unknown potion are one sort.
    EXPECT_TRUE(inv.addItem(unknownPotion(62), false));
    EXPECT_TRUE(inv.addItem(unknownPotion(63), false));
    // An ASSERT, because the next line indexes the list and must not run on an empty one.
    ASSERT_EQ(inv.LootList.size(), 1u);
    EXPECT_EQ(inv.LootList[0]->amount, 2u);
    // A different first stat is another sort.
    EXPECT_TRUE(inv.addItem(curePotion(), false));
    // Name and type match the potion before it, but the first stat is 10 instead of 15, so this
    // makes a third entry.
    EXPECT_TRUE(inv.addItem(item("Cure potion", ItemBase::type_potion, {S(S::name_stat_hp, 10)}), false));
    EXPECT_EQ(inv.LootList.size(), 3u);
    // The stack holds two by now, and three more bring it exactly to the limit of five.
    for (int n = 0; n < 3; ++n) inv.addItem(unknownPotion(62), false);
    EXPECT_EQ(inv.LootList[0]->amount, 5u);
    // The sixth starts a new entry; the seventh joins that one, the last of its sort.
    EXPECT_TRUE(inv.addItem(unknownPotion(62), false));
    EXPECT_TRUE(inv.addItem(unknownPotion(62), false));
    ASSERT_EQ(inv.LootList.size(), 4u);
    EXPECT_EQ(inv.LootList[0]->amount, 5u);
    // Index 3, because the two cure potions took entries 1 and 2 before the second stack was
    // begun.
    EXPECT_EQ(inv.LootList[3]->amount, 2u);
}

TEST_F(InventoryBelongings, AFullSackRefusesWhatDoesNotStack) {
    inv.addItem(curePotion(), false);
    // The potion already fills one entry, so this adds eleven swords and brings the sack to its
    // limit of twelve.
    fill(12);
    EXPECT_TRUE(inv.addItem(curePotion(), false));  // joins the stack
    EXPECT_EQ(inv.LootList[0]->amount, 2u);
    // There is no unknown potion in the sack to join, so this one would need a thirteenth entry,
    // just as the sword does.
    EXPECT_FALSE(inv.addItem(unknownPotion(62), false));
    EXPECT_FALSE(inv.addItem(sword(), false));
    EXPECT_EQ(inv.LootList.size(), 12u);
    // With true as the second argument the limit is passed over and the sack grows to thirteen.
    EXPECT_TRUE(inv.addItem(sword(), true));
    EXPECT_EQ(inv.LootList.size(), 13u);
}

TEST_F(InventoryBelongings, WearablesNeverStack) {
    inv.addItem(sword(), false);
    inv.addItem(sword(), false);
    EXPECT_EQ(inv.LootList.size(), 2u);
    EXPECT_EQ(inv.LootList[0]->amount, 1u);
}

TEST_F(InventoryBelongings, NothingIsTakenOnlyWhenForced) {
    auto nothing = std::make_shared<ItemBase>(1);
    EXPECT_FALSE(inv.addItem(nothing, false));
    EXPECT_TRUE(inv.LootList.empty());
    // Force does not help a null pointer: there is no item to store, and the call must report
    // false.
    EXPECT_FALSE(inv.addItem(nullptr, true));
}

TEST_F(InventoryBelongings, RemovingTakesOneUnit) {
    inv.addItem(unknownPotion(62), false);
    inv.addItem(unknownPotion(62), false);
    inv.addItem(unknownPotion(62), false);
    inv.addItem(sword(), false);
    inv.removeItem(0);
    EXPECT_EQ(inv.LootList[0]->amount, 2u);
    // The sword stands at index 1 because the three potions share entry 0. It is a single unit, so
    // its whole entry goes.
    inv.removeItem(1);
    EXPECT_EQ(inv.LootList.size(), 1u);
    // An index past the end is ignored and leaves the list as it was.
    inv.removeItem(5);
    EXPECT_EQ(inv.LootList.size(), 1u);
}

TEST_F(InventoryBelongings, ThePurseNeverGoesBelowZero) {
    EXPECT_EQ(inv.gold, 15);
    // One more than the purse holds. The change is refused as a whole, not cut down to what is
    // there.
    EXPECT_FALSE(inv.gold_change(-16));
    EXPECT_EQ(inv.gold, 15);
    EXPECT_TRUE(inv.gold_change(-15));
    EXPECT_EQ(inv.gold, 0);
    EXPECT_TRUE(inv.gold_change(40));
    EXPECT_EQ(inv.gold, 40);
    // Adding 1 here would overflow a signed 32-bit number, so the change must be refused and the
    // purse left untouched.
    inv.gold = INT32_MAX;
    EXPECT_FALSE(inv.gold_change(1));
    EXPECT_EQ(inv.gold, INT32_MAX);
}

TEST_F(InventoryBelongings, ClearEmptiesEverything) {
    inv.addItem(sword(), false);
    inv.EquipedList[1] = sword();
    inv.gold = 99;
    // Inventory is also a display container, so clear has to drop its children as well as the
    // belongings.
    inv.addChild(std::make_shared<platform::Sprite>());
    inv.clear();
    EXPECT_TRUE(inv.LootList.empty());
    EXPECT_EQ(inv.EquipedList[1], nullptr);
    // Clearing brings back the starting purse of 15, not zero.
    EXPECT_EQ(inv.gold, 15);
    EXPECT_EQ(inv.numChildren(), 0u);
}

TEST_F(InventoryBelongings, BlackBackdropCoversTwiceTheStage) {
    // The texture is registered before the backdrop is made and removed at the end, because
    // Game::assets is shared and would carry it into later tests.
    Game::assets.addTexture("black_dot", platform::Texture::fromBitmap(platform::Bitmap(4, 4), "black_dot"));
    const auto bg = Inventory::makeBlackBG();
    const auto bounds = bg->getBounds(nullptr);
    // The stage is 648 by 408, so a backdrop of twice that size, centred on it, starts half a
    // stage to the left and above: -648 / 2 = -324 and -408 / 2 = -204.
    EXPECT_DOUBLE_EQ(bounds.x, -324);
    EXPECT_DOUBLE_EQ(bounds.y, -204);
    EXPECT_DOUBLE_EQ(bounds.width, 1296);
    EXPECT_DOUBLE_EQ(bounds.height, 816);
    EXPECT_DOUBLE_EQ(bg->alpha, 0.8);
    Game::assets.removeTexture("black_dot");
}

}  // namespace
