// The item record: prices, and what the random generator may and may not make.
#include <set>
#include <string>

#include "item_test_helpers.h"

using item_test::ItemsTest;
using S = ItemStat;

namespace {

// One row of the price table: the fields up to price_before are put on the item by hand, the last
// two are what getPrice() has to leave. For weapons, armour and rings price equals price_real once
// identified and is 1 before that; a cure potion takes its price from its stat while price_real is
// 1.
struct PriceCase {
    const char* what;
    uint32_t type, rare, lvl;
    bool curced, identified;
    std::vector<ItemStat> stats;
    uint32_t price_before;  // what a fixed item may have set itself
    uint32_t price, price_real;
};

TEST_F(ItemsTest, PriceFollowsKindRarityLevelCurseAndIdentification) {
    // The rows multiply the level by 1, 2 or 4 for common, uncommon or legendary and by 1.3 for
    // weapons or 1.1 for rings, divide by 1.5 for a curse, drop the fraction and keep at least 1.
    // Uncommon cursed armour of level 6 gives 6 x 2 / 1.5 = 8; the legendary cursed weapon gives
    // 25 x 4 x 1.3 = 130, then 86.67, so 86.
    const PriceCase cases[] = {
        {"common weapon of level 7 (7 x 1.3 = 9.1)", ItemBase::type_weapon, ItemBase::rare_common, 7,
         false, true, {}, 1, 9, 9},
        {"uncommon cursed armour of level 6, unidentified", ItemBase::type_armor,
         ItemBase::rare_uncommon, 6, true, false, {}, 1, 1, 8},
        {"uncommon cursed armour of level 6, identified", ItemBase::type_armor,
         ItemBase::rare_uncommon, 6, true, true, {}, 1, 8, 8},
        {"uncommon cursed armour of level 1 (2 / 1.5)", ItemBase::type_armor, ItemBase::rare_uncommon,
         1, true, false, {}, 1, 1, 1},
        {"uncommon cursed weapon of level 1 (2.6 -> 2, / 1.5 -> 1)", ItemBase::type_weapon,
         ItemBase::rare_uncommon, 1, true, true, {}, 1, 1, 1},
        {"legendary ring of level 10 (10 x 4 x 1.1)", ItemBase::type_jewel, ItemBase::rare_legendary,
         10, false, true, {}, 1, 44, 44},
        {"legendary cursed weapon of level 25 (130 / 1.5)", ItemBase::type_weapon,
         ItemBase::rare_legendary, 25, true, true, {}, 1, 86, 86},
        {"armour of depth 0 costs at least 1", ItemBase::type_armor, ItemBase::rare_common, 0, false,
         true, {}, 1, 1, 1},
        {"gold is priced like armour", ItemBase::type_gold, ItemBase::rare_common, 12, false, true,
         {S(S::name_stat_unknow, 9)}, 1, 12, 12},
        {"food always 1", ItemBase::type_food, ItemBase::rare_common, 20, false, true,
         {S(S::name_stat_unknow, 100)}, 15, 1, 1},
        {"cure potion of 15 costs 30", ItemBase::type_potion, ItemBase::rare_common, 1, false, true,
         {S(S::name_stat_hp, 15)}, 1, 30, 1},
        {"small cure potion of 10 costs 20", ItemBase::type_potion, ItemBase::rare_common, 1, false,
         true, {S(S::name_stat_hp, 10)}, 1, 20, 1},
        {"a scroll keeps the price it was given", ItemBase::type_potion, ItemBase::rare_common, 1,
         false, true, {S(S::name_stat_unknow, 0)}, 25, 25, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ItemBase item(c.lvl);
        item.type = c.type;
        item.rare = c.rare;
        item.curced = c.curced;
        item.identified = c.identified;
        item.STATS = c.stats;
        // A starting price other than 1 shows which kinds getPrice() overwrites: food goes from 15
        // to 1, while the scroll keeps its 25.
        item.price = c.price_before;
        item.getPrice();
        EXPECT_EQ(item.price, c.price);
        EXPECT_EQ(item.price_real, c.price_real);
    }
}

// Compares with a newly built item of the same level instead of fixed values, so the check follows
// the constructor's defaults. The type is left to the caller, which has already found it to be
// type_none.
void expectUntouched(const ItemBase& item, uint32_t lvl) {
    const ItemBase fresh(lvl);
    EXPECT_EQ(item.frame, fresh.frame);
    EXPECT_EQ(item.item_name, fresh.item_name);
    EXPECT_EQ(item.rare, fresh.rare);
    EXPECT_TRUE(item.STATS.empty());
    EXPECT_EQ(item.discription, fresh.discription);
    EXPECT_EQ(item.identified, fresh.identified);
    EXPECT_EQ(item.curced, fresh.curced);
    EXPECT_EQ(item.type_class, fresh.type_class);
    EXPECT_EQ(item.price, fresh.price);
    EXPECT_EQ(item.price_real, fresh.price_real);
    EXPECT_EQ(item.amount, fresh.amount);
}

TEST_F(ItemsTest, GeneratedItemsKeepTheRulesOfTheirKind) {
    std::set<uint32_t> kinds_seen;
    for (uint32_t n = 0; n < 30000; ++n) {
        // Levels run from 1 to 25 in turn, so each gets 1200 of the 30000 items.
        const uint32_t lvl = 1 + n % 25;
        ItemBase item(lvl);
        item.generate();
        kinds_seen.insert(item.type);
        SCOPED_TRACE("level " + std::to_string(lvl) + " item " + item.item_name);
        EXPECT_EQ(item.lvl, lvl);
        // A draw of nothing is a valid result without stats or a name, so it must leave the loop
        // before the checks below, which demand both.
        if (item.type == ItemBase::type_none) {
            expectUntouched(item, lvl);
            continue;
        }
        ASSERT_FALSE(item.STATS.empty());
        EXPECT_NE(item.item_name, "none");
        EXPECT_EQ(item.amount, 1u);
        switch (item.type) {
            case ItemBase::type_potion:
            case ItemBase::type_gold:
            case ItemBase::type_food:
                // The rarity drawn for them is set back to common.
                EXPECT_EQ(item.rare, ItemBase::rare_common);
                EXPECT_TRUE(item.identified);
                EXPECT_FALSE(item.curced);
                EXPECT_EQ(item.type_class, ItemBase::class_any);
                ASSERT_EQ(item.STATS.size(), 1u);
                break;
            // Rings have one rule of their own, the open class, and then share the rules of
            // weapons and armour.
            case ItemBase::type_jewel:
                EXPECT_EQ(item.type_class, ItemBase::class_any);
                [[fallthrough]];
            case ItemBase::type_weapon:
            case ItemBase::type_armor:
                // Only uncommon and legendary pieces start unidentified, and only they may be
                // cursed. This ties the price to the rarity too: a common piece shows price_real,
                // the others show 1.
                EXPECT_EQ(item.identified, item.rare == ItemBase::rare_common);
                if (item.rare == ItemBase::rare_common) {
                    EXPECT_FALSE(item.curced);
                }
                EXPECT_EQ(item.price, item.identified ? item.price_real : 1u);
                EXPECT_FALSE(item.discription.empty());
                break;
            default:
                ADD_FAILURE() << "kind " << item.type;
        }
    }
    // The set includes type_none, as items that came out as nothing were recorded as well. The one
    // gap, 6, is type_untakable, which generate() must not make.
    EXPECT_EQ(kinds_seen, (std::set<uint32_t>{0, 1, 2, 3, 4, 5, 7}));
}

TEST_F(ItemsTest, LegendaryDrawAlwaysGivesAnUnidentifiedLegendaryWeaponArmourOrRing) {
    std::set<uint32_t> kinds_seen;
    for (uint32_t n = 0; n < 5000; ++n) {
        ItemBase item(1 + n % 25);
        item.generate(true);
        kinds_seen.insert(item.type);
        // These checks hold for every draw without a branch for type_none, because the legendary
        // draw has no outcome for nothing; the set at the end confirms it.
        EXPECT_EQ(item.rare, ItemBase::rare_legendary);
        EXPECT_FALSE(item.identified);
        EXPECT_EQ(item.price, 1u);
    }
    EXPECT_EQ(kinds_seen, (std::set<uint32_t>{ItemBase::type_weapon, ItemBase::type_armor,
                                              ItemBase::type_jewel}));
}

TEST_F(ItemsTest, GoldAndFoodComeFromTheirTables) {
    const std::set<std::tuple<std::string, uint32_t, uint32_t>> foods = {
        {"Mushroom", 73, 100}, {"Chicken", 74, 100}, {"Berries", 75, 50}};
    std::set<std::tuple<std::string, uint32_t, uint32_t>> foods_seen;
    // Each food has about one chance in three, so 200 draws miss one of them with a negligible
    // chance. The comparison of the sets then works both ways: no row is lacking and no other
    // combination of name, picture and value turns up.
    for (uint32_t n = 0; n < 200; ++n) {
        ItemBase food(7);
        food.makeFood();
        foods_seen.insert({food.item_name, food.frame, food.STATS.at(0).stat_value});
        EXPECT_EQ(food.STATS.at(0).stat_name, S::name_stat_unknow);
        EXPECT_FALSE(food.discription.empty());
    }
    EXPECT_EQ(foods_seen, foods);

    ItemBase gold(7);
    gold.makeGold();
    EXPECT_EQ(gold.item_name, "Gold");
    EXPECT_EQ(gold.frame, 68u);
    EXPECT_EQ(gold.discription, "");
    EXPECT_EQ(gold.rare, ItemBase::rare_common);
}

TEST_F(ItemsTest, GoldHeapHoldsTwoToLevelPlusOne) {
    struct Case {
        uint32_t lvl, low, high;
    };
    // The amount is drawn from 2 to the level plus 1: level 2 gives 2 or 3, level 25 gives 2 to
    // 26. At level 0 the upper bound would be 1, below the lower one, and the heap must still hold
    // 2.
    for (const Case c : {Case{0, 2, 2}, Case{1, 2, 2}, Case{2, 2, 3}, Case{25, 2, 26}}) {
        SCOPED_TRACE("level " + std::to_string(c.lvl));
        std::set<uint32_t> seen;
        for (int n = 0; n < 2000; ++n) {
            ItemBase gold(c.lvl);
            gold.makeGold();
            ASSERT_EQ(gold.STATS.size(), 1u);
            EXPECT_EQ(gold.STATS[0].stat_name, S::name_stat_unknow);
            seen.insert(gold.STATS[0].stat_value);
        }
        EXPECT_EQ(*seen.begin(), c.low);
        EXPECT_EQ(*seen.rbegin(), c.high);
        // With the lowest and highest amounts fixed above, the count rules out gaps: at level 25
        // there must be 26 - 2 + 1 = 25 different amounts.
        EXPECT_EQ(seen.size(), c.high - c.low + 1);
    }
}

TEST_F(ItemsTest, PotionsAndScrollsOfTheTable) {
    // name, picture, first stat; the price follows from the stat.
    const std::set<std::tuple<std::string, uint32_t, uint32_t, uint32_t, uint32_t>> expected = {
        {"Cure potion", 7, S::name_stat_hp, 15, 30},
        {"Cure potion (small)", 64, S::name_stat_hp, 10, 20},
        {"Unknow potion", 62, S::name_stat_unknow, 0, 1},
        {"Unknow potion", 63, S::name_stat_unknow, 0, 1},
        {"Town Portal Scroll", 69, S::name_stat_unknow, 0, 1},
        {"Fire potion", 76, S::name_stat_unknow, 0, 1},
        {"Antidote", 77, S::name_stat_unknow, 0, 1},
    };
    std::set<std::tuple<std::string, uint32_t, uint32_t, uint32_t, uint32_t>> seen;
    // The rarest rows have 7 chances in 94, so a thousand draws leave one out with a negligible
    // chance.
    for (int n = 0; n < 1000; ++n) {
        ItemBase potion(9);
        // makePotion() is called here without generate(), so the type is set by hand for
        // getPrice(), whose rule depends on it. The uncommon rarity is there to show that
        // makePotion() sets it back to common.
        potion.type = ItemBase::type_potion;
        potion.rare = ItemBase::rare_uncommon;
        potion.makePotion();
        potion.getPrice();
        ASSERT_EQ(potion.STATS.size(), 1u);
        EXPECT_EQ(potion.rare, ItemBase::rare_common);
        seen.insert({potion.item_name, potion.frame, potion.STATS[0].stat_name,
                     potion.STATS[0].stat_value, potion.price});
    }
    // The two pictures of the unknown potion are one sort of item: same name, same stat.
    EXPECT_EQ(seen, expected);
}

}  // namespace

namespace {

TEST_F(ItemsTest, NamesAreThoseOfTheLanguageInUseWhenMade) {
    lang::SetLang(lang::_LANG_RUSSIAN);
    ItemBase food(3);
    food.makeFood();
    ItemBase ring(3);
    ring.makeJewel();
    // The language changes back before the names are read, so they match the Russian table only if
    // the text was stored in the item when it was made.
    lang::SetLang(lang::_LANG_ENGLISH);
    const auto& ru = lang::russian().items;
    const auto& en = lang::english().items;
    // Pictures 73 to 75 stand in the same order as entries 42 to 44, so Chicken with picture 74 is
    // entry 43. Column 0 holds the name and column 1 the description.
    const uint32_t food_entry = 42 + (food.frame - 73);  // Mushroom, Chicken, Berries
    EXPECT_EQ(food.item_name, ru[food_entry][0]);
    EXPECT_EQ(food.discription, ru[food_entry][1]);
    EXPECT_NE(food.item_name, en[food_entry][0]);
    bool ring_in_russian = false;
    // Which ring was drawn is not known here, so any of the sixteen names from 77 to 92 will do.
    for (uint32_t n = 77; n <= 92; ++n) ring_in_russian |= ring.item_name == ru[n][0];
    EXPECT_TRUE(ring_in_russian) << ring.item_name;
}

}  // namespace
