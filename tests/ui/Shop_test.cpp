// The shops: the stock of each keeper at every stock level with its prices, selling,
// buying and their refusals, and the screen.
#include "ui/Shop.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "lang.h"
#include "objects/creatures/Player.h"
#include "objects/items/item_test_helpers.h"
#include "ui/Inventory.h"
#include "ui/ScreenStack.h"
#include "fresh_run.h"

namespace {

using S = ItemStat;
constexpr uint32_t rogue = Player::class_rogue, huntress = Player::class_huntress, cleric = Player::class_cleric,
                   any = ItemBase::class_any;
constexpr uint32_t weapon = ItemBase::type_weapon, armor = ItemBase::type_armor, jewel = ItemBase::type_jewel,
                   potion = ItemBase::type_potion, food = ItemBase::type_food;
constexpr uint32_t common = ItemBase::rare_common, uncommon = ItemBase::rare_uncommon;

// The index in this array is the column of each price table and of `asked`, so the three have to
// keep the same order and length.
const uint32_t levels[] = {1, 2, 5, 7, 10, 13, 16, 21};
// A generateItems argument (the deepest level reached + 1) that gives each stock level.
const uint32_t asked[] = {1, 3, 6, 8, 11, 14, 17, 22};

// The marked-up prices by stock level, one column per entry of `levels`.
using Prices = std::array<uint32_t, 8>;
// These are the prices the shop asks. A bought item carries a third of its price, cut to a whole
// number, so 7 becomes 2.
const Prices common_weapon{3, 7, 21, 31, 45, 56, 70, 94};
const Prices common_armour{3, 7, 17, 24, 35, 45, 56, 73};
const Prices uncommon_weapon{7, 17, 45, 63, 91, 115, 143, 189};
const Prices uncommon_armour{7, 14, 35, 49, 70, 91, 112, 147};
const Prices ring_of_protection{3, 7, 17, 24, 38, 49, 59, 80};
const Prices ring_of_wits{7, 14, 38, 52, 77, 98, 122, 161};
// For goods that cost the same at each stock level, such as food and scrolls.
Prices fixed(uint32_t p) { return {p, p, p, p, p, p, p, p}; }

// One item the shop should offer. A row describes it for all eight stock levels at once, through
// the stats function and the price columns.
struct Expected {
    const char* name;
    uint32_t type, rare, type_class, frame;
    // The stats at a stock level L (B = max(1, L/3), k = 0.8), cut to whole numbers.
    std::vector<ItemStat> (*stats)(uint32_t L);
    Prices price;
    bool grows;  // made at the stock level, else at level 1
};

// Whole-number division, with 1 as the least: levels 1 and 2 give 1 instead of 0, 13 gives 4 and
// 21 gives 7.
uint32_t B(uint32_t L) { return std::max(1u, L / 3); }
// The cast drops the fraction: 13 * 0.8 = 10.4 becomes 10.
uint32_t Lk(uint32_t L) { return static_cast<uint32_t>(L * 0.8); }
// The halving happens before the cut: 13 * 0.8 / 2 = 5.2 becomes 5.
uint32_t Lk_2(uint32_t L) { return static_cast<uint32_t>(L * 0.8 / 2); }

// The rows stand in the order of the stock, because the test compares them with ShopList index by
// index. At level 13 the Great Sword row works out to S(0, 1, 17) and S(1, 4). The table is
// static, so the reference handed out stays valid.
const std::vector<Expected>& armoury() {
    static const std::vector<Expected> rows = {
        {"Dagger", weapon, common, rogue, 4, [](uint32_t L) { return std::vector<S>{S(0, 2, 2 + L / 2)}; },
         common_weapon, true},
        {"Crossbow", weapon, common, huntress, 31,
         [](uint32_t L) { return std::vector<S>{S(0, 2, 2 + Lk_2(L)), S(8, 4)}; }, common_weapon, true},
        {"Heavy Armor", armor, common, rogue, 12, [](uint32_t L) { return std::vector<S>{S(2, L + 1)}; },
         common_armour, true},
        {"Light Armor", armor, common, huntress, 11, [](uint32_t L) { return std::vector<S>{S(2, L)}; },
         common_armour, true},
        {"Great Sword", weapon, uncommon, rogue, 21,
         [](uint32_t L) { return std::vector<S>{S(0, 1, 4 + L), S(1, B(L))}; }, uncommon_weapon, true},
        {"Great Bow", weapon, uncommon, huntress, 32,
         [](uint32_t L) { return std::vector<S>{S(0, 1, 4 + Lk(L)), S(1, B(L)), S(8, 5)}; }, uncommon_weapon, true},
        {"Armor of Power", armor, uncommon, rogue, 28,
         [](uint32_t L) { return std::vector<S>{S(2, L + 1), S(7, L + 1)}; }, uncommon_armour, true},
        {"Armor of Agility", armor, uncommon, huntress, 13,
         [](uint32_t L) { return std::vector<S>{S(2, L), S(6, L + 1)}; }, uncommon_armour, true},
        {"Ring of Protection", jewel, common, any, 8, [](uint32_t L) { return std::vector<S>{S(2, 1 + L / 2)}; },
         ring_of_protection, true},
        {"Chicken", food, common, any, 74, [](uint32_t) { return std::vector<S>{S(11, 100)}; }, fixed(15), false},
        {"Berries", food, common, any, 75, [](uint32_t) { return std::vector<S>{S(11, 50)}; }, fixed(6), false},
    };
    return rows;
}

// Potions and scrolls ignore the level in both stats and price and are expected at level 1. Only
// the gear and the ring grow, for instance the Cassock with S(2, L).
const std::vector<Expected>& potionShop() {
    static const std::vector<Expected> rows = {
        {"Fire potion", potion, uncommon, any, 76, [](uint32_t) { return std::vector<S>{S(11, 0)}; }, fixed(15), false},
        {"Antidote", potion, uncommon, any, 77, [](uint32_t) { return std::vector<S>{S(11, 0)}; }, fixed(15), false},
        {"Cure potion", potion, common, any, 7, [](uint32_t) { return std::vector<S>{S(4, 15)}; }, fixed(30), false},
        {"Cure potion (small)", potion, common, any, 64, [](uint32_t) { return std::vector<S>{S(4, 10)}; }, fixed(20),
         false},
        {"Town Portal Scroll", potion, common, any, 69, [](uint32_t) { return std::vector<S>{S(11, 0)}; }, fixed(25),
         false},
        {"Scroll of Remove Curse", potion, common, any, 78, [](uint32_t) { return std::vector<S>{S(11, 0)}; },
         fixed(45), false},
        {"Scroll of Identify", potion, common, any, 79, [](uint32_t) { return std::vector<S>{S(11, 0)}; }, fixed(15),
         false},
        {"Staff", weapon, common, cleric, 49, [](uint32_t L) { return std::vector<S>{S(0, 1, 4 + Lk(L)), S(8, 4)}; },
         common_weapon, true},
        {"Cassock", armor, common, cleric, 53, [](uint32_t L) { return std::vector<S>{S(2, L)}; }, common_armour, true},
        {"Magic Wand", weapon, uncommon, cleric, 44,
         [](uint32_t L) { return std::vector<S>{S(0, 2, 2 + Lk_2(L)), S(9, L + 1), S(8, 4)}; }, uncommon_weapon, true},
        {"Uncommon Cloak", armor, uncommon, cleric, 55, [](uint32_t L) { return std::vector<S>{S(2, L), S(4, L + 2)}; },
         uncommon_armour, true},
        {"Ring of Wits", jewel, uncommon, any, 61, [](uint32_t L) { return std::vector<S>{S(9, L + 2), S(4, L + 2)}; },
         ring_of_wits, true},
    };
    return rows;
}

// The price defaults to 1, and callers that test what a sale brings give their own.
ItemPtr lootItem(const std::string& name, uint32_t type, std::vector<ItemStat> stats, uint32_t price = 1) {
    auto i = item_test::makeItem(name, type, std::move(stats));
    i->price = price;
    return i;
}

class ShopTest : public testing_support::FreshRun, public ::testing::Test {
protected:
    Shop& shop = Shop::getInstance();
    Inventory& inv = Inventory::getInstance();
    // Names and menu texts are compared in English, and a screen still on the stack would get in
    // the way of the checks on the topmost one.
    void SetUp() override {
        lang::SetLang(lang::_LANG_ENGLISH);
        ScreenStack::clear();
    }
    void TearDown() override { ScreenStack::clear(); }
    // Fills the sack up to n entries without going through the shop, so neither gold nor the limit
    // plays a part.
    void fillLoot(size_t n) {
        while (inv.LootList.size() < n) inv.LootList.push_back(lootItem("Sword", weapon, {S(0, 1, 4)}));
    }
    size_t stockIndex(const std::string& name) const {
        for (size_t i = 0; i < shop.ShopList.size(); ++i)
            if (shop.ShopList[i]->item_name == name) return i;
        // FAIL cannot be used in a function that returns a value. This marks the test as failed
        // and goes on with index 0, so the caller then works on the first item in stock.
        ADD_FAILURE() << name << " is not in stock";
        return 0;
    }
};

}  // namespace

