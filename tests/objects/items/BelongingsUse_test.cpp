// Eating, drinking and reading from the loot list, and dropping items on the map, in a
// running game.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "lang.h"
#include "objects/items/item_test_helpers.h"
#include "system/level/level_fixture.h"
#include "ui/Inventory.h"

namespace {

using S = ItemStat;

// The amount is set after the helper has made the item; the default of 1 means a single unit,
// which is gone from the list once used.
ItemPtr loot(const std::string& name, uint32_t type, std::vector<ItemStat> stats, uint32_t amount = 1) {
    auto i = item_test::makeItem(name, type, std::move(stats));
    i->amount = amount;
    return i;
}
// Takes the name from the item table of the given language. The name is what counts, since
// consumableOf tells the kind from it alone; the stat is only a zero filler.
ItemPtr scroll(uint32_t entry, const LangTables& language = lang::english(), uint32_t amount = 1) {
    return loot(language.items[entry][0], ItemBase::type_potion, {S(S::name_stat_unknow, 0)}, amount);
}

class UsingItems : public LevelFixture {
protected:
    Inventory& inv = Inventory::getInstance();
    // The language is set before the level is built, so everything made there already runs in
    // English. The inventory is shared between tests and is emptied once the level stands.
    void SetUp() override {
        lang::SetLang(lang::_LANG_ENGLISH);
        LevelFixture::SetUp();
        inv.clear();
    }
    // Emptied again while the level still exists, so that no item is carried over into another
    // test.
    void TearDown() override {
        inv.clear();
        LevelFixture::TearDown();
    }
};

}  // namespace

// Healing counts whole fifties: 50 gives 2, 100 gives 4 and 49 gives nothing. The larder has no
// such step: it gains the value as a percentage of food_max, so berries of 50 fill half.
TEST_F(UsingItems, EatingHealsTwoForEveryFiftyAndFillsTheLarder) {
    struct Case {
        const char* name;
        uint32_t value;
        uint32_t heal;
    };
    for (const Case& c : {Case{"Berries", 50, 2}, Case{"Chicken", 100, 4}, Case{"Crumbs", 49, 0}}) {
        SCOPED_TRACE(c.name);
        inv.clear();
        hero().health_max = 30;
        hero().health = 10;
        hero().food = 0;
        inv.LootList.push_back(loot(c.name, ItemBase::type_food, {S(S::name_stat_unknow, c.value)}, 2));
        inv.Eat(0);
        EXPECT_EQ(hero().health, 10 + c.heal);
        EXPECT_EQ(hero().food, hero().food_max * static_cast<int32_t>(c.value) / 100);
        ASSERT_EQ(inv.LootList.size(), 1u);
        // The stack began with two, and one meal takes one unit.
        EXPECT_EQ(inv.LootList[0]->amount, 1u);
    }
    // Only food is eaten.
    inv.LootList = {scroll(95)};
    inv.Eat(0);
    EXPECT_EQ(inv.LootList.size(), 1u);
}

TEST_F(UsingItems, HealingAntidoteAndFirePotions) {
    hero().health_max = 40;
    hero().health = 20;
    hero().onpoisened = 5;
    hero().onfire = 5;
    // Entry 74 is the antidote and 73 the fire potion. Each is a single unit, so it leaves the
    // list when drunk and the next one moves up to index 0.
    inv.LootList = {loot("Cure potion", ItemBase::type_potion, {S(S::name_stat_hp, 15)}), scroll(74), scroll(73)};
    inv.Use(0);
    // 20 and 15 make 35, below the maximum of 40, so the whole effect of the potion is seen.
    EXPECT_EQ(hero().health, 35u);
    inv.Use(0);  // the antidote, now first
    EXPECT_EQ(hero().onpoisened, 0);
    // The antidote cures poison only; the fire must burn on until the next potion.
    EXPECT_EQ(hero().onfire, 5);
    EXPECT_TRUE(logHas("Now the hero is not afraid of poison"));
    inv.Use(0);
    EXPECT_EQ(hero().onfire, 0);
    EXPECT_TRUE(logHas("Now the hero is not afraid of fire"));
    EXPECT_TRUE(inv.LootList.empty());
}

