// The status bars and the inventory screen with its item menu, on a stage with the real
// compiled pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>

#include "objects/creatures/Player.h"
#include "objects/items/item_test_helpers.h"
#include "platform/display/DrawList.h"
#include "platform/display/TextField.h"
#include "platform/software_renderer.h"
#include "platform/test_folder.h"
#include "platform/text/fonts.h"
#include "ui/Inventory.h"
#include "ui/InventoryItemView.h"
#include "ui/Shop.h"
#include "ui/screen.h"
#include "ui/screen_fixture.h"

namespace {

using S = ItemStat;

// Every item starts at level 3 with a description made from its name, which the menu tests compare
// word for word. The amount is 1 unless given, so a test that wants a count in the grid must pass
// a larger one.
ItemPtr item(const std::string& name, uint32_t type, std::vector<ItemStat> stats, uint32_t amount = 1) {
    auto i = item_test::makeItem(name, type, std::move(stats));
    i->lvl = 3;
    i->amount = amount;
    i->discription = "About " + name;
    return i;
}

// The inventory is a singleton that outlives each test, so the fixture hangs it on a fresh stage
// with a cleric of its own and empties it again afterwards. Tests may change the hero's fields
// freely, but must call the matching draw method before reading a bar.
class InventoryScreen : public ScreenTest {
protected:
    Inventory& inv = Inventory::getInstance();
    std::shared_ptr<Player> hero;

    // The order matters: init() draws the bars at once from the hero's state, so the pictures, the
    // hero and his hit points have to be in place before it runs.
    void SetUp() override {
        ScreenTest::SetUp();
        const platform::AssetFolder folder(platform::defaultAssetDir());
        for (const char* p : {"invent_icon", "menu_icon", "pix_item_bg", "pix_gold_icon", "near_death", "shop_icon"})
            ASSERT_TRUE(folder.loadPicture(p, Game::assets)) << p;
        for (const char* a : {"hp_bar", "xp_bar", "food", "item_buttons", "items"})
            ASSERT_TRUE(folder.loadAtlas(a, Game::assets)) << a;
        hero = std::make_shared<Player>(Player::class_cleric, 48);
        // A maximum of 20 keeps the bar sums easy: each hit point is worth 19/20 of a frame.
        hero->health_max_clean = hero->health_max = hero->health = 20;
        stage->addChild(Inventory::getInstancePtr());
        inv.init();
    }
    // The inventory is emptied and taken off the stage while the hero and the stage still exist;
    // left attached, the singleton would carry this test's state into the next one.
    void TearDown() override {
        inv.clear();
        inv.removeFromParent();
        hero.reset();
        ScreenTest::TearDown();
    }
    // The text of a named piece of a button or menu, "" when there is none.
    static std::string textOf(const platform::DisplayObject& parent, const std::string& name) {
        // The cast gives null both for a missing child and for one that is not a text field. An
        // empty result therefore does not prove that a piece is absent; tests that need that look
        // for the child itself.
        auto t = std::dynamic_pointer_cast<platform::TextField>(parent.getChildByName(name));
        return t ? t->text : "";
    }
};

}  // namespace

// The frame is 19 - 19 * health / max with the fraction cut off, so 0 is a full bar and 19 an
// empty one. The glow comes on above frame 15. For 10 of 20 the sum is 9.5, which gives frame 9
// and no glow.
TEST_F(InventoryScreen, HitPointBarAndTheGlow) {
    // The first drawing shows frame 1 and the maximum.
    EXPECT_EQ(inv.hpFrame(), 1);
    EXPECT_EQ(inv.hpText(), "20 HP");
    EXPECT_EQ(inv.glowAlpha(), 0);
    struct Case {
        uint32_t health, max;
        int32_t frame;
        double glow;
    };
    const Case cases[] = {
        {20, 20, 0, 0}, {0, 20, 19, 1}, {10, 20, 9, 0},
        {3, 25, 16, 1},  // 19 - 2.28: cut to 16, above 15
        {4, 25, 15, 0},  // 19 - 3.04: cut to 15
        {30, 20, 0, 0},  // above the maximum: held at full
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.health) + " of " + std::to_string(c.max));
        hero->health = c.health;
        hero->health_max = c.max;
        inv.drawHP();
        EXPECT_EQ(inv.hpFrame(), c.frame);
        EXPECT_EQ(inv.glowAlpha(), c.glow);
        // The text shows the health as it is, even where the bar is held at full: 30 of 20 reads
        // "30 HP" at frame 0.
        EXPECT_EQ(inv.hpText(), std::to_string(c.health) + " HP");
    }
}