TEST_F(ShopTest, OneInstanceMadeWithTheArmouryOfLevelOne) {
    // The instance exists already, made for the fixture's member, so the potion type and the level
    // asked for here have no effect. The checks on the Dagger below prove that.
    EXPECT_EQ(&Shop::getInstance(Shop::shop_type_potions, 9), &shop);
    try {
        Shop second;
        FAIL() << "a second shop was made";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Error: Use Shop.getInstance() instead of the new keyword.");
    }
    ASSERT_FALSE(shop.ShopList.empty());
    EXPECT_EQ(shop.ShopList[0]->item_name, "Dagger");
    EXPECT_EQ(shop.ShopList[0]->lvl, 1u);
}

TEST_F(ShopTest, StockLevelFromTheDeepestLevelReached) {
    // The deepest level d reached gives the stock level of d + 1.
    const std::pair<uint32_t, uint32_t> cases[] = {
        {0, 1},   {1, 2},   {4, 2},   {5, 5},   {6, 5},   {7, 7},   {9, 7},   {10, 10},
        {12, 10}, {13, 13}, {15, 13}, {16, 16}, {20, 16}, {21, 21}, {24, 21}, {200, 21},
    };
    for (const auto& [deepest, L] : cases) EXPECT_EQ(Shop::stockLevel(deepest + 1), L) << "deepest " << deepest;
}

