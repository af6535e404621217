// Items on the map: dropping, finding, pictures by sight, the hero's trap, the preview
// buttons and the pick-up.
#include "system/items_generator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Game.h"
#include "lang.h"
#include "objects/creatures/MonsterBase.h"
#include "objects/creatures/Player.h"
#include "objects/effects/DropEffect.h"
#include "objects/items/item_test_helpers.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "system/MathExtra.h"
#include "system/monster_generator.h"
#include "system/world_generator.h"
#include "ui/Inventory.h"
#include "ui/Log.h"
#include "ui/menu/game_assembly.h"

namespace {

using S = ItemStat;

// Gives a level 3 item with a single attack stat; by default it is a common weapon. Each call
// makes a new object, so tests that compare item pointers can tell two items of the same name
// apart. The frame should stay within 1 to 79, the regions SetUp registers, for a picture to be
// found.
ItemPtr makeItem(const std::string& name, uint32_t type = ItemBase::type_weapon,
                 uint32_t rare = ItemBase::rare_common, uint32_t frame = 2) {
    auto item = item_test::makeItem(name, type, {S(S::name_stat_attack, 1, 5)});
    item->lvl = 3;
    item->rare = rare;
    item->frame = frame;
    return item;
}

// An untakable item with the rogue class set, although the fixture's hero is a cleric. The tests
// expect it to give no preview button under the hero and to hold a monster that stands on it in
// sight.
ItemPtr heroTrap() {
    auto trap = item_test::makeItem("HeroTrap", ItemBase::type_untakable);
    trap->type_class = Player::class_rogue;
    trap->frame = 72;
    return trap;
}

// Builds a small world without a level controller: a map all in clear sight, a hero on (3, 3) and
// one generator each for monsters and items. Tests drop items, call Update and then read the lists
// of items, sprites and previews, which have to agree with each other.
class MapItems : public ::testing::Test {
protected:
    std::shared_ptr<Player> hero;
    std::shared_ptr<monster_generator> monsters;
    std::shared_ptr<items_generator> items;

    void SetUp() override {
        lang::SetLang(lang::_LANG_ENGLISH);
        game_assembly::endRun();
        // A fixed seed makes the random drops the same on every run.
        MathExtra::seed(11);
        Game::assets.clear();
        auto atlas = std::make_shared<platform::TextureAtlas>(
            "items", std::make_shared<platform::Bitmap>(48 * 4, 48));
        // Regions are named by the frame number in decimal. The bitmap holds only four cells, so
        // frames share them: 2 lies at x = 96, while 68 and 72 both lie at x = 0.
        for (uint32_t f = 1; f <= 79; ++f) atlas->addRegion(std::to_string(f), {48.0 * (f % 4), 0, 48, 48});
        Game::assets.addTextureAtlas("items", atlas);
        Game::assets.addTexture("pix_btn_light_small",
                                platform::Texture::fromBitmap(platform::Bitmap(64, 64), "pix_btn_light_small"));
        // Every cell starts at 2, clear sight. The grid is 10 by 10, so the coordinates used in
        // these tests must stay below 10.
        world_generator::getInstance().FOVMap = ValueGrid::make(10, 10, 2);
        hero = std::make_shared<Player>(Player::class_cleric, 48);
        hero->X = 3;
        hero->Y = 3;
        monsters = std::make_shared<monster_generator>(48);
        items = std::make_shared<items_generator>(48);
        // The level given here is the one that newly made items carry, which the first test checks
        // as 5.
        items->init(5);
        Inventory::getInstance();  // the game's inventory layer, where previews stand
    }
    void TearDown() override {
        // Needs a live generator, so a test that resets items must put a new one in its place
        // before it ends.
        items->clear();
        monsters->clear();
        Game::assets.clear();
        game_assembly::endRun();
    }

