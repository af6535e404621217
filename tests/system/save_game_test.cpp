// The saved game: what SAVE writes, what LOAD makes of it, and what it does with a saved
// game it cannot use.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "lang.h"
#include "objects/items/ItemRecord.h"
#include "objects/items/item_test_helpers.h"
#include "platform/debug_log.h"
#include "platform/file_record_store.h"
#include "platform/memory_store.h"
#include "platform/test_folder.h"
#include "system/saved_game_fixture.h"
#include "system/save_game.h"
#include "ui/Inventory.h"
#include "session/game_session.h"
#include "ui/menu/game_assembly.h"

using platform::field;
using platform::MemoryRecordStore;
using platform::RecordPtr;
using platform::RecordStore;
using platform::Value;
using platform::ValueRecord;

namespace {

using testing_support::memoryStore;

// Name and description come from the language set at the time of the call, so an item made before
// SetLang carries the old language's texts into the saved game. Its one stat is a placeholder of
// value 0.
ItemPtr namedItem(uint32_t n, uint32_t type, uint32_t amount = 1) {
    auto item = item_test::makeItem(lang::item(n)[0], type, {ItemStat(ItemStat::name_stat_unknow, 0)});
    item->discription = lang::item(n)[1];
    item->amount = amount;
    return item;
}

}  // namespace

// The helpers look at the stored records, not at the live level, so a test sees what a new start
// would find.
class SaveGame : public SavedGameFixture {
protected:
    // Decodes the stored text anew at each call: changing the result does not touch the store.
    // There must already be a stored "morvath", since the text is dereferenced unchecked.
    RecordPtr saved() { return RecordStore::decode(*memoryStore().storedText("morvath")); }
    // Replaces the stored saved game with a changed copy of it.
    void storeChanged(const std::function<void(ValueRecord&)>& change) {
        // The change is made to a decoded copy, which counts only once it is encoded and put back
        // as text.
        RecordPtr game = saved();
        change(*game);
        memoryStore().setStoredText("morvath", RecordStore::encode(*game));
        // The store may still hold the record as it was before the change; forgetting it makes the
        // next get read the new text.
        platform::recordStore().forgetAll();
    }
    // A record without the flag reads as false, the same as a game that may not be continued.
    bool canload() { return field(*platform::recordStore().get("morvath_save_2"), "canload").asBool(false); }
};