TEST_F(ShopTest, EveryStockAtEveryLevelWithItsPrices) {
    struct Keeper {
        uint32_t type;
        const std::vector<Expected>& rows;
    };
    // The third keeper passes 7 as the type and is expected to have the potion shop's stock.
    for (const Keeper& keeper : {Keeper{Shop::shop_type_armory, armoury()}, Keeper{Shop::shop_type_potions, potionShop()},
                                 Keeper{7, potionShop()}}) {
        for (size_t column = 0; column < 8; ++column) {
            const uint32_t L = levels[column];
            SCOPED_TRACE("type " + std::to_string(keeper.type) + " level " + std::to_string(L));
            // Checks the test's own table first: if `asked` and `levels` did not match, each
            // comparison below would be against the wrong column.
            ASSERT_EQ(Shop::stockLevel(asked[column]), L);
            // The same shop is filled again for each keeper and level, so the size check below
            // also shows that the old stock is replaced, not added to.
            shop.generateItems(keeper.type, asked[column]);
            ASSERT_EQ(shop.ShopList.size(), keeper.rows.size());
            for (size_t i = 0; i < keeper.rows.size(); ++i) {
                const Expected& e = keeper.rows[i];
                const ItemBase& got = *shop.ShopList[i];
                SCOPED_TRACE(e.name);
                EXPECT_EQ(got.item_name, e.name);
                EXPECT_FALSE(got.discription.empty());
                EXPECT_EQ(got.type, e.type);
                EXPECT_EQ(got.rare, e.rare);
                EXPECT_EQ(got.type_class, e.type_class);
                EXPECT_EQ(got.frame, e.frame);
                EXPECT_EQ(got.STATS, e.stats(L));
                EXPECT_EQ(got.price, e.price[column]);
                EXPECT_EQ(got.lvl, e.grows ? L : 1u);
                // Goods from a keeper come identified, free of curses and as single units,
                // whatever the level.
                EXPECT_TRUE(got.identified);
                EXPECT_FALSE(got.curced);
                EXPECT_EQ(got.amount, 1u);
            }
        }
    }
}

TEST_F(ShopTest, TheStockFollowsTheDeepestLevel) {
    // A dagger of 2 dice of 2 for 3 gold at the start, of 2 dice of 3 for 7 once depth 1 is reached.
    shop.generateItems(Shop::shop_type_armory, 0 + 1);
    // The second number is 2 + L / 2 in whole numbers: 2 at level 1 and 3 at level 2.
    EXPECT_EQ(shop.ShopList[0]->STATS[0], S(0, 2, 2));
    EXPECT_EQ(shop.ShopList[0]->price, 3u);
    shop.generateItems(Shop::shop_type_armory, 1 + 1);
    EXPECT_EQ(shop.ShopList[0]->STATS[0], S(0, 2, 3));
    EXPECT_EQ(shop.ShopList[0]->price, 7u);
    // Helen's wand with the deepest level 13.
    shop.generateItems(Shop::shop_type_potions, 13 + 1);
    const ItemBase& wand = *shop.ShopList[stockIndex("Magic Wand")];
    // Asking for 14 gives stock level 13. The wand's first stat ends in 2 + 5 = 7, the next is 13
    // + 1 = 14, and the price is the sixth column of uncommon_weapon.
    EXPECT_EQ(wand.STATS, (std::vector<S>{S(0, 2, 7), S(9, 14), S(8, 4)}));
    EXPECT_EQ(wand.price, 115u);
}