// The first drawing after init() shows frame 1 only for an unhurt hero. Each clear() and init()
// pair here makes a new first drawing: 5 of 20 gives 14.25, cut to 14, and 2 of 20 gives 17.1, cut
// to 17, which is above 15 and so glows.
TEST_F(InventoryScreen, AHeroThatStartsHurtIsShownAsHeIs) {
    inv.clear();
    hero->health = 5;
    inv.init();
    EXPECT_EQ(inv.hpFrame(), 14);  // 19 - 4.75
    EXPECT_EQ(inv.hpText(), "5 HP");
    inv.clear();
    hero->health = 2;
    hero->food = 0;
    inv.init();
    EXPECT_EQ(inv.hpFrame(), 17);
    EXPECT_EQ(inv.glowAlpha(), 1);
    EXPECT_EQ(inv.foodFrame(), 1);
}

TEST_F(InventoryScreen, ExperienceBarAndHungerSign) {
    EXPECT_EQ(inv.xpFrame(), 19);
    EXPECT_EQ(inv.xpText(), "1 LVL");
    struct Case {
        uint32_t exp;
        int32_t frame;
    };
    // With 0 to 75 for the level: 20 - max(1, 20p cut).
    for (const Case& c : {Case{0, 19}, Case{3, 19}, Case{4, 19}, Case{37, 11}, Case{74, 1}, Case{75, 0}, Case{500, 0}}) {
        // Here p is exp / 75, held at 1. For 3 points 20p is 0.8, cut to 0 and raised to 1, so the
        // frame is 19, the same as for 4 points (1.07, cut to 1). 37 points give 9.87, cut to 9,
        // so frame 11; 500 points stay at frame 0 like 75.
        hero->exp = c.exp;
        inv.drawXP();
        EXPECT_EQ(inv.xpFrame(), c.frame) << c.exp;
    }
    // The sign has three states: frame 1 at no food at all, frame 0 while some is left but less
    // than a quarter, and hidden above that. 82 and 83 stand on either side of the limit.
    struct Food {
        int32_t food;
        int32_t frame;  // -1 hidden
    };
    // A quarter of 330 is 82.5.
    for (const Food& f : {Food{0, 1}, Food{1, 0}, Food{82, 0}, Food{83, -1}, Food{330, -1}}) {
        hero->food = f.food;
        inv.drawFood();
        EXPECT_EQ(inv.foodFrame(), f.frame) << f.food;
    }
}