// The name is looked up in both languages whatever the current one is, so an item named in one
// language still works after a switch to the other.
TEST_F(UsingItems, ScrollsAndPotionsAreKnownByTheirNameInEitherLanguage) {
    const std::pair<uint32_t, Inventory::Consumable> kinds[] = {
        {74, Inventory::Consumable::Antidote},     {73, Inventory::Consumable::FirePotion},
        {95, Inventory::Consumable::Identify},     {96, Inventory::Consumable::RemoveCurse},
        {45, Inventory::Consumable::TownPortal},
    };
    for (const auto& [entry, kind] : kinds) {
        EXPECT_EQ(Inventory::consumableOf(lang::english().items[entry][0]), kind) << entry;
        EXPECT_EQ(Inventory::consumableOf(lang::russian().items[entry][0]), kind) << entry;
    }
    EXPECT_EQ(Inventory::consumableOf(lang::english().items[47][0]), Inventory::Consumable::Other);
    // The unknown potion is not among the kinds known by name. Its effect comes from a random draw
    // instead, as the tests further down show.
    EXPECT_EQ(Inventory::consumableOf("Unknow potion"), Inventory::Consumable::Other);

    // A Russian antidote drunk in an English game.
    hero().onpoisened = 9;
    inv.LootList = {scroll(74, lang::russian())};
    inv.Use(0);
    EXPECT_EQ(hero().onpoisened, 0);
    EXPECT_TRUE(inv.LootList.empty());
}

TEST_F(UsingItems, IdentifyRestoresTheRealPriceOfWornAndCarriedItems) {
    auto carried = loot("Great Sword", ItemBase::type_weapon, {S(S::name_stat_attack, 1, 9)});
    auto worn = loot("Cloak of Night", ItemBase::type_armor, {S(S::name_stat_armor, 4)});
    for (const auto& i : {carried, worn}) {
        i->identified = false;
        // A price of 1 stands in until the item is identified. The real prices differ, 31 and 17,
        // so a mix-up of the two items would be noticed.
        i->price = 1;
    }
    carried->price_real = 31;
    worn->price_real = 17;
    inv.EquipedList[Inventory::slot_armor] = worn;
    // A stack of two scrolls: one reading identifies the worn and the carried item alike and
    // leaves one scroll, so the list keeps its two entries.
    inv.LootList = {scroll(95, lang::english(), 2), carried};
    inv.Use(0);
    EXPECT_TRUE(carried->identified);
    EXPECT_TRUE(worn->identified);
    EXPECT_EQ(carried->price, 31u);
    EXPECT_EQ(worn->price, 17u);
    ASSERT_EQ(inv.LootList.size(), 2u);
    EXPECT_EQ(inv.LootList[0]->amount, 1u);
}

// The scroll frees the slot but does not lift the curse: the ring lies on the hero's cell and is
// still cursed. The sword, which has no curse, stays in the hand.
TEST_F(UsingItems, RemoveCurseDropsTheCursedWornItemsWhereTheHeroStands) {
    auto cursed = loot("Ring of Spite", ItemBase::type_jewel, {S(S::name_stat_intel, 1)});
    cursed->curced = true;
    auto fine = loot("Sword", ItemBase::type_weapon, {S(S::name_stat_attack, 1, 4)});
    inv.EquipedList[Inventory::slot_jewel] = cursed;
    inv.EquipedList[Inventory::slot_weapon] = fine;
    inv.LootList = {scroll(96)};
    inv.Use(0);
    EXPECT_EQ(inv.EquipedList[Inventory::slot_jewel], nullptr);
    EXPECT_EQ(inv.EquipedList[Inventory::slot_weapon], fine);
    EXPECT_EQ(level->items->GetItem(hero().X, hero().Y, false), cursed);
    EXPECT_TRUE(cursed->curced);
    EXPECT_TRUE(inv.LootList.empty());
}