TEST_F(SaveGame, AGameComesBackAsSaved) {
    inv().addItem(namedItem(45, ItemBase::type_potion), false);
    inv().addItem(namedItem(43, ItemBase::type_food, 3), false);
    auto ring = namedItem(90, ItemBase::type_jewel);
    inv().EquipedList[Inventory::slot_jewel] = ring;
    inv().gold = 321;
    level->MakeLevel(true);
    level->MakeLevel(true);
    // The hero's numbers are set after both level changes, directly before SAVE, so nothing in
    // between can alter them.
    hero().strength = 17;
    hero().food = 250;
    hero().onfire = 3;
    hero().exp = 40;
    // 20 is above the limit of 15 under which a load on normal difficulty heals, so the number
    // must come back as it is.
    hero().health = 20;
    level->SAVE();
    EXPECT_TRUE(canload());
    const int32_t depth = level->level_counter;
    const uint32_t hx = hero().X, hy = hero().Y;
    // Copying the list does not copy the cells, as a TileGrid can share them with another. The
    // clones below hold the cells as they were at the save, whatever happens to the level
    // afterwards.
    const auto maps = level->saved_levels;
    std::vector<TileGrid> copies;
    for (const auto& g : maps) copies.push_back(g.clone());
    const auto start_end = level->saved_start_end;

    continueGame();
    EXPECT_EQ(level->level_counter, depth);
    EXPECT_EQ(level->level_counter_max, 2);
    EXPECT_EQ(GameSession::current().hero_class, Player::class_cleric) << "the stored class, not the one the controller was made with";
    EXPECT_EQ(hero().X, hx);
    EXPECT_EQ(hero().Y, hy);
    EXPECT_DOUBLE_EQ(hero().x, hx * 48.0);
    EXPECT_EQ(hero().strength, 17u);
    EXPECT_EQ(hero().food, 250);
    EXPECT_EQ(hero().onfire, 3);
    EXPECT_EQ(hero().exp, 40u);
    EXPECT_EQ(hero().health, 20u);
    ASSERT_EQ(level->saved_levels.size(), copies.size());
    for (size_t d = 0; d < copies.size(); ++d) EXPECT_TRUE(level->saved_levels[d] == copies[d]) << d;
    // The list is indexed by depth with the village at 0, so entry 2 is the level the hero stands
    // on. Equal cells would not be enough here: a later change to the map has to reach the
    // remembered level too.
    EXPECT_TRUE(map().TileMap.sameGridAs(level->saved_levels[2])) << "\"map\" and its entry of \"maps\" are one grid";
    ASSERT_EQ(level->saved_start_end.size(), start_end.size());
    for (size_t d = 0; d < start_end.size(); ++d) {
        EXPECT_EQ(level->saved_start_end[d].startx, start_end[d].startx);
        EXPECT_EQ(level->saved_start_end[d].endy, start_end[d].endy);
    }
    // The order of the bag is kept as well: item 45 was added first and item 43, a stack of three,
    // second.
    ASSERT_EQ(inv().LootList.size(), 2u);
    EXPECT_EQ(inv().LootList[0]->item_name, "Town Portal Scroll");
    EXPECT_EQ(inv().LootList[1]->amount, 3u);
    ASSERT_TRUE(inv().EquipedList[Inventory::slot_jewel]);
    EXPECT_EQ(inv().EquipedList[Inventory::slot_jewel]->item_name, ring->item_name);
    // A slot with nothing in it comes back as null, and the ring stays in its own slot instead of
    // moving up.
    EXPECT_FALSE(inv().EquipedList[Inventory::slot_armor]);
    EXPECT_EQ(inv().gold, 321);
    EXPECT_TRUE(level->items->ItemsList.empty());
    EXPECT_FALSE(level->monsters->MonsterList.empty()) << "a fresh population";
}

// Pins the form of the record, key by key. Renaming a key or changing its type here means that
// games already saved no longer read the same way.
TEST_F(SaveGame, TheRecordHoldsEveryKeyWithItsType) {
    level->MakeLevel(true);
    level->SAVE();
    const RecordPtr game = saved();
    for (const char* key : {"level", "level_max", "difficulty", "inv_gold"}) EXPECT_TRUE(field(*game, key).isNumber()) << key;
    for (const char* key : {"level_fovs", "map", "maps", "maps_start_end", "inv_loot", "inv_equip", "skills"})
        EXPECT_TRUE(field(*game, key).isList()) << key;
    EXPECT_EQ(field(*game, "version").asText(), "0.9");
    EXPECT_EQ(field(*game, "inv_equip").asList()->size(), 3u);
    const RecordPtr portal = field(*game, "portal").asRecord();
    ASSERT_TRUE(portal);
    for (const char* key : {"lvl", "x", "y"}) EXPECT_TRUE(field(*portal, key).isNumber()) << key;
    EXPECT_TRUE(field(*portal, "fovmap").isList());
    const RecordPtr player = field(*game, "player").asRecord();
    ASSERT_TRUE(player);
    for (const char* key : {"player_class", "player_onfire", "player_onpoisoned", "x", "y", "health", "strength",
                            "agility", "intelligence", "health_max", "health_max_clean", "lvl", "exp", "exp_next_lvl",
                            "exp_next_lvl_last", "dodge_const", "food"})
        EXPECT_TRUE(field(*player, key).isNumber()) << key;
    // The loop above names 17 keys, so this size shows that the hero's record has no others. A
    // field added to the hero's table has to be added to both. The cell below is checked likewise:
    // four flags and a sprite frame make 5.
    EXPECT_EQ(player->size(), 17u);
    const auto cell = (*(*field(*game, "map").asList())[0].asList())[0].asRecord();
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->size(), 5u);
    for (const char* key : {"_passable", "_openable", "_visible", "_can_see_thru"}) EXPECT_TRUE(field(*cell, key).isBool()) << key;
    EXPECT_TRUE(field(*cell, "_sprite_frame").isText());
    // This compares the two list pointers, not their contents: after decoding, "map" and the entry
    // for depth 1 are still one list, so the sharing survives the stored text.
    EXPECT_EQ(field(*game, "map").asList(), (*field(*game, "maps").asList())[1].asList());
}