TEST_F(ShopTest, BoughtItemsSellForAThirdAndFoundOnesForTheirPrice) {
    shop.generateItems(Shop::shop_type_potions, 1);
    inv.gold = 100;
    ASSERT_TRUE(shop.buy(stockIndex("Cure potion")));
    EXPECT_EQ(inv.gold, 70);
    // The stock is swapped for the armoury between the two purchases. The potion in the sack is
    // not touched by that.
    shop.generateItems(Shop::shop_type_armory, 1);
    ASSERT_TRUE(shop.buy(stockIndex("Chicken")));
    EXPECT_EQ(inv.gold, 55);
    ASSERT_EQ(inv.LootList.size(), 2u);
    // The third is taken at the moment of buying and kept on the item: 30 / 3 = 10 for the potion
    // and 15 / 3 = 5 for the chicken.
    EXPECT_EQ(inv.LootList[0]->price, 10u);
    EXPECT_EQ(inv.LootList[1]->price, 5u);
    // Pushed in directly, so it stays an entry of its own with its own price and does not join the
    // bought chicken.
    inv.LootList.push_back(lootItem("Chicken", food, {S(11, 100)}, 1));  // found on the map
    auto unknown = lootItem("Sword", weapon, {S(0, 1, 9)}, 1);
    unknown->identified = false;
    // An unidentified item must sell for its shown price of 1. The 40 in price_real must not reach
    // the purse.
    unknown->price_real = 40;
    inv.LootList.push_back(unknown);

    // One gain for each entry, in the order of the sack. Selling index 0 removes the entry and
    // moves the next one up, so the loop can go on selling index 0.
    const int32_t gains[] = {10, 5, 1, 1};
    for (int32_t gain : gains) {
        const int32_t before = inv.gold;
        shop.sell(0);
        EXPECT_EQ(inv.gold, before + gain);
    }
    EXPECT_TRUE(inv.LootList.empty());
}

TEST_F(ShopTest, SellingAStackTakesOneUnit) {
    auto berries = lootItem("Berries", food, {S(11, 50)}, 2);
    berries->amount = 3;
    inv.LootList.push_back(berries);
    shop.sell(0);
    ASSERT_EQ(inv.LootList.size(), 1u);
    EXPECT_EQ(inv.LootList[0]->amount, 2u);
    // The price of 2 counts for one unit, so a stack of three brings 2 and not 6.
    EXPECT_EQ(inv.gold, Inventory::gold_start + 2);
}

