// Wearing items and the hero's equipment values, and what the belongings tell the screen
// drawn over them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lang.h"
#include "objects/creatures/Player.h"
#include "objects/items/Belongings.h"
#include "objects/items/item_test_helpers.h"
#include "ui/Dialog.h"
#include "ui/Inventory.h"
#include "fresh_run.h"

namespace {

using S = ItemStat;

// Builds the item through the shared helper, then overwrites level and class, so whatever the
// helper chose for those two does not matter. Without a fourth argument the item fits every class.
ItemPtr wearable(const std::string& name, uint32_t type, std::vector<ItemStat> stats,
                 uint32_t type_class = ItemBase::class_any) {
    auto i = item_test::makeItem(name, type, std::move(stats));
    i->lvl = 5;
    i->type_class = type_class;
    return i;
}

// The bases are built before the members, so FreshRun's constructor has already run when `inv`
// first asks for the inventory. Members go in reverse order before the bases: dialog, then hero,
// then FreshRun.
class Wearing : public testing_support::FreshRun, public ::testing::Test {
protected:
    // A reference to the one shared inventory, so whatever a test puts in it is what the game code
    // sees too.
    Inventory& inv = Inventory::getInstance();
    std::shared_ptr<Player> hero;
    std::shared_ptr<Dialog> dialog;
    // English is chosen first because the tests compare dialog titles with English text. The hero
    // is a cleric, so an item limited to class_rogue counts as another class's.
    void SetUp() override {
        lang::SetLang(lang::_LANG_ENGLISH);
        hero = std::make_shared<Player>(Player::class_cleric, 48);
        dialog = std::make_shared<Dialog>();
    }
};

// The sack holds 12 at most. Wearing takes one item out before the old one goes in, so a swap
// works even when there is no free place.
TEST_F(Wearing, SwappingWithAFullSack) {
    auto old_staff = wearable("Staff", ItemBase::type_weapon, {S(S::name_stat_attack, 1, 4)});
    auto new_staff = wearable("Magic Staff", ItemBase::type_weapon, {S(S::name_stat_attack, 1, 7)});
    inv.EquipedList[Inventory::slot_weapon] = old_staff;
    // The new staff goes in first and so has index 0; eleven cloaks then bring the list to 12.
    inv.LootList.push_back(new_staff);
    while (inv.LootList.size() < 12) inv.LootList.push_back(wearable("Cloak", ItemBase::type_armor, {}));
    inv.Equip(0);
    EXPECT_EQ(inv.EquipedList[Inventory::slot_weapon], new_staff);
    ASSERT_EQ(inv.LootList.size(), 12u);
    // The staff taken off goes to the end of the list, not into the place the new one left.
    EXPECT_EQ(inv.LootList.back(), old_staff);
    // The 7 is the second number of the new staff's attack stat (1, 7). The test never sends the
    // stats itself, so Equip has to do it.
    EXPECT_EQ(hero->weapon_damage_sides, 7u);
}

TEST_F(Wearing, RefusalsLeaveEverythingInPlace) {
    struct Case {
        const char* what;
        bool cursed_slot;
        uint32_t type_class;
        const char* title;
    };
    // Each case has just one reason for refusal: in the first the worn ring is cursed and the new
    // one fits any class, in the second only the class is wrong.
    const Case cases[] = {
        {"a cursed ring holds its slot", true, ItemBase::class_any, "This item is cursed!"},
        {"another class's ring", false, Player::class_rogue, "Oops"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        inv.clear();
        // Emptied for each case, so that a title left by the case before cannot pass for this
        // one's.
        dialog->shown_title.clear();
        auto worn = wearable("Ring of Mind", ItemBase::type_jewel, {S(S::name_stat_intel, 2)});
        worn->curced = c.cursed_slot;
        auto ring = wearable("Ring of Power", ItemBase::type_jewel, {S(S::name_stat_strength, 2)}, c.type_class);
        inv.EquipedList[Inventory::slot_jewel] = worn;
        inv.LootList.push_back(ring);
        inv.Equip(0);
        EXPECT_EQ(inv.EquipedList[Inventory::slot_jewel], worn);
        // Items are compared by pointer, so the ring in the list must be the same object and not
        // an equal copy.
        EXPECT_EQ(inv.LootList, (std::vector<ItemPtr>{ring}));
        EXPECT_EQ(dialog->shown_title, c.title);
    }
}

// A curse hinders taking off, not putting on, and an unidentified item can be worn as well. The
// potion has no slot to go to, so it stays in the list.
TEST_F(Wearing, ACursedItemCanBePutOnAndNothingElseIsWorn) {
    auto cursed = wearable("Vile Cloak", ItemBase::type_armor, {S(S::name_stat_armor, 4)});
    cursed->curced = true;
    cursed->identified = false;
    auto potion = wearable("Cure potion", ItemBase::type_potion, {S(S::name_stat_hp, 15)});
    inv.LootList = {potion, cursed};
    inv.Equip(0);
    EXPECT_EQ(inv.LootList.size(), 2u);
    inv.Equip(1);
    EXPECT_EQ(inv.EquipedList[Inventory::slot_armor], cursed);
    EXPECT_EQ(inv.LootList, (std::vector<ItemPtr>{potion}));
    // Only the potion is left, so index 7 is past the end; Equip must ignore it and leave the list
    // as it was.
    inv.Equip(7);
    EXPECT_EQ(inv.LootList.size(), 1u);
}

// The slots are filled directly and sendStatsToPlayer is called by hand, so this checks the
// summing alone, without Equip. Each stat has its own number, and nearly all differ, so a value
// sent to the wrong field shows up.
TEST_F(Wearing, EquipmentValuesComeFromTheSlots) {
    hero->health_max_clean = 50;
    hero->health = 58;
    // The armour stat goes into `armor`. This bonus is set beforehand and must still be 3
    // afterwards, neither reset nor added to.
    hero->armor_bonus = 3;
    inv.EquipedList[Inventory::slot_armor] =
        wearable("Royal Armor", ItemBase::type_armor,
                 {S(S::name_stat_armor, 6), S(S::name_stat_hp, 10), S(S::name_stat_strength, 7)});
    inv.EquipedList[Inventory::slot_weapon] =
        wearable("Odd Bow", ItemBase::type_weapon,
                 {S(S::name_stat_attack, 1, 11), S(S::name_stat_attack_bonus, 2), S(S::name_stat_range, 5),
                  S(S::name_stat_agil, 4)});
    inv.EquipedList[Inventory::slot_jewel] =
        wearable("Adept Ring", ItemBase::type_jewel,
                 {S(S::name_stat_intel, 3), S(S::name_stat_crit_chance, 7), S(S::name_stat_dodge, 2),
                  S(S::name_stat_resist, 5), S(S::name_stat_lifesteal, 1), S(S::name_stat_unknow, 9)});
    inv.sendStatsToPlayer();
    // The maximum is the clean 50 plus the armour's 10 hit points.
    EXPECT_EQ(hero->health_max, 60u);
    EXPECT_EQ(hero->health, 58u);  // below the new maximum: kept
    EXPECT_EQ(hero->armor, 6u);
    EXPECT_EQ(hero->armor_bonus, 3u);
    EXPECT_EQ(hero->strength_bonus, 7u);
    EXPECT_EQ(hero->agility_bonus, 4u);
    EXPECT_EQ(hero->intelligence_bonus, 3u);
    EXPECT_EQ(hero->weapon_damage_drops, 1u);
    EXPECT_EQ(hero->weapon_damage_sides, 11u);
    EXPECT_EQ(hero->weapon_damage_bonus, 2u);
    EXPECT_EQ(hero->weapon_range, 5u);
    EXPECT_EQ(hero->critical_chance, 7u);
    EXPECT_EQ(hero->dodge, 2u);
    EXPECT_EQ(hero->resist, 5u);
    EXPECT_EQ(hero->lifesteal, 1u);

    // A bow whose range gave way to lifesteal, and no armour: reach 1, health cut to the maximum.
    inv.EquipedList[Inventory::slot_armor] = nullptr;
    inv.EquipedList[Inventory::slot_weapon] = wearable(
        "Great Bow", ItemBase::type_weapon,
        {S(S::name_stat_attack, 1, 9), S(S::name_stat_attack_bonus, 2), S(S::name_stat_lifesteal, 2)});
    inv.sendStatsToPlayer();
    EXPECT_EQ(hero->weapon_range, 1u);
    // Lifesteal adds up over the slots: 2 from the bow and 1 from the ring, which is still worn.
    EXPECT_EQ(hero->lifesteal, 3u);
    EXPECT_EQ(hero->armor, 0u);
    EXPECT_EQ(hero->health_max, 50u);
    // The health of 58 fitted under 60, but without the armour the maximum is back at 50 and the
    // excess is lost.
    EXPECT_EQ(hero->health, 50u);
}

TEST_F(Wearing, TakingOffNeedsRoomAndNoCurse) {
    struct Case {
        const char* what;
        size_t loot;
        bool cursed;
        bool taken_off;
        const char* dialog;
    };
    // With 11 items the cloak takes the twelfth place; with 12 it stays on and no dialog is shown.
    // The cursed cloak has an empty sack, so lack of room cannot be the reason it stays.
    const Case cases[] = {
        {"room in the sack", 11, false, true, ""},
        {"a full sack, silently", 12, false, false, ""},
        {"a cursed cloak", 0, true, false, "This item is cursed!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        inv.clear();
        dialog->closedialog();
        hero->health_max_clean = 20;
        auto cloak = wearable("Cloak", ItemBase::type_armor, {S(S::name_stat_armor, 3)});
        cloak->curced = c.cursed;
        inv.EquipedList[Inventory::slot_armor] = cloak;
        while (inv.LootList.size() < c.loot) inv.LootList.push_back(wearable("Staff", ItemBase::type_weapon, {}));
        // The cloak was put straight into its slot, so the hero must be told of its 3 armour
        // first. The refused cases expect that 3 to remain, the successful one expects 0.
        inv.sendStatsToPlayer();
        inv.TakeOff(Inventory::slot_armor);
        inv.TakeOff(Inventory::slot_weapon);  // an empty slot: nothing
        EXPECT_EQ(inv.EquipedList[Inventory::slot_armor] == nullptr, c.taken_off);
        EXPECT_EQ(inv.LootList.size(), c.loot + (c.taken_off ? 1 : 0));
        EXPECT_EQ(hero->armor, c.taken_off ? 0u : 3u);
        EXPECT_EQ(dialog->shown_title, c.dialog);
    }
}

// Belongings with a screen that only writes down what it was asked to do.
class RecordingBag : public Belongings {
public:
    // Kept in the order of the calls. Tests compare the whole list, so a missing, extra or swapped
    // call fails.
    std::vector<std::string> calls;

protected:
    void beforeAction() override { calls.push_back("close menu"); }
    void afterChange() override { calls.push_back("redraw"); }
    void leaveScreen() override { calls.push_back("close screen"); }
    void showHealth() override { calls.push_back("health"); }
};

// The rules on belongings of their own, beside the game's inventory.
class BelongingsScreen : public Wearing {
protected:
    // Separate from `inv`, but it works on the hero and dialog that the Wearing fixture makes.
    RecordingBag bag;
};

}  // namespace

TEST_F(BelongingsScreen, EachActionClosesTheMenuFirstAndRedrawsAfter) {
    struct Case {
        const char* what;
        uint32_t type;
        std::vector<ItemStat> stats;
        // A pointer to member lets one loop run every action. The hooks are virtual, so the calls
        // still end up in RecordingBag.
        void (Belongings::*action)(size_t);
        std::vector<std::string> expected;
    };
    // The healing potion closes the screen in place of a redraw. The sword is turned down before
    // the menu is closed, so not one hook is called.
    const std::vector<Case> cases{
        {"wearing", ItemBase::type_weapon, {S(S::name_stat_attack, 1, 4)}, &Belongings::Equip,
         {"close menu", "health", "redraw"}},
        {"eating", ItemBase::type_food, {S(S::name_stat_unknow, 50)}, &Belongings::Eat, {"close menu", "redraw"}},
        {"a healing potion closes the screen", ItemBase::type_potion, {S(S::name_stat_hp, 5)}, &Belongings::Use,
         {"close menu", "close screen"}},
        {"eating a sword does nothing", ItemBase::type_weapon, {}, &Belongings::Eat, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bag.calls.clear();
        bag.LootList = {wearable("Thing", c.type, c.stats)};
        (bag.*c.action)(0);
        EXPECT_EQ(bag.calls, c.expected);
    }
}

// The hooks are the same as for a successful wearing, so they cannot show the refusal; the list,
// the slot and the title do.
TEST_F(BelongingsScreen, AnUnsuitedItemIsRefusedWithTheMenuClosedAndNothingMoved) {
    auto sword = wearable("Sword", ItemBase::type_weapon, {S(S::name_stat_attack, 1, 4)});
    sword->type_class = Player::class_rogue;
    bag.LootList = {sword};
    bag.Equip(0);
    EXPECT_EQ(bag.LootList.size(), 1u);
    EXPECT_EQ(bag.EquipedList[Belongings::slot_weapon], nullptr);
    EXPECT_EQ(Dialog::getInstance().shown_title, "Oops");
    EXPECT_EQ(bag.calls, (std::vector<std::string>{"close menu", "health", "redraw"}));
}

// Making a bag of its own must not replace the current belongings, which remain the inventory.
TEST_F(BelongingsScreen, TheInventoryLayerIsTheCurrentBelongings) {
    Inventory& inventory = Inventory::getInstance();
    EXPECT_EQ(Belongings::current(), static_cast<Belongings*>(&inventory));
    EXPECT_NE(Belongings::current(), static_cast<Belongings*>(&bag));
}