// One scroll is tried three times: in the village, on the first level with a monster in sight, and
// there again with none. Only the last try may spend it.
TEST_F(UsingItems, ThePortalScrollIsKeptInTheVillageAndInSightOfAMonster) {
    inv.LootList = {scroll(45)};
    inv.Use(0);  // in the village
    EXPECT_EQ(inv.LootList.size(), 1u);
    EXPECT_TRUE(logHas("Scroll can't be used now"));

    level->MakeLevel(true);
    // The flag is set by hand, so the test does not depend on which monsters the level has or
    // where they stand.
    level->monsters->is_any_monster_visible = true;
    // The first refusal logged the same line; without clearing, the check below would pass even if
    // the second one said nothing.
    Log::getInstance().clear();
    inv.Use(0);
    EXPECT_EQ(level->level_counter, 1);
    EXPECT_EQ(inv.LootList.size(), 1u);
    EXPECT_TRUE(logHas("Scroll can't be used now"));

    level->monsters->is_any_monster_visible = false;
    // Opened on purpose, so that the check at the end can see the portal close it.
    inv.openInv();
    inv.Use(0);
    EXPECT_EQ(level->level_counter, 0);
    // The hero is back on level 0, and the level he left, 1, is remembered for the portal.
    EXPECT_EQ(level->level_counter_portal, 1);
    EXPECT_TRUE(inv.LootList.empty());
    EXPECT_FALSE(Inventory::getInstance().opened);
}

TEST_F(UsingItems, AnUnknownPotionsDrawIsSplitAtItsBounds) {
    using U = Inventory::UnknownPotion;
    // Both ends of each range are tried. Of the 101 values from 0 to 100, healing has 40, poison
    // 30, the antidote and fire resistance 10 each, and nothing has 11.
    const std::pair<uint32_t, U> cases[] = {
        {0, U::Healing},    {39, U::Healing},    {40, U::Poison},     {69, U::Poison},   {70, U::Antidote},
        {79, U::Antidote},  {80, U::FireResist}, {89, U::FireResist}, {90, U::Nothing},  {100, U::Nothing},
    };
    for (const auto& [draw, effect] : cases) EXPECT_EQ(Inventory::unknownPotionOf(draw), effect) << draw;
}

TEST_F(UsingItems, UnknownPotionsStackWhateverTheirPictureAndAreDrunkOneAtATime) {
    auto first = loot("Unknow potion", ItemBase::type_potion, {S(S::name_stat_unknow, 0)});
    first->frame = 70;
    ASSERT_TRUE(inv.addItem(first, false));
    // Pictures 71 and 72 join the stack begun with 70, which makes one entry of three units.
    for (uint32_t frame : {71u, 72u}) {
        auto other = loot("Unknow potion", ItemBase::type_potion, {S(S::name_stat_unknow, 0)});
        other->frame = frame;
        ASSERT_TRUE(inv.addItem(other, false));
    }
    ASSERT_EQ(inv.LootList.size(), 1u);
    ASSERT_EQ(inv.LootList[0]->amount, 3u);
    inv.Use(0);
    EXPECT_EQ(inv.LootList[0]->amount, 2u);
    // Whatever it was, the log says so.
    bool told = false;
    // The draw is random, so the test cannot know the effect and accepts any of the outcome lines.
    for (const auto& line : lang::english().random_potions) told = told || logHas(line);
    EXPECT_TRUE(told);
}

TEST_F(UsingItems, DroppingFromAStackLeavesOneUnitOnTheMap) {
    inv.LootList = {loot("Berries", ItemBase::type_food, {S(S::name_stat_unknow, 50)}, 3)};
    inv.DropLoot(0);
    ASSERT_EQ(inv.LootList.size(), 1u);
    EXPECT_EQ(inv.LootList[0]->amount, 2u);
    const ItemPtr dropped = level->items->GetItem(hero().X, hero().Y, false);
    ASSERT_NE(dropped, nullptr);
    // The unit on the map must be an object of its own. If it were shared with the stack, a change
    // to one amount would change the other.
    EXPECT_NE(dropped, inv.LootList[0]);
    EXPECT_EQ(dropped->amount, 1u);
    EXPECT_EQ(dropped->item_name, "Berries");
    EXPECT_TRUE(logHas("You drop Berries"));
}

