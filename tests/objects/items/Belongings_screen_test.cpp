// The belongings tell the screen drawn over them when to close the item menu, redraw the
// lists, close itself and show the hit points; the game's inventory layer is the current
// belongings.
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

// Belongings with a screen that only writes down what it was asked to do.
class RecordingBag : public Belongings {
public:
    // Filled in call order and compared as a whole, so the order of the hooks is tested along with
    // their number.
    std::vector<std::string> calls;

protected:
    void beforeAction() override { calls.push_back("close menu"); }
    void afterChange() override { calls.push_back("redraw"); }
    void leaveScreen() override { calls.push_back("close screen"); }
    void showHealth() override { calls.push_back("health"); }
};

// Every item is called "Thing", so type, stats and class alone decide how the belongings treat it.
ItemPtr item(uint32_t type, std::vector<ItemStat> stats) { return item_test::makeItem("Thing", type, std::move(stats)); }

// The bag is not the game's inventory, yet its actions need a hero to act on and a dialog for
// refusals, so the fixture keeps both alive for the whole test.
class BelongingsScreen : public testing_support::FreshRun, public ::testing::Test {
protected:
    RecordingBag bag;
    std::shared_ptr<Player> hero;
    std::shared_ptr<Dialog> dialog;
    void SetUp() override {
        // The refusal title is compared in English.
        lang::SetLang(lang::_LANG_ENGLISH);
        hero = std::make_shared<Player>(Player::class_cleric, 48);
        dialog = std::make_shared<Dialog>();
    }
};

}  // namespace

TEST_F(BelongingsScreen, EachActionClosesTheMenuFirstAndRedrawsAfter) {
    struct Case {
        const char* what;
        uint32_t type;
        std::vector<ItemStat> stats;
        // Calls go through the base class, and the virtual hooks lead them back to the recording.
        void (Belongings::*action)(size_t);
        std::vector<std::string> expected;
    };
    // Only wearing reports the hit points, as equipment can change the maximum. The potion leaves
    // the screen and skips the redraw, and the refused sword touches nothing.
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
        // A fresh list with a single item for each case, hence the index 0 in the call.
        bag.LootList = {item(c.type, c.stats)};
        (bag.*c.action)(0);
        EXPECT_EQ(bag.calls, c.expected);
    }
}

TEST_F(BelongingsScreen, AnUnsuitedItemIsRefusedWithTheMenuClosedAndNothingMoved) {
    auto sword = item(ItemBase::type_weapon, {S(S::name_stat_attack, 1, 4)});
    // The hero is a cleric, so the rogue's sword does not suit him.
    sword->type_class = Player::class_rogue;
    bag.LootList = {sword};
    bag.Equip(0);
    EXPECT_EQ(bag.LootList.size(), 1u);
    EXPECT_EQ(bag.EquipedList[Belongings::slot_weapon], nullptr);
    EXPECT_EQ(Dialog::getInstance().shown_title, "Oops");
    // A refused wearing still runs all three hooks, just like a successful one.
    EXPECT_EQ(bag.calls, (std::vector<std::string>{"close menu", "health", "redraw"}));
}

TEST_F(BelongingsScreen, TheInventoryLayerIsTheCurrentBelongings) {
    Inventory& inventory = Inventory::getInstance();
    EXPECT_EQ(Belongings::current(), static_cast<Belongings*>(&inventory));
    // A second Belongings object exists here, but creating it must not make it the current one.
    EXPECT_NE(Belongings::current(), static_cast<Belongings*>(&bag));
}