// Guards the shared grid from the player's side. If the load made "map" a separate copy, the door
// would be opened in that copy only, and coming back to depth 1 would bring the closed one from
// the remembered levels.
TEST_F(SaveGame, ADoorOpenedAfterALoadStaysOpenAfterLeavingAndComingBack) {
    level->MakeLevel(true);
    level->MakeLevel(true);
    level->MakeLevel(false);  // depth 1 again, seen before
    level->SAVE();
    continueGame();
    ASSERT_EQ(level->level_counter, 1);
    const uint32_t x = hero().X, y = hero().Y - 1;
    put(x, y, world_generator::tile_door_opened);
    level->MakeLevel(true);
    level->MakeLevel(false);
    EXPECT_EQ(frame(x, y), "dooropened_");
}

TEST_F(SaveGame, AbsentKeysWithDefaults) {
    level->MakeLevel(true);
    // None of 4, 5 and 7 is the value expected after the load, so a number carried over from this
    // hero would show.
    hero().onfire = 4;
    hero().onpoisened = 5;
    hero().food = 7;
    level->SAVE();
    storeChanged([](ValueRecord& g) {
        auto& p = *field(g, "player").asRecord();
        p.erase("food");
        p.erase("player_onfire");
        p.erase("player_onpoisoned");
        g.erase("level_fovs");
        g.erase("version");
    });
    continueGame();
    EXPECT_EQ(level->level_counter, 1);
    // The absent keys follow two rules: food has a fallback of 100 in the table, while fire and
    // poison keep what the newly made hero has, which is 0.
    EXPECT_EQ(hero().food, 100);
    EXPECT_EQ(hero().onfire, 0);
    EXPECT_EQ(hero().onpoisened, 0);
    // Without "level_fovs" the game is still accepted and only the remembered mini maps are lost.
    EXPECT_TRUE(level->saved_mini_map.empty());
}

TEST_F(SaveGame, NormalDifficultyHealsAHeroBelowFifteen) {
    struct Case {
        uint32_t difficulty, health, expected;
    };
    // The rows are difficulty, health saved, health expected. At difficulty 0, 14 is healed to the
    // full 60 but 15 stays, so the limit itself is not healed; at difficulty 1 even 14 stays.
    // Health 0 is accepted by the reader and healed like any value below 15.
    for (const Case c : {Case{0, 14, 60}, Case{1, 14, 14}, Case{0, 15, 15}, Case{0, 0, 60}}) {
        GameSession::current().difficulty = c.difficulty;
        hero().health = c.health;
        // Both maxima are the same, so the expected 60 holds whichever of them the heal goes by.
        hero().health_max = hero().health_max_clean = 60;
        // Each round goes one level deeper than the last, because the game continued below becomes
        // the one the next round plays on.
        level->MakeLevel(true);
        level->SAVE();
        continueGame();
        EXPECT_EQ(hero().health, c.expected) << c.difficulty << " " << c.health;
        EXPECT_EQ(GameSession::current().difficulty, c.difficulty);
    }
}