TEST_F(UsingItems, ACursedWornItemIsDroppedOnlyWithTheOverride) {
    auto cursed = loot("Blade of Spite", ItemBase::type_weapon, {S(S::name_stat_attack, 1, 8)});
    cursed->curced = true;
    inv.EquipedList[Inventory::slot_weapon] = cursed;
    // Tells the hero of the weapon's 8 sides first; otherwise the 0 expected at the end would not
    // prove that dropping updates him.
    inv.sendStatsToPlayer();
    inv.DropEquip(Inventory::slot_weapon);
    EXPECT_EQ(inv.EquipedList[Inventory::slot_weapon], cursed);
    EXPECT_EQ(Dialog::getInstance().shown_title, "This item is cursed!");
    // The refusal must not leave the blade on the map while it is still worn.
    EXPECT_EQ(level->items->GetItem(hero().X, hero().Y, false), nullptr);
    inv.DropEquip(Inventory::slot_weapon, true);
    EXPECT_EQ(inv.EquipedList[Inventory::slot_weapon], nullptr);
    EXPECT_EQ(level->items->GetItem(hero().X, hero().Y, false), cursed);
    EXPECT_EQ(hero().weapon_damage_sides, 0u);
}

// Each outcome of an unknown potion does what its log line says, and the healing one heals
// from 5 to 12, both ends reached.
TEST_F(UsingItems, AnUnknownPotionDoesWhatItsLineSays) {
    // The order has to match random_potions, because the values index that table below. The last
    // name, Outcomes, is only the count.
    enum Outcome { Healing, Poison, Antidote, FireResist, Nothing, Outcomes };
    size_t seen[Outcomes] = {};
    // Both start outside the range from 5 to 12, so the first healing draw replaces them.
    uint32_t least_heal = 999, most_heal = 0;
    // If the draws are even, healing comes up 40 times in 101 and each of its eight sizes about 30
    // times in 600 drinks, so a missing end points to a wrong range and not to bad luck.
    for (int drink = 0; drink < 600; ++drink) {
        Log::getInstance().clear();
        // With 50 points of room no heal is cut short. The 7 given to poison and fire differs from
        // both 0 and 15, so any change to them is visible.
        hero().health_max = 100;
        hero().health = 50;
        hero().onpoisened = 7;
        hero().onfire = 7;
        inv.LootList = {loot("Unknow potion", ItemBase::type_potion, {S(S::name_stat_unknow, 0)})};
        inv.Use(0);
        EXPECT_TRUE(inv.LootList.empty());
        int outcome = -1;
        for (int o = 0; o < Outcomes; ++o)
            if (logHas(lang::english().random_potions[static_cast<size_t>(o)])) {
                EXPECT_EQ(outcome, -1) << "two outcomes told at once";
                outcome = o;
            }
        // Stops the test here if no line was logged, since -1 must not be used as an index into
        // `seen`.
        ASSERT_NE(outcome, -1);
        ++seen[outcome];
        // Unsigned, so a loss of health would wrap round to a huge number and fail the next check
        // instead of passing as no healing.
        const uint32_t healed = hero().health - 50;
        EXPECT_EQ(healed == 0, outcome != Healing) << outcome;
        // Poison sets the counter to 15 and does not add to the 7 already there, which would give
        // 22.
        EXPECT_EQ(hero().onpoisened, outcome == Poison ? 15 : outcome == Antidote ? 0 : 7) << outcome;
        EXPECT_EQ(hero().onfire, outcome == FireResist ? 0 : 7) << outcome;
        if (outcome == Healing) {
            least_heal = std::min(least_heal, healed);
            most_heal = std::max(most_heal, healed);
        }
    }
    for (int o = 0; o < Outcomes; ++o) EXPECT_GT(seen[o], 0u) << o;
    EXPECT_EQ(least_heal, 5u);
    EXPECT_EQ(most_heal, 12u);
}