    // Puts a rat with 5 hit points on the tile through the monster generator and returns it, so
    // that the test can look at its state after an Update.
    MonsterPtr monsterAt(uint32_t x, uint32_t y) {
        MonsterType rat;
        rat.MonsterName = "Rat";
        rat.hp = 5;
        auto m = std::make_shared<MonsterBase>(rat);
        monsters->addMonster(m, x, y);
        return m;
    }
    // Overwrites the view of one cell: 2 is clear sight, 1 the edge of sight and 0 out of sight.
    // The other cells keep their value.
    void sight(uint32_t x, uint32_t y, uint32_t value) { world_generator::getInstance().FOVMap[x][y] = value; }
};

TEST_F(MapItems, NewItemsFallWhereTheDrawMakesOne) {
    size_t made = 0;
    for (uint32_t n = 0; n < 60; ++n) {
        const size_t before = items->ItemsList.size();
        items->dropNewItem(n % 10, 2);
        // A draw may make no item at all. The list then keeps its size, and back() would still be
        // the item of an earlier round.
        if (items->ItemsList.size() == before) continue;
        ++made;
        const ItemBase& item = *items->ItemsList.back();
        // Items and sprites are parallel lists, so the last entry of each belongs to the same
        // drop.
        const ItemSprite& picture = *items->SpritesList.back();
        EXPECT_EQ(item.lvl, 5u);
        EXPECT_NE(item.type, ItemBase::type_none);
        EXPECT_EQ(item.X, n % 10);
        EXPECT_EQ(item.Y, 2u);
        // A tile is 48 px wide, so column 3 gives x = 144 and row 2 gives y = 96.
        EXPECT_EQ(picture.x, 48.0 * (n % 10));
        EXPECT_EQ(picture.y, 96.0);
        EXPECT_EQ(picture.frame, item.frame);
        EXPECT_EQ(picture.parent(), items.get());
        ASSERT_NE(picture.Img, nullptr);
        // The drop effect hops the inner holder, not the holder on the tile.
        ASSERT_EQ(picture.sprite->numChildren(), 2u);
        EXPECT_NE(dynamic_cast<DropEffect*>(picture.sprite->childAt(1).get()), nullptr);
    }
    EXPECT_EQ(items->ItemsList.size(), made);
    EXPECT_EQ(items->SpritesList.size(), made);
    // The bounds are wide on purpose: 11 to 49 items out of 60 draws pass, which shows that both
    // outcomes occur without fixing the exact odds.
    EXPECT_GT(made, 10u);
    EXPECT_LT(made, 50u);
}

// The newest line of the log and its colour.
std::pair<std::string, uint32_t> lastLine() {
    Log& log = Log::getInstance();
    // The placeholders in angle brackets make a comparison fail with a readable value when the log
    // is empty or its last child is not a text field.
    if (log.numChildren() == 0) return {"<none>", 0};
    auto field = std::dynamic_pointer_cast<platform::TextField>(log.childAt(log.numChildren() - 1));
    return field ? std::make_pair(field->text, field->color) : std::make_pair(std::string("<?>"), 0u);
}

TEST_F(MapItems, FallingAndDroppedItemsAreLogged) {
    Log::getInstance().clear();
    bool legendary = false, other = false;
    // Draws until a legendary and some other item have both fallen, at most 400 times. If one kind
    // never comes, the two checks after the loop fail.
    for (uint32_t n = 0; n < 400 && !(legendary && other); ++n) {
        const size_t before = items->ItemsList.size();
        const size_t lines = Log::getInstance().lines().size();
        items->dropNewItem(1, 1);
        if (items->ItemsList.size() == before) {
            EXPECT_EQ(Log::getInstance().lines().size(), lines);  // nothing made, nothing said
            continue;
        }
        const ItemBase& item = *items->ItemsList.back();
        const bool is_legendary = item.rare == ItemBase::rare_legendary;
        // The true name, also for an item not yet identified.
        EXPECT_EQ(lastLine(), std::make_pair(item.item_name + " has fallen",
                                             is_legendary ? 0xFFB400u : 0xFFFFFFu));
        (is_legendary ? legendary : other) = true;
    }
    EXPECT_TRUE(legendary);
    EXPECT_TRUE(other);

    items->dropItem(makeItem("Mace"), 2, 2);
    EXPECT_EQ(lastLine(), std::make_pair(std::string("You drop Mace"), 0xFFFFFFu));
    const auto count = Log::getInstance().lines().size();
    // The last argument set to false keeps the drop out of the log, but the item is still placed,
    // as the check on its column shows.
    items->dropItem(makeItem("Bow"), 2, 2, false);
    EXPECT_EQ(Log::getInstance().lines().size(), count);
    EXPECT_EQ(items->ItemsList.back()->X, 2u);
}

TEST_F(MapItems, MissingPictureLeavesAnEmptyHolder) {
    // SetUp has registered the atlas, so it is removed again to make the lookup of the picture
    // fail.
    Game::assets.clear();
    items->dropItem(makeItem("Sword"), 1, 1, false);
    ASSERT_EQ(items->SpritesList.size(), 1u);
    EXPECT_EQ(items->SpritesList[0]->Img, nullptr);
    // The pass over the sprites has to cope with a holder whose Img is null.
    items->Update();
}

TEST_F(MapItems, GetItemFindsTheFirstOnATileAndMayTakeIt) {
    // The first and third items share tile (4, 4) with the second one's entry between them, so
    // taking the first shows whether list order and pairing hold.
    auto a = makeItem("Sword"), b = makeItem("Mace"), c = makeItem("Bow");
    items->dropItem(a, 4, 4, false);
    items->dropItem(b, 5, 4, false);
    items->dropItem(c, 4, 4, false);
    // With false the item is only looked up and stays on the map; with true it is also removed.
    EXPECT_EQ(items->GetItem(4, 4, false), a);
    EXPECT_EQ(items->GetItem(6, 6, true), nullptr);
    EXPECT_EQ(items->ItemsList.size(), 3u);
    // Holds the sprite before the item is taken, because it leaves SpritesList then and its parent
    // could no longer be checked.
    const auto picture = items->SpritesList[0];
    EXPECT_EQ(items->GetItem(4, 4, true), a);
    EXPECT_EQ(picture->parent(), nullptr);
    EXPECT_EQ(items->ItemsList, (std::vector<ItemPtr>{b, c}));
    EXPECT_EQ(items->SpritesList.size(), 2u);
    // The sprite list closed up in step with the item list: index 0 is now the mace on column 5.
    EXPECT_EQ(items->SpritesList[0]->X, 5u);
    EXPECT_EQ(items->GetItem(4, 4, true), c);
    EXPECT_EQ(items->GetItem(4, 4, false), nullptr);
}

TEST_F(MapItems, PreviewsLeaveTheInventoryWithTheirLayer) {
    items->dropItem(makeItem("Sword"), 3, 3, false);
    items->Update();
    ASSERT_EQ(Inventory::getInstance().numChildren(), 1u);
    items.reset();  // a touch on a button left behind would call into a dead layer
    EXPECT_EQ(Inventory::getInstance().numChildren(), 0u);
    // TearDown calls clear() on this pointer, so it must not stay empty.
    items = std::make_shared<items_generator>(48);
}

TEST_F(MapItems, InitEmptiesTheLevel) {
    items->dropItem(makeItem("Sword"), 3, 3, false);
    items->Update();
    ASSERT_EQ(items->PreviewsList.size(), 1u);
    // Keeps the button alive after the list is emptied, to prove that init also took it off its
    // parent and did not just forget it.
    const auto preview = items->PreviewsList[0];
    items->init(7);
    EXPECT_EQ(items->lvl, 7u);
    EXPECT_TRUE(items->ItemsList.empty());
    EXPECT_TRUE(items->SpritesList.empty());
    EXPECT_TRUE(items->PreviewsList.empty());
    EXPECT_EQ(items->numChildren(), 0u);
    EXPECT_EQ(preview->parent(), nullptr);
}

TEST_F(MapItems, PicturesFollowTheView) {
    struct Case {
        const char* what;
        uint32_t sight;
        bool monster, hero;
        double alpha;
    };
    const Case cases[] = {
        {"clear sight", 2, false, false, 1.0},   {"edge of sight", 1, false, false, 0.3},
        {"out of sight", 0, false, false, 0.0},  {"monster in sight", 2, true, false, 0.3},
        {"monster out of sight", 0, true, false, 0.0}, {"under the hero", 2, false, true, 0.3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptying the level for each case makes SpritesList[0] the item of that case.
        items->init(5);
        monsters->clear();
        monsters->MonsterList.clear();
        // The hero stays in column 3 and is moved to row 6 for his case. The other cases use
        // column 6, where he cannot affect the result.
        const uint32_t x = c.hero ? 3 : 6;
        sight(x, 6, c.sight);
        if (c.hero) hero->Y = 6;
        if (c.monster) monsterAt(x, 6);
        items->dropItem(makeItem("Sword"), x, 6, false);
        items->Update();
        EXPECT_DOUBLE_EQ(items->SpritesList[0]->alpha, c.alpha);
        hero->Y = 3;
    }
}

TEST_F(MapItems, PreviewButtonsStandInAColumnAndFade) {
    // Only the first five items may get a button: the trap is left out although it lies under the
    // hero, and the dagger lies one tile away.
    for (const char* name : {"Sword", "Mace", "Bow", "Wand", "Staff"}) items->dropItem(makeItem(name), 3, 3, false);
    items->dropItem(heroTrap(), 3, 3, false);
    items->dropItem(makeItem("Dagger"), 4, 3, false);
    items->Update();
    ASSERT_EQ(items->PreviewsList.size(), 5u);
    // Each entry is the position in ItemsList of the item behind the button, so a click on a
    // button can be led back to its item.
    EXPECT_EQ(items->PreviewsListIndex, (std::vector<size_t>{0, 1, 2, 3, 4}));
    // Each step down the column loses 0.3 and the value stops at 0: the fifth button would come to
    // 1 - 4 * 0.3 = -0.2.
    const double alphas[] = {1, 0.7, 0.4, 0.1, 0};
    for (size_t n = 0; n < 5; ++n) {
        const auto& button = *items->PreviewsList[n];
        EXPECT_EQ(button.parent(), &Inventory::getInstance());
        EXPECT_DOUBLE_EQ(button.x, 576);
        // Buttons are 68 px apart, so the fifth stands at 84 + 4 * 68 = 356.
        EXPECT_DOUBLE_EQ(button.y, 84 + 68.0 * n);
        EXPECT_NEAR(button.alpha, alphas[n], 1e-9);
        // A button that cannot be seen takes no taps: they belong to the map below.
        EXPECT_EQ(button.touchable, n < 4);
    }
    // A second refresh replaces the buttons rather than adding to them.
    const auto first = items->PreviewsList[0];
    items->Update();
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(Inventory::getInstance().numChildren(), 5u);
}

TEST_F(MapItems, TheHerosTrapUnderTheHeroGivesNoButton) {
    items->dropItem(heroTrap(), 3, 3, false);
    items->Update();
    EXPECT_TRUE(items->PreviewsList.empty());
    // The trap itself stays on the map, dimmed like other items under the hero.
    EXPECT_DOUBLE_EQ(items->SpritesList[0]->alpha, 0.3);
}

std::string caption(const platform::DisplayObject& button) {
    auto field = std::dynamic_pointer_cast<platform::TextField>(button.getChildByName("caption"));
    return field ? field->text : "<none>";
}

TEST_F(MapItems, CaptionsAndColours) {
    struct Case {
        const char* name;
        uint32_t rare;
        bool identified, curced;
        std::string caption;
        uint32_t color;
    };
    // Captions are in capitals. One of 11 characters stays whole, as GREAT SWORD does, while a
    // longer one is cut to 10. The Cyrillic row shows that characters are counted, not bytes. Red
    // for a curse appears only once the item is identified; before that the colour still follows
    // the rarity.
    const Case cases[] = {
        {"Great Mighty Sword", ItemBase::rare_uncommon, true, false, "GREAT MIGH", 0x4EBCCC},
        {"Great Sword", ItemBase::rare_uncommon, true, false, "GREAT SWORD", 0x4EBCCC},
        {"Royal Sword", ItemBase::rare_legendary, true, false, "ROYAL SWORD", 0xFFAF15},
        {"Sword", ItemBase::rare_common, true, false, "SWORD", 0xFFFFFF},
        {"Blade of Satan", ItemBase::rare_legendary, true, true, "BLADE OF S", 0xFF0000},
        {"Blade of Satan", ItemBase::rare_legendary, false, true, "UNIDENTIFI", 0xFFAF15},
        {"Great Mace", ItemBase::rare_uncommon, false, false, "UNIDENTIFI", 0x4EBCCC},
        {"Великий меч Силы", ItemBase::rare_common, true, false, "ВЕЛИКИЙ МЕ", 0xFFFFFF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto item = makeItem(c.name, ItemBase::type_weapon, c.rare);
        item->identified = c.identified;
        item->curced = c.curced;
        const auto button = items_generator::makePrew(*item);
        EXPECT_EQ(caption(*button), c.caption);
        auto field = std::dynamic_pointer_cast<platform::TextField>(button->getChildByName("caption"));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->color, c.color);
        EXPECT_EQ(field->font, "DS Pixel Cyr");
        EXPECT_EQ(field->fontSize, 12);
        EXPECT_EQ(field->hAlign, platform::HAlign::Right);
    }
}

TEST_F(MapItems, TrapSpringsOnAMonsterInSightOnly) {
    for (uint32_t view : {0u, 1u, 2u}) {
        SCOPED_TRACE("sight " + std::to_string(view));
        items->init(5);
        monsters->clear();
        monsters->MonsterList.clear();
        sight(7, 7, view);
        auto monster = monsterAt(7, 7);
        // Lies behind the trap in the list. When the trap is removed in the middle of the pass,
        // this item moves from index 1 to 0 and must not be skipped.
        auto next = makeItem("Sword");
        items->dropItem(heroTrap(), 7, 7, false);
        items->dropItem(next, 7, 7, false);
        items->SpritesList[1]->alpha = 0.5;  // must be refreshed in the same pass
        items->Update();
        // Out of sight the trap stays unsprung and the monster free. The edge of sight, 1, is
        // already enough to spring it.
        if (view == 0) {
            EXPECT_EQ(items->ItemsList.size(), 2u);
            EXPECT_FALSE(monster->retention);
            continue;
        }
        ASSERT_EQ(items->ItemsList, (std::vector<ItemPtr>{next}));
        EXPECT_EQ(items->SpritesList.size(), 1u);
        EXPECT_DOUBLE_EQ(items->SpritesList[0]->alpha, 0.3);
        EXPECT_TRUE(monster->retention);
        EXPECT_EQ(monster->retention_turns, 3u);
    }
}

TEST_F(MapItems, TouchingAPreviewPicksTheItemUp) {
    auto stage = std::make_shared<platform::Stage>(648, 408);
    // A touch reaches the preview buttons only through the stage, and they are children of the
    // inventory.
    stage->addChild(Inventory::getInstancePtr());
    auto sword = makeItem("Sword"), mace = makeItem("Mace");
    items->dropItem(sword, 3, 3, false);
    items->dropItem(mace, 3, 3, false);
    items->Update();
    // The first button has its corner at (576, 84); 20 px further in each direction falls inside
    // it.
    stage->touch(0, platform::TouchPhase::Began, 576 + 20, 84 + 20);
    stage->touch(0, platform::TouchPhase::Ended, 576 + 20, 84 + 20);
    EXPECT_EQ(Inventory::getInstance().LootList, (std::vector<ItemPtr>{sword}));
    EXPECT_EQ(items->ItemsList, (std::vector<ItemPtr>{mace}));
    // The buttons were rebuilt: the mace now heads the column.
    ASSERT_EQ(items->PreviewsList.size(), 1u);
    EXPECT_EQ(caption(*items->PreviewsList[0]), "MACE");
    EXPECT_DOUBLE_EQ(items->PreviewsList[0]->y, 84);
    // The inventory is shared between tests and outlives this local stage, so it is taken off
    // again.
    stage->removeChildren();
}

TEST_F(MapItems, AFullSackRefusesAllButGold) {
    auto& inventory = Inventory::getInstance();
    // Twelve items fill the sack.
    for (int n = 0; n < 12; ++n) inventory.LootList.push_back(makeItem("Sword"));
    auto mace = makeItem("Mace");
    auto gold = makeItem("Gold", ItemBase::type_gold, ItemBase::rare_common, 68);
    // Replaces the attack stat from makeItem with the one that carries the amount of gold.
    gold->STATS = {S(S::name_stat_unknow, 7)};
    items->dropItem(mace, 3, 3, false);
    items->dropItem(gold, 3, 3, false);
    items->Update();
    items->PreviewItemClick(0);
    EXPECT_EQ(items->ItemsList.size(), 2u);
    EXPECT_EQ(inventory.LootList.size(), 12u);
    EXPECT_EQ(lastLine().first, "SAC IS FULL");
    // The refused click left both items in place, so index 1 still means the gold. It goes to the
    // gold counter, and the sack stays at twelve.
    items->PreviewItemClick(1);
    EXPECT_EQ(items->ItemsList, (std::vector<ItemPtr>{mace}));
    EXPECT_EQ(inventory.gold, 22);
    EXPECT_EQ(inventory.LootList.size(), 12u);
}

}  // namespace