TEST_F(SaveGame, AGameSavedByTheScrollComesBackWithItsPortal) {
    level->MakeLevel(true);
    level->monsters->MonsterList.clear();
    // The flag is a field of its own, so emptying the list does not reset it; both are cleared
    // before the scroll is used.
    level->monsters->is_any_monster_visible = false;
    const uint32_t x = hero().X, y = hero().Y;
    // No SAVE is called in this test. That the game continues at depth 0 with the portal standing
    // shows that the scroll stored it after the hero's arrival in the village.
    ASSERT_TRUE(level->usePortalScroll());
    continueGame();
    EXPECT_EQ(level->level_counter, 0);
    EXPECT_EQ(frame(15, 19), world_generator::town_tile_portal._sprite_frame);
    EXPECT_EQ(level->level_counter_portal, 1);
    EXPECT_EQ(level->saved_posx, x);
    EXPECT_EQ(level->saved_posy, y);
    EXPECT_EQ(level->saved_FOVMAP.width(), 35u);
    // Going back uses only what was loaded: the portal's depth and the position the hero left
    // from.
    level->portalBack();
    EXPECT_EQ(level->level_counter, 1);
    EXPECT_EQ(hero().X, x);
    EXPECT_EQ(hero().Y, y);
}

TEST_F(SaveGame, ItemsAndSkillsSavedInOneLanguageAreKeptInTheOther) {
    // The skills are given as a saved list with English names, the form LoadSkills takes; the
    // levels 2 and 3 differ so that a swap would show.
    platform::Value learned = Value::newList();
    for (const auto& [name, lvl] : {std::pair{lang::english().vit_skill[0], 2u}, std::pair{lang::english().heal_skill[0], 3u}}) {
        Value skill = Value::newRecord();
        (*skill.asRecord())["NAME"] = name;
        (*skill.asRecord())["skill_lvl"] = lvl;
        learned.asList()->push_back(skill);
    }
    skillholder::getInstance().LoadSkills(learned);
    ASSERT_EQ(skillholder::getInstance().SaveSkills().asList()->size(), 2u);
    inv().addItem(namedItem(45, ItemBase::type_potion), false);
    inv().addItem(namedItem(74, ItemBase::type_potion, 2), false);
    auto odd = namedItem(45, ItemBase::type_potion);
    // No language table has this name, so there is nothing to translate it to and it must stay as
    // written, although the description is that of item 45.
    odd->item_name = "Hand-written name";
    inv().addItem(odd, true);
    level->MakeLevel(true);
    level->SAVE();
    lang::SetLang(lang::_LANG_RUSSIAN);
    continueGame();
    ASSERT_EQ(inv().LootList.size(), 3u);
    EXPECT_EQ(inv().LootList[0]->item_name, lang::russian().items[45][0]);
    EXPECT_EQ(inv().LootList[0]->discription, lang::russian().items[45][1]);
    EXPECT_EQ(inv().LootList[1]->item_name, lang::russian().items[74][0]);
    EXPECT_EQ(inv().LootList[1]->amount, 2u);
    EXPECT_EQ(inv().LootList[2]->item_name, "Hand-written name");
    const platform::ListPtr skills = skillholder::getInstance().SaveSkills().asList();
    ASSERT_EQ(skills->size(), 2u);
    EXPECT_TRUE(lang::matches(field(*(*skills)[0].asRecord(), "NAME").asText(), &LangTables::vit_skill, 0));
    EXPECT_EQ(field(*(*skills)[0].asRecord(), "skill_lvl").asUnsigned(), 2u);
    EXPECT_EQ(field(*(*skills)[1].asRecord(), "skill_lvl").asUnsigned(), 3u);
}