TEST_F(InventoryScreen, ItemMenuTexts) {
    // Being unidentified wins over the rest: the menu hides the name, the description and the stat
    // rows, and the rarity line does not give the curse away, though the rarity itself is shown.
    auto sword = item("Royal Sword", ItemBase::type_weapon, {S(S::name_stat_attack, 1, 9), S(S::name_stat_crit_chance, 10)});
    sword->rare = ItemBase::rare_legendary;
    sword->identified = false;
    sword->curced = true;
    // The attack bonus gets no row of its own; it is joined to the name as "+3", and the damage
    // row stays 1-5 without it.
    auto great = item("Great Sword", ItemBase::type_weapon, {S(S::name_stat_attack, 1, 5), S(S::name_stat_attack_bonus, 3)});
    great->rare = ItemBase::rare_uncommon;
    auto cure = item("Cure potion", ItemBase::type_potion, {S(S::name_stat_hp, 15)});
    // This stat yields no row, so the scroll's menu has only its name, rarity and description.
    auto scroll = item("Scroll of Identify", ItemBase::type_potion, {S(S::name_stat_unknow, 0)});
    // An identified cursed item keeps its normal name colour; the curse shows in the rarity line's
    // wording and red colour. The two stats also cover both formats, with and without a percent
    // sign.
    auto ring = item("Ring of Spite", ItemBase::type_jewel, {S(S::name_stat_dodge, 4), S(S::name_stat_intel, 2)});
    ring->curced = true;

    struct Case {
        ItemPtr item;
        std::string name;
        uint32_t color;
        std::string rarity;
        uint32_t rarity_color;
        std::string description;
        std::vector<std::pair<std::string, std::string>> rows;
    };
    const Case cases[] = {
        {sword, "Unidentified", 0xFFBA2D, "Legendary item", 0x5C5C5C, "Use Scroll of Identify.", {}},
        {great, "Great Sword +3", 0x4EBCCC, "Uncommon item", 0x5C5C5C, "About Great Sword", {{"Damage: ", "1-5"}}},
        {cure, "Cure potion", 0xFFFFFF, "Common item", 0x5C5C5C, "About Cure potion", {{"HP: ", "+15"}}},
        {scroll, "Scroll of Identify", 0xFFFFFF, "Common item", 0x5C5C5C, "About Scroll of Identify", {}},
        {ring, "Ring of Spite", 0xFFFFFF, "Common item (Cursed)", 0xFF0000, "About Ring of Spite",
         {{"Dodge: ", "+4%"}, {"Intelligence: ", "+2"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(item_view::menuName(*c.item), c.name);
        EXPECT_EQ(item_view::nameColor(*c.item), c.color);
        EXPECT_EQ(item_view::rarityLine(*c.item, false), c.rarity);
        EXPECT_EQ(item_view::rarityLineColor(*c.item), c.rarity_color);
        EXPECT_EQ(item_view::description(*c.item), c.description);
        EXPECT_EQ(item_view::statRows(*c.item), c.rows);
    }
    // The damage row runs from one per die to every die at its highest side.
    const struct {
        // The low end is the number of dice and the high end dice times sides, so 3 dice of 6 read
        // 3-18. One-sided dice still print as a range, "2-2".
        uint32_t dice, sides;
        const char* shown;
    } damages[] = {{1, 5, "1-5"}, {2, 4, "2-8"}, {3, 6, "3-18"}, {2, 1, "2-2"}};
    for (const auto& d : damages) {
        auto weapon = item("Axe", ItemBase::type_weapon, {S(S::name_stat_attack, d.dice, d.sides)});
        EXPECT_EQ(item_view::statRows(*weapon), (std::vector<std::pair<std::string, std::string>>{{"Damage: ", d.shown}}))
            << d.dice << " dice of " << d.sides;
    }
    // With true as the second argument the curse is joined on without the space before the
    // bracket.
    EXPECT_EQ(item_view::rarityLine(*ring, true), "Common item(Cursed)");
    // The background tells whether the item is identified and whether the hero's class can use it,
    // not its rarity: the uncommon sword gets "common" until it is given another class.
    EXPECT_EQ(item_view::lootBackground(*sword, Player::class_cleric), "unindef");
    EXPECT_EQ(item_view::lootBackground(*great, Player::class_cleric), "common");
    great->type_class = Player::class_rogue;
    EXPECT_EQ(item_view::lootBackground(*great, Player::class_cleric), "notyour");
    EXPECT_EQ(item_view::lootBackground(*great, Player::class_rogue), "common");
}

TEST_F(InventoryScreen, OpenedByItsButtonWithSlotsGridAmountsAndGold) {
    inv.EquipedList[Inventory::slot_weapon] = item("Staff", ItemBase::type_weapon, {S(S::name_stat_attack, 1, 4)});
    // One item of each kind that has its own menu action, in the order the action table below
    // expects. Only the berries have an amount above one.
    inv.LootList = {item("Berries", ItemBase::type_food, {S(S::name_stat_unknow, 50)}, 3),
                    item("Scroll of Identify", ItemBase::type_potion, {S(S::name_stat_unknow, 0)}),
                    item("Cloak", ItemBase::type_armor, {S(S::name_stat_armor, 2)})};
    inv.gold = 42;
    tap(screen::width - 20 - 24, screen::height - 10 - 24);  // the inventory button
    ASSERT_TRUE(Inventory::getInstance().opened);
    EXPECT_EQ(ScreenStack::topName(), "Inventory");
    EXPECT_EQ(played("snd_inventory"), 1);

    auto screen_ = inv.getChildByName("inventory_screen");
    ASSERT_NE(screen_, nullptr);
    // The container is found by what it holds, a child named "loot_0". The pointer is borrowed
    // from the open screen, so it is used only before TakeOff() changes the lists and before the
    // screen closes.
    const platform::DisplayObject* lists = nullptr;
    for (const auto& c : screen_->children())
        if (c->getChildByName("loot_0")) lists = c.get();
    ASSERT_NE(lists, nullptr);
    EXPECT_EQ(textOf(*lists->getChildByName("loot_0"), "amount"), "3");
    // A single item has no amount piece at all. The child is looked up directly because textOf()
    // would also return "" for an empty text.
    EXPECT_EQ(lists->getChildByName("loot_1")->getChildByName("amount"), nullptr);
    // Three items are carried, yet the twelfth place exists: the grid also draws its empty places.
    EXPECT_NE(lists->getChildByName("loot_11"), nullptr);
    EXPECT_EQ(textOf(*lists->getChildByName("gold"), "amount"), "42");

    // Each kind opens its menu with its action; the backdrop closes a menu, the screen stays.
    const std::pair<size_t, const char*> actions[] = {{0, "EAT"}, {1, "USE"}, {2, "EQUIP"}};
    for (const auto& [index, action] : actions) {
        const auto place = lists->getChildByName("loot_" + std::to_string(index));
        // Taps are in stage coordinates, so a point inside the place is converted from the place's
        // own coordinates.
        const auto centre = place->localToGlobal({28, 28});
        tap(centre.x, centre.y);
        ASSERT_TRUE(inv.item_menu) << action;
        EXPECT_EQ(inv.item_menu->action, action);
        EXPECT_EQ(inv.item_menu->place, "loot");
        EXPECT_EQ(inv.item_menu->index, index);
        // While a menu is open this corner tap closes only the menu. The same tap further down,
        // with no menu open, closes the whole screen.
        tap(4, 4);
        EXPECT_FALSE(inv.item_menu);
        EXPECT_TRUE(Inventory::getInstance().opened);
    }
    const auto weapon = lists->getChildByName("slot_weapon")->localToGlobal({28, 28});
    tap(weapon.x, weapon.y);
    ASSERT_TRUE(inv.item_menu);
    EXPECT_EQ(inv.item_menu->action, "TAKE OFF");
    EXPECT_EQ(inv.item_menu->place, "slot");
    EXPECT_EQ(inv.item_menu->index, Inventory::slot_weapon);
    // Taking off the staff also closes its menu and puts it among the loot, so three entries
    // become four.
    inv.TakeOff(Inventory::slot_weapon);
    EXPECT_FALSE(inv.item_menu);
    EXPECT_EQ(inv.LootList.size(), 4u);

    tap(4, 4);  // the screen's backdrop
    EXPECT_FALSE(Inventory::getInstance().opened);
    EXPECT_EQ(inv.getChildByName("inventory_screen"), nullptr);
    EXPECT_FALSE(ScreenStack::isShown(&inv));
}

// The potion heals 15 on top of 2, giving 17, which stays below the maximum of 20, so the full
// amount is visible. It was the only one, so using it also empties the list.
TEST_F(InventoryScreen, TheMenuButtonsRunTheActionAndTheDrop) {
    inv.LootList = {item("Cure potion", ItemBase::type_potion, {S(S::name_stat_hp, 15)})};
    hero->health = 2;
    inv.openInv();
    inv.openItemMenu(0, false);
    // The menu is the child added last, above the screen. Holding it here keeps the panel pointer
    // below valid while the buttons are looked up.
    auto menu = inv.children().back();
    const platform::DisplayObject* panel = menu->getChildByName("item_menu").get();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(textOf(*panel, "name"), "Cure potion");
    ASSERT_NE(panel->getChildByName("drop"), nullptr);
    const auto use = panel->getChildByName("action")->localToGlobal({70, 20});
    tap(use.x, use.y);
    EXPECT_EQ(hero->health, 17u);
    EXPECT_TRUE(inv.LootList.empty());
    EXPECT_FALSE(Inventory::getInstance().opened);  // a healing potion closes the screen
}

// MORVATH_SHOTS=DIR build/morvath_tests --gtest_filter='InventoryScreen.Pictures*' keeps the
// rendered bars, screens and menus as DIR/inventory_{en,ru}_*.png.
TEST_F(InventoryScreen, PicturesInBothLanguagesKeepEveryTextInItsBox) {
    // The text check lays out real glyphs, so the fonts must be loaded before the first call to
    // it.
    platform::loadFonts(platform::defaultAssetDir());
    testing_support::TempFolder temp("morvath-inv-shots");
    const char* kept = std::getenv("MORVATH_SHOTS");
    // An empty variable counts as unset, and the pictures then go to the temporary folder.
    const std::string dir = kept && *kept ? kept : temp.str();
    // The shop is a second singleton that the fixture knows nothing about, so this test has to
    // detach it itself at the end.
    stage->addChild(Shop::getInstancePtr());
    // Every text lays out in as many lines as its box holds: none is cut or spills over.
    auto checkTexts = [this](const std::string& what) {
        // The check works on what the stage would draw now, so it covers every text of the bars,
        // screens and menus in view without naming them.
        platform::DrawList list;
        stage->render(list);
        size_t texts = 0;
        for (const auto& item : list.items) {
            if (item.kind != platform::DrawItem::Kind::Text || item.text.text.empty()) continue;
            ++texts;
            const auto mask = platform::Fonts::instance().render(item.text, 2, 2);
            // The box height divided by the font size, cut down, is the number of lines allowed: a
            // box 40 high with size 14 text holds 2. A box lower than its font still counts as one
            // line.
            const int room = std::max(1, static_cast<int>(item.text.box.height / item.text.size));
            EXPECT_LE(mask->lines, room) << what << ": \"" << item.text.text << "\"";
            EXPECT_GE(item.text.box.x, 0) << what << ": \"" << item.text.text << "\"";
            EXPECT_LE(item.text.box.x + item.text.box.width, screen::width) << what << ": \"" << item.text.text << "\"";
        }
        // Without this, a stage that drew no text would pass every check above.
        EXPECT_GT(texts, 0u) << what;
    };
    for (int lg : {lang::_LANG_ENGLISH, lang::_LANG_RUSSIAN}) {
        // The language is set before the inventory is rebuilt and the items are named, because
        // both take their texts from the current language.
        lang::SetLang(lg);
        const std::string code = lg == lang::_LANG_ENGLISH ? "en" : "ru";
        inv.clear();
        inv.init();
        // The pictures of the entries, so that the shots look like the game.
        const std::map<uint32_t, uint32_t> frames = {{44, 75}, {25, 5}, {10, 21}, {85, 61},
                                                     {47, 7},  {95, 79}, {52, 53}, {8, 49}};
        // Name and description come from the language table, replacing the "About" text that
        // item() sets. An entry missing from the frames map makes at() throw, so a new entry needs
        // a frame there too.
        auto named = [&frames](uint32_t entry, uint32_t type, std::vector<ItemStat> stats, uint32_t amount = 1) {
            auto i = item(lang::item(entry)[0], type, std::move(stats), amount);
            i->discription = lang::item(entry)[1];
            i->frame = frames.at(entry);
            return i;
        };
        auto legendary = named(25, ItemBase::type_weapon, {S(S::name_stat_attack, 1, 9)});
        legendary->rare = ItemBase::rare_legendary;
        legendary->identified = false;
        legendary->curced = true;
        auto great = named(10, ItemBase::type_weapon, {S(S::name_stat_attack, 1, 5), S(S::name_stat_attack_bonus, 3)});
        great->rare = ItemBase::rare_uncommon;
        great->type_class = Player::class_rogue;
        // Four stats and a curse make this the tallest loot menu here, a hard case for the text
        // check.
        auto ring = named(85, ItemBase::type_jewel,
                          {S(S::name_stat_intel, 4), S(S::name_stat_hp, 4), S(S::name_stat_crit_chance, 5),
                           S(S::name_stat_resist, 10)});
        ring->rare = ItemBase::rare_uncommon;
        ring->curced = true;
        // The order counts: the shop's sell menu below opens index 3 and expects the cursed ring.
        inv.LootList = {named(44, ItemBase::type_food, {S(S::name_stat_unknow, 50)}, 3), legendary, great, ring,
                        named(47, ItemBase::type_potion, {S(S::name_stat_hp, 15)}, 2),
                        named(95, ItemBase::type_potion, {S(S::name_stat_unknow, 0)})};
        inv.EquipedList[Inventory::slot_armor] = named(52, ItemBase::type_armor, {S(S::name_stat_armor, 2)});
        inv.EquipedList[Inventory::slot_weapon] =
            named(8, ItemBase::type_weapon, {S(S::name_stat_attack, 1, 4), S(S::name_stat_range, 4)});
        // 3 of 25 gives frame 16, just enough for the glow, and no food shows the hunger sign, so
        // the bars picture has both warnings.
        hero->health_max = 25;
        hero->health = 3;
        hero->food = 0;
        inv.drawHP();
        inv.drawFood();
        EXPECT_EQ(inv.foodFrame(), 1);
        EXPECT_EQ(inv.glowAlpha(), 1);
        EXPECT_TRUE(platform::renderToPng(*stage, 1296, 816, dir + "/inventory_" + code + "_bars.png"));
        checkTexts(code + " bars");

        inv.openInv();
        EXPECT_TRUE(platform::renderToPng(*stage, 1296, 816, dir + "/inventory_" + code + "_screen.png"));
        checkTexts(code + " screen");
        for (size_t i = 0; i < inv.LootList.size(); ++i) {
            inv.openItemMenu(i, false);
            const std::string name = "inventory_" + code + "_loot" + std::to_string(i) + ".png";
            EXPECT_TRUE(platform::renderToPng(*stage, 1296, 816, dir + "/" + name));
            checkTexts(name);
            inv.closeItemMenu();
        }
        // With true the index names an equipment slot instead of a place in the loot.
        inv.openItemMenu(Inventory::slot_weapon, true);
        EXPECT_TRUE(platform::renderToPng(*stage, 1296, 816, dir + "/inventory_" + code + "_slot.png"));
        checkTexts(code + " slot menu");
        inv.CloseInv();

        Shop& shop = Shop::getInstance();
        // The stock is made before the shop opens. The shop opens on the selling side, where an
        // index points into the hero's loot; after switchView() it points into the stock.
        shop.generateItems(Shop::shop_type_potions, 14);
        shop.open();
        shop.openItemMenu(3);  // the ring, cursed
        EXPECT_TRUE(platform::renderToPng(*stage, 1296, 816, dir + "/shop_" + code + "_sell_menu.png"));
        checkTexts(code + " shop sell menu");
        shop.closeItemMenu();
        shop.switchView();
        EXPECT_TRUE(platform::renderToPng(*stage, 1296, 816, dir + "/shop_" + code + "_stock.png"));
        checkTexts(code + " shop stock");
        shop.openItemMenu(9);  // the wand: three rows and the price
        EXPECT_TRUE(platform::renderToPng(*stage, 1296, 816, dir + "/shop_" + code + "_wand.png"));
        checkTexts(code + " shop wand");
        // The shop is closed before the next language starts, so that pass's bars picture is not
        // covered by it.
        shop.close();
    }
    Shop::getInstance().clear();
    Shop::getInstance().removeFromParent();
}