TEST_F(ShopTest, BuyingNeedsRoomAndTheWholePrice) {
    shop.generateItems(Shop::shop_type_potions, 1);
    const size_t cure = stockIndex("Cure potion");
    struct Case {
        const char* what;
        int32_t gold;
        size_t loot;
        bool bought;
        int32_t gold_after;
    };
    // Having exactly the price is enough and leaves 0 gold. Eleven entries leave room for one
    // more, while twelve are a full sack, however much gold there is.
    const Case cases[] = {
        {"exactly the price", 30, 0, true, 0},
        {"one gold less", 29, 0, false, 29},
        {"eleven entries", 100, 11, true, 70},
        {"twelve entries", 100, 12, false, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing also resets the purse, so the case's gold has to be set after it.
        inv.clear();
        fillLoot(c.loot);
        inv.gold = c.gold;
        EXPECT_EQ(shop.buy(cure), c.bought);
        EXPECT_EQ(inv.gold, c.gold_after);
        // A refusal must change neither the purse nor the sack, and a success adds just one entry.
        EXPECT_EQ(inv.LootList.size(), c.loot + (c.bought ? 1 : 0));
    }
}

TEST_F(ShopTest, AStackThatCouldGrowStillNeedsRoomToBuy) {
    shop.generateItems(Shop::shop_type_potions, 1);
    const size_t cure = stockIndex("Cure potion");
    inv.gold = 1000;
    ASSERT_TRUE(shop.buy(cure));
    // The potion is one of the twelve entries, the rest are swords. Its stack could take another
    // unit, but buy asks for a free entry before stacking is considered.
    fillLoot(12);
    EXPECT_FALSE(shop.buy(cure));
    EXPECT_EQ(inv.LootList[0]->amount, 1u);
    // Only the first potion was paid for: 1000 - 30 = 970.
    EXPECT_EQ(inv.gold, 970);

    // A sixth potion of a kind whose stack holds five starts a new entry.
    inv.clear();
    inv.gold = 1000;
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(shop.buy(cure));
    ASSERT_EQ(inv.LootList.size(), 2u);
    EXPECT_EQ(inv.LootList[0]->amount, 5u);
    EXPECT_EQ(inv.LootList[1]->amount, 1u);
}

TEST_F(ShopTest, BuyingTwiceGivesTwoNewItemsAndLeavesTheStock) {
    // Asking for 5 means a deepest level of 4, which gives stock level 2. The Great Sword costs 17
    // there, and the bought one carries 17 / 3 = 5.
    shop.generateItems(Shop::shop_type_armory, 5);
    const size_t sword = stockIndex("Great Sword");
    // Holding the pointer lets the test check below that the very same object is still on the
    // shelf after both purchases.
    const ItemPtr stocked = shop.ShopList[sword];
    const uint32_t price = stocked->price;
    inv.gold = 1000;
    ASSERT_TRUE(shop.buy(sword));
    ASSERT_TRUE(shop.buy(sword));
    ASSERT_EQ(inv.LootList.size(), 2u);  // weapons never stack
    // Pointers are compared here, not contents: each purchase must be an object of its own, or
    // changing one sword in the sack would change the other or the shelf.
    EXPECT_NE(inv.LootList[0], inv.LootList[1]);
    EXPECT_NE(inv.LootList[0], stocked);
    EXPECT_EQ(shop.ShopList[sword], stocked);
    EXPECT_EQ(stocked->price, price);
    const ItemBase& bought = *inv.LootList[0];
    EXPECT_EQ(bought.item_name, stocked->item_name);
    EXPECT_EQ(bought.STATS, stocked->STATS);
    EXPECT_EQ(bought.lvl, stocked->lvl);
    EXPECT_EQ(bought.type_class, stocked->type_class);
    EXPECT_EQ(bought.rare, stocked->rare);
    EXPECT_EQ(bought.frame, stocked->frame);
    EXPECT_EQ(bought.discription, stocked->discription);
    // The lower price is written on the new item only. The stocked one keeps the full price, so
    // the second purchase costs as much as the first.
    EXPECT_EQ(bought.price, price / 3);
}

TEST_F(ShopTest, TheScreenShowsTheLootThenTheStockAndItsMenusWithPrices) {
    shop.generateItems(Shop::shop_type_potions, 1);
    auto ring = lootItem("Ring of Spite", jewel, {S(9, 3)}, 4);
    ring->curced = true;
    ring->rare = uncommon;
    inv.LootList.push_back(ring);
    shop.open();
    ASSERT_TRUE(Shop::getInstance().opened);
    EXPECT_EQ(ScreenStack::topName(), "Shop");
    // The screen opens on the selling side, so index 0 below means the first entry of the loot.
    EXPECT_TRUE(shop.ShowingSell);
    shop.openItemMenu(0);
    ASSERT_TRUE(shop.item_menu);
    EXPECT_EQ(shop.item_menu->action, "SELL");
    EXPECT_EQ(shop.item_menu->place, "loot");
    // The curse is joined to the rarity text without a space between them.
    EXPECT_EQ(shop.item_menu->rarity_line, "Uncommon item(Cursed)");
    EXPECT_EQ(shop.item_menu->price, 4u);
    shop.closeItemMenu();

    shop.switchView();
    EXPECT_FALSE(shop.ShowingSell);
    // After the switch the same call takes its index from the stock, and the menu shows the full
    // asking price instead of what a sale brings.
    shop.openItemMenu(stockIndex("Cure potion"));
    ASSERT_TRUE(shop.item_menu);
    EXPECT_EQ(shop.item_menu->action, "BUY");
    EXPECT_EQ(shop.item_menu->place, "stock");
    EXPECT_EQ(shop.item_menu->price, 30u);
    // A refused buy leaves the menu open.
    inv.gold = 0;
    // The menu remembers the index it was opened for. With an empty purse the price of 30 cannot
    // be paid, so the purchase is refused.
    shop.buy(shop.item_menu->index);
    EXPECT_TRUE(shop.item_menu);

    // Closing with the menu still open must take the menu along, leave the shop without children
    // and remove it from the screen stack.
    shop.close();
    EXPECT_FALSE(Shop::getInstance().opened);
    EXPECT_FALSE(shop.item_menu);
    EXPECT_EQ(shop.numChildren(), 0u);
    EXPECT_FALSE(ScreenStack::isShown(&shop));
}