TEST_F(SaveGame, AZoomStoredByAPinchIsUsedByTheNextGame) {
    testing_support::TempFolder dir;
    // A store on real files, so that the zoom has to pass through the disk and not just through
    // memory.
    platform::setRecordStore(std::make_unique<platform::FileRecordStore>(dir.str()));
    auto finger = [](int id, platform::TouchPhase phase, double x, double px) {
        platform::Touch t;
        t.id = id;
        t.phase = phase;
        t.globalX = x;
        t.previousGlobalX = px;
        t.globalY = t.previousGlobalY = 200;
        return t;
    };
    using platform::TouchPhase;
    level->zoom({finger(0, TouchPhase::Stationary, 100, 100), finger(1, TouchPhase::Moved, 200, 190)});
    // The fingers go from 100 apart to 2 apart, a fiftieth of the distance, yet the scale ends at
    // exactly 0.4: it stops at a lower limit.
    level->zoom({finger(0, TouchPhase::Stationary, 100, 100), finger(1, TouchPhase::Moved, 102, 200)});
    level->zoom({finger(0, TouchPhase::Ended, 100, 100), finger(1, TouchPhase::Ended, 102, 102)});
    ASSERT_DOUBLE_EQ(level->scale, 0.4);
    // The second store object starts with nothing read, so the 0.4 found below can only come from
    // the files in the folder.
    platform::setRecordStore(std::make_unique<platform::FileRecordStore>(dir.str()));  // a new start
    game_assembly::tearDown();
    level = game_assembly::makeLevel(false, Player::class_cleric, 0);
    EXPECT_DOUBLE_EQ(level->scale, 0.4);
    EXPECT_DOUBLE_EQ(level->scaleX, 0.4);
}

TEST_F(SaveGame, CanLoadIsTrueOnlyForAGameWithASaveOfItsOwn) {
    level->MakeLevel(true);
    level->SAVE();
    EXPECT_TRUE(canload());
    // A new game: Play writes false, and leaving it before its first save keeps it false.
    game_assembly::tearDown();
    // The first game's record is still stored at this point. The refusal below therefore goes by
    // whether the running game has saved, not by whether some saved game exists.
    level = game_assembly::makeLevel(false, Player::class_cleric, 1);
    save_game::setCanLoad(false);
    // The capture has to be in place before the refused call, which is the one that writes the
    // message.
    platform::DebugLogCapture log;
    save_game::setCanLoad(true);
    EXPECT_FALSE(canload());
    EXPECT_TRUE(log.contains("not been saved"));
    level->MakeLevel(true);
    level->SAVE();
    save_game::setCanLoad(true);
    EXPECT_TRUE(canload());
    // A continued game has its save: leaving it keeps it continuable.
    continueGame();
    save_game::setCanLoad(true);
    EXPECT_TRUE(canload());
}

// Played on from the same random state, a continued game and the game that never stopped
// save the very same record, over new and remembered depths alike.
TEST_F(SaveGame, AContinuedGamePlaysOnExactlyAsTheOneThatNeverStopped) {
    Inventory::getInstance().addItem(namedItem(45, ItemBase::type_potion), false);
    for (bool down : {true, true, true, false}) level->MakeLevel(down);  // at depth 2 of 3
    level->SAVE();
    // Kept as text because playOn ends with a SAVE of its own, which replaces the stored game.
    const std::string stop = *memoryStore().storedText("morvath");
    auto playOn = [this] {
        // Seeded inside the lambda, so both runs draw the same numbers from here on, also for
        // depth 4, which each of them makes anew.
        MathExtra::seed(77);
        hero().food -= 3;
        for (bool down : {true, true, false, false, false}) level->MakeLevel(down);  // a new depth 4, back to 1
        // Changes a cell of depth 1 and then leaves it, so the change reaches the record only
        // through the remembered levels.
        put(hero().X, hero().Y, world_generator::tile_grass_stepped);
        level->MakeLevel(true);
        level->SAVE();
        return RecordStore::decode(*memoryStore().storedText("morvath"));
    };
    const RecordPtr through = playOn();
    // The first run has saved over the stopping point; it is put back, and the held record
    // dropped, so that the second run starts from depth 2 again.
    memoryStore().setStoredText("morvath", stop);
    platform::recordStore().forgetAll();
    continueGame();
    ASSERT_EQ(level->level_counter, 2);
    const RecordPtr continued = playOn();
    ASSERT_TRUE(through && continued);
    EXPECT_EQ(field(*continued, "level_max").asUnsigned(), 4u);
    for (const auto& [key, value] : *through) EXPECT_TRUE(field(*continued, key) == value) << key;
    // The loop looks only at the keys of the uninterrupted game; equal sizes rule out an extra key
    // in the continued one.
    EXPECT_EQ(through->size(), continued->size());
}
