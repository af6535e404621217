// Saved games that cannot be used: each is refused with a diagnostic line, kept aside, and
// the game goes on from the saved game before it or, without one, as if nothing was saved.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/debug_log.h"
#include "platform/memory_store.h"
#include "system/level/level_fixture.h"
#include "system/save_game.h"
#include "ui/Inventory.h"
#include "ui/menu/game_assembly.h"

using platform::field;
using platform::MemoryRecordStore;
using platform::RecordPtr;
using platform::RecordStore;
using platform::Value;
using platform::ValueRecord;

namespace {

using testing_support::memoryStore;

// A change to a good saved game's record that makes it unusable.
struct Damage {
    // The label shown when a check fails. Several entries may share one, such as a key that is
    // tried both missing and with a wrong type.
    const char* what;
    // Edits the decoded record in place. It runs after the function that built the list has
    // returned, so it must not hold references to that function's locals.
    std::function<void(ValueRecord&)> change;
};

// This and the two helpers below return references into the record itself, so writing through them
// changes the game that is encoded afterwards.
ValueRecord& player(ValueRecord& g) { return *field(g, "player").asRecord(); }
ValueRecord& portal(ValueRecord& g) { return *field(g, "portal").asRecord(); }
platform::ValueList& mapColumns(ValueRecord& g) { return *field(g, "map").asList(); }

// Entries that are not records, such as an empty slot, are passed over.
ValueRecord& firstItem(ValueRecord& g, const char* list) {
    for (const Value& v : *field(g, list).asList())
        if (v.isRecord()) return *v.asRecord();
    // Throwing keeps a change from quietly doing nothing when the saved game holds no item.
    throw std::logic_error("no item");
}
// Needs an equipped item with at least one stat, since front() may not be called on an empty list.
// The weapon put on in SetUp provides it.
ValueRecord& firstStat(ValueRecord& g) {
    return *field(firstItem(g, "inv_equip"), "STATS").asList()->front().asRecord();
}

// Values that pass every type check but that no game writes and that the rules cannot take.
std::vector<Damage> outOfBounds() {
    // Many of these sit one step past a limit whose last good value ValuesAtTheirBoundsContinue
    // accepts: food 331 against 330, dodge_const 101 against 100, lvl 11 against 10. Moving a
    // limit means changing both lists.
    std::vector<Damage> list;
    struct HeroValue {
        const char* key;
        Value value;
    };
    const HeroValue hero[] = {
        {"strength", Value(4294967295.0)}, {"agility", Value(100001u)},  {"intelligence", Value(1e9)},
        {"health_max", Value(0u)},         {"health_max_clean", Value(0u)}, {"lvl", Value(11u)},
        {"lvl", Value(0u)},                {"dodge_const", Value(101u)}, {"food", Value(331u)},
        {"food", Value(-1)},               {"player_onfire", Value(-1e9 - 1)}, {"player_onpoisoned", Value(1e6 + 1)},
        {"exp_next_lvl", Value(0u)},       {"health", Value(1e6 + 1)},
    };
    // h is captured by value because the hero array is gone by the time the change runs.
    for (const HeroValue& h : hero) list.push_back({h.key, [h](ValueRecord& g) { player(g)[h.key] = h.value; }});
    // The two numbers can each be in range; it is their relation that is refused. The value is
    // worked out from the saved health_max so that it is one too high whatever the hero has.
    list.push_back({"health above health_max", [](ValueRecord& g) {
                        player(g)["health"] = field(player(g), "health_max").asNumber() + 1;
                    }});
    // With both ends equal, the distance from the last level's experience mark to the next one is
    // zero.
    list.push_back({"no experience span", [](ValueRecord& g) {
                        player(g)["exp_next_lvl_last"] = field(player(g), "exp_next_lvl");
                    }});
    // Looks through the grid column by column and puts the hero on the first tile that cannot be
    // walked on. The coordinates stay inside the map, so a plain range check would let them
    // through. The outer index is x, the inner one y.
    list.push_back({"hero on a wall", [](ValueRecord& g) {
                        const auto& columns = mapColumns(g);
                        for (size_t x = 0; x < columns.size(); ++x) {
                            const auto& column = *columns[x].asList();
                            for (size_t y = 0; y < column.size(); ++y) {
                                if (field(*column[y].asRecord(), "_passable").asBool()) continue;
                                player(g)["x"] = Value(uint32_t(x));
                                player(g)["y"] = Value(uint32_t(y));
                                return;
                            }
                        }
                    }});
    // The saved game is at depth 1 and has been through depth 0, so the grid of depth 0 has to be
    // there. An empty value takes its place while the list keeps its length.
    list.push_back({"a reached depth without a grid", [](ValueRecord& g) { (*field(g, "maps").asList())[0] = Value(); }});
    // Claims that depth 25 was reached although the saved game went no deeper than 1.
    list.push_back({"level_max 25 without maps", [](ValueRecord& g) { g["level_max"] = 25u; }});
    list.push_back({"village stairs off the village", [](ValueRecord& g) {
                        (*(*field(g, "maps_start_end").asList())[0].asRecord())["endx"] = 30u;
                    }});
    // lvl is set as well, so that x is measured against the map of depth 1 and not of whatever
    // depth the portal had.
    list.push_back({"a portal off its depth's map", [](ValueRecord& g) {
                        portal(g)["lvl"] = 1u;
                        portal(g)["x"] = 35u;
                    }});
    list.push_back({"gold over a billion", [](ValueRecord& g) { g["inv_gold"] = 1e9 + 1; }});
    // This is the largest 32-bit unsigned value, so it still fits the type and only a bound on the
    // count can refuse it.
    list.push_back({"4294967295 dice", [](ValueRecord& g) { firstStat(g)["stat_value"] = 4294967295.0; }});
    list.push_back({"sides past the bound", [](ValueRecord& g) { firstStat(g)["stat_value2"] = 100001u; }});
    list.push_back({"stat kind 13", [](ValueRecord& g) { firstStat(g)["stat_name"] = 13u; }});
    list.push_back({"item frame 80", [](ValueRecord& g) { firstItem(g, "inv_loot")["frame"] = 80u; }});
    list.push_back({"item kind 8", [](ValueRecord& g) { firstItem(g, "inv_equip")["type"] = 8u; }});
    list.push_back({"101 carried entries", [](ValueRecord& g) {
                        const auto loot = field(g, "inv_loot").asList();
                        // A copy is taken first because assign may not be given a reference to an
                        // element of the list it is replacing.
                        const Value one = loot->front();
                        loot->assign(101, one);
                    }});
    list.push_back({"no units", [](ValueRecord& g) { firstItem(g, "inv_loot")["amount"] = 0u; }});
    // Carries a name, so the level is what is wrong with it; the entry below has no keys at all.
    list.push_back({"skill level 4", [](ValueRecord& g) {
                        Value skill = Value::newRecord();
                        (*skill.asRecord())["NAME"] = "Bash";
                        (*skill.asRecord())["skill_lvl"] = 4u;
                        field(g, "skills").asList()->push_back(skill);
                    }});
    list.push_back({"skill without a name", [](ValueRecord& g) {
                        field(g, "skills").asList()->push_back(Value::newRecord());
                    }});
    // The record is encoded after the change, so a walk that followed children without a limit
    // would not come to an end on this value.
    list.push_back({"a list that holds itself", [](ValueRecord& g) {
                        const platform::ListPtr loop = std::make_shared<platform::ValueList>();
                        loop->push_back(Value(loop));
                        g["extra"] = Value(loop);
                    }});
    return list;
}

std::vector<Damage> damages() {
    // The list runs from coarse to fine: keys missing or of a wrong type, then single bad numbers
    // and misshapen grids, then the values from outOfBounds.
    std::vector<Damage> list;
    // Every key that must be present, missing; and every key of a wrong type.
    for (const char* key : {"level", "level_max", "portal", "difficulty", "map", "maps", "maps_start_end", "player",
                            "inv_loot", "inv_equip", "inv_gold", "skills"}) {
        // key points to a string literal, which outlives the loop and this function, so capturing
        // the pointer is enough.
        list.push_back({key, [key](ValueRecord& g) { g.erase(key); }});
        // The keys above hold numbers, lists or records, so a boolean is a wrong type for each of
        // them.
        list.push_back({key, [key](ValueRecord& g) { g[key] = Value(true); }});
    }
    // level_fovs is not among the keys that must be present, so its type is tried but not its
    // absence.
    list.push_back({"level_fovs as text", [](ValueRecord& g) { g["level_fovs"] = "seen"; }});
    for (const char* key : {"player_class", "x", "y", "health", "strength", "agility", "intelligence", "health_max",
                            "health_max_clean", "lvl", "exp", "exp_next_lvl", "exp_next_lvl_last", "dodge_const"}) {
        list.push_back({key, [key](ValueRecord& g) { player(g).erase(key); }});
        // Digits in a text are still a text: "12" must not be taken for the number 12.
        list.push_back({key, [key](ValueRecord& g) { player(g)[key] = "12"; }});
    }
    // As with level_fovs, these three are tried with a wrong type but not as missing.
    for (const char* key : {"food", "player_onfire", "player_onpoisoned"})
        list.push_back({key, [key](ValueRecord& g) { player(g)[key] = Value::newList(); }});
    for (const char* key : {"lvl", "x", "y", "fovmap"}) {
        list.push_back({key, [key](ValueRecord& g) { portal(g).erase(key); }});
        list.push_back({key, [key](ValueRecord& g) { portal(g)[key] = "here"; }});
    }
    // Values out of range and grids of the wrong shape.
    list.push_back({"level 26", [](ValueRecord& g) { g["level"] = 26u; g["level_max"] = 26u; }});
    list.push_back({"level -1", [](ValueRecord& g) { g["level"] = -1; }});
    // A number of the right size that is not whole must be refused too, not rounded to level 1.
    list.push_back({"level 1.5", [](ValueRecord& g) { g["level"] = 1.5; }});
    // The saved game is at level 1, so a level_max of 0 puts the hero deeper than the deepest
    // level reached.
    list.push_back({"level below level_max", [](ValueRecord& g) { g["level_max"] = 0u; }});
    list.push_back({"class 3", [](ValueRecord& g) { player(g)["player_class"] = 3u; }});
    list.push_back({"hero outside", [](ValueRecord& g) { player(g)["x"] = 35u; }});
    list.push_back({"difficulty 2", [](ValueRecord& g) { g["difficulty"] = 2u; }});
    list.push_back({"gold -1", [](ValueRecord& g) { g["inv_gold"] = -1; }});
    // Depth 9 is below the deepest level reached, which is 1 in the saved game.
    list.push_back({"portal deeper", [](ValueRecord& g) { portal(g)["lvl"] = 9u; }});
    // One cell is missing from a single column, so checking the number of columns, or the length
    // of the first one, would not notice.
    list.push_back({"short column", [](ValueRecord& g) { mapColumns(g)[3].asList()->pop_back(); }});
    list.push_back({"missing column", [](ValueRecord& g) { mapColumns(g).pop_back(); }});
    list.push_back({"cell not a tile", [](ValueRecord& g) { (*mapColumns(g)[0].asList())[0] = 5u; }});
    list.push_back({"tile without frame", [](ValueRecord& g) {
                        // The tile is copied before it is changed and then put back in one cell.
                        // Should other cells share the same record, they stay whole and the damage
                        // is limited to (0, 0).
                        auto tile = std::make_shared<ValueRecord>(*(*mapColumns(g)[0].asList())[0].asRecord());
                        tile->erase("_sprite_frame");
                        (*mapColumns(g)[0].asList())[0] = Value(tile);
                    }});
    // The flag must be a boolean; a number is refused even where 1 could be read as true.
    list.push_back({"tile flag as number", [](ValueRecord& g) {
                        auto tile = std::make_shared<ValueRecord>(*(*mapColumns(g)[0].asList())[0].asRecord());
                        (*tile)["_passable"] = 1u;
                        (*mapColumns(g)[0].asList())[0] = Value(tile);
                    }});
    // Each cell of this grid is a good tile, but it is the village's grid while level says 1, so
    // only a comparison with the depth can catch it.
    list.push_back({"village-sized dungeon", [](ValueRecord& g) {
                        g["map"] = (*field(g, "maps").asList())[0];
                    }});
    list.push_back({"maps too short", [](ValueRecord& g) { field(g, "maps").asList()->pop_back(); }});
    list.push_back({"start_end too short", [](ValueRecord& g) { field(g, "maps_start_end").asList()->pop_back(); }});
    list.push_back({"four slots", [](ValueRecord& g) {
                        // Resizing adds an empty value, which is fine as the content of a slot.
                        // The number of slots is what is wrong.
                        auto slots = field(g, "inv_equip").asList();
                        slots->resize(slots->size() + 1);
                    }});
    list.push_back({"loot entry a number", [](ValueRecord& g) {
                        auto loot = field(g, "inv_loot").asList();
                        loot->resize(loot->size() + 1);
                        // Replaces the new empty entry with something that is neither empty nor an
                        // item.
                        loot->back() = 3u;
                    }});
    list.push_back({"seen cell 2", [](ValueRecord& g) {
                        // Index 0 is the village's seen grid, which exists because SetUp goes back
                        // up once before saving.
                        auto fovs = field(g, "level_fovs").asList();
                        (*(*(*fovs)[0].asList())[0].asList())[0] = 2u;
                    }});
    for (const Damage& d : outOfBounds()) list.push_back(d);
    return list;
}

}  // namespace

// SetUp plays a short real game and keeps its saved text in good. The tests put that text, changed
// or not, into a fresh store, call continueGame and then tell by depth and position whether the
// saved game or a new one is running.
class SaveGameFaults : public LevelFixture {
protected:
    std::string good;  // a saved game at depth 1, where the hero stands on (hx, hy)
    uint32_t hx = 0, hy = 0;

    void SetUp() override {
        LevelFixture::SetUp();
        // The damage helpers rely on these two items: an equipped one with a stat for firstStat,
        // and a loot entry for the changes to inv_loot.
        auto weapon = std::make_shared<ItemBase>(3);
        weapon->type = ItemBase::type_weapon;
        weapon->makeWeapon();
        Inventory::getInstance().EquipedList[Inventory::slot_weapon] = weapon;
        auto food = std::make_shared<ItemBase>(3);
        food->type = ItemBase::type_food;
        food->makeFood();
        Inventory::getInstance().LootList.push_back(food);
        level->MakeLevel(true);
        // The position is noted on the first visit but the game is saved on the second, so coming
        // down again has to put the hero on the same tile.
        hx = hero().X;
        hy = hero().Y;
        level->MakeLevel(false);  // the village's discovered grid is remembered
        level->MakeLevel(true);
        level->SAVE();
        // The text is copied out of the store before the store is replaced on the next line of
        // code.
        good = *memoryStore().storedText("morvath");
        // The store now holds one saved game and no backup.
        platform::setRecordStore(std::make_unique<MemoryRecordStore>());
        memoryStore().setStoredText("morvath", good);
        // The permission to continue is a record of its own. Without it a test would see a refusal
        // that has nothing to do with the damage.
        memoryStore().setStoredText("morvath_save_2", "{\"canload\":true}");
    }
    void continueGame() {
        // The old run is taken down before the new level is made, so what is checked afterwards
        // comes from the store and not from the game SetUp played.
        game_assembly::tearDown();
        level = game_assembly::makeLevel(true, Player::class_cleric, 0);
    }
    bool continuedTheGoodOne() { return level->level_counter == 1 && hero().X == hx && hero().Y == hy; }
    // (14, 15) in the village is where a new game puts the hero. The good game is at depth 1, so
    // the two answers cannot both be true.
    bool startedAfresh() { return level->level_counter == 0 && hero().X == 14 && hero().Y == 15; }
};

// The control for the tests below: if the good text were refused by itself, each damaged one would
// be refused as well and prove nothing.
TEST_F(SaveGameFaults, TheUndamagedRecordContinues) {
    EXPECT_FALSE(save_game::whyNotContinue().has_value());
    continueGame();
    EXPECT_TRUE(continuedTheGoodOne());
}

TEST_F(SaveGameFaults, EveryDamagedRecordIsRefusedKeptAsideAndTheGameStartsAfresh) {
    for (const Damage& d : damages()) {
        // A new store each round leaves no backup to fall back on and starts the list of set aside
        // texts at zero.
        platform::setRecordStore(std::make_unique<MemoryRecordStore>());
        // Decoded again for each entry, so a record carries one damage and not those of earlier
        // rounds.
        RecordPtr game = RecordStore::decode(good);
        d.change(*game);
        const std::string bad = RecordStore::encode(*game);
        memoryStore().setStoredText("morvath", bad);
        memoryStore().setStoredText("morvath_save_2", "{\"canload\":true}");
        // The capture has to exist before whyNotContinue is called, because that call already
        // writes the diagnostic line.
        platform::DebugLogCapture log;
        EXPECT_TRUE(save_game::whyNotContinue().has_value()) << d.what;
        EXPECT_TRUE(log.contains("cannot be continued")) << d.what << ": " << log.text();
        continueGame();
        EXPECT_TRUE(startedAfresh()) << d.what;
        // The save is looked at twice, by whyNotContinue and by continueGame, yet it may be set
        // aside once only.
        ASSERT_EQ(memoryStore().setAsideTexts().size(), 1u) << d.what;
        // What is kept must equal the bad text to the byte, not a repaired or re-encoded form of
        // it.
        EXPECT_EQ(memoryStore().setAsideTexts()[0].second, bad) << d.what;
    }
}

// The bounds themselves are values a game may hold: each continues.
TEST_F(SaveGameFaults, ValuesAtTheirBoundsContinue) {
    // Uses Damage for its label and its change, although these changes leave the record usable.
    const std::vector<Damage> edges = {
        {"strength 100000", [](ValueRecord& g) { player(g)["strength"] = 100000u; }},
        {"intelligence 0", [](ValueRecord& g) { player(g)["intelligence"] = 0u; }},
        {"health_max 1000000", [](ValueRecord& g) {
             // health is raised along with health_max, which also shows that the two may be equal.
             player(g)["health_max"] = 1000000u;
             player(g)["health"] = 1000000u;
         }},
        {"health 0", [](ValueRecord& g) { player(g)["health"] = 0u; }},
        {"lvl 10", [](ValueRecord& g) { player(g)["lvl"] = 10u; }},
        {"dodge_const 100", [](ValueRecord& g) { player(g)["dodge_const"] = 100u; }},
        {"food 330", [](ValueRecord& g) { player(g)["food"] = 330u; }},
        {"food 0", [](ValueRecord& g) { player(g)["food"] = 0u; }},
        {"burning far below zero", [](ValueRecord& g) { player(g)["player_onfire"] = -1e9; }},
        {"gold a billion", [](ValueRecord& g) { g["inv_gold"] = 1e9; }},
        {"100000 dice", [](ValueRecord& g) { firstStat(g)["stat_value"] = 100000u; }},
        {"100 carried entries", [](ValueRecord& g) {
             // The same steps as for the 101 entries that are refused, one entry fewer.
             const auto loot = field(g, "inv_loot").asList();
             const Value one = loot->front();
             loot->assign(100, one);
         }},
    };
    for (const Damage& d : edges) {
        platform::setRecordStore(std::make_unique<MemoryRecordStore>());
        RecordPtr game = RecordStore::decode(good);
        d.change(*game);
        memoryStore().setStoredText("morvath", RecordStore::encode(*game));
        memoryStore().setStoredText("morvath_save_2", "{\"canload\":true}");
        // Comparing with an empty text, instead of asking for no value, prints the reason when a
        // record is refused.
        EXPECT_EQ(save_game::whyNotContinue().value_or(""), "") << d.what;
        continueGame();
        EXPECT_TRUE(continuedTheGoodOne()) << d.what;
    }
}

TEST_F(SaveGameFaults, UnreadableBytesStartAfresh) {
    // The fixed seed gives the same noise on each run, so a failure can be repeated.
    std::mt19937 rng(3);
    std::string noise(500, ' ');
    for (char& c : noise) c = static_cast<char>(rng());
    // These are stored as raw text because they cannot be made by changing a record. The cuts
    // leave JSON unfinished, by half or by just the closing character. The last text opens 50000
    // lists inside each other, which would exhaust the stack of a parser that recurses without a
    // limit.
    const std::string texts[] = {"", good.substr(0, good.size() / 2), good.substr(0, good.size() - 1), noise,
                                 "{\"level\":" + std::string(50000, '[')};
    for (const std::string& text : texts) {
        platform::setRecordStore(std::make_unique<MemoryRecordStore>());
        memoryStore().setStoredText("morvath", text);
        memoryStore().setStoredText("morvath_save_2", "{\"canload\":true}");
        platform::DebugLogCapture log;
        continueGame();
        // The size is printed to identify the text, as the text itself may be unprintable or very
        // long.
        EXPECT_TRUE(startedAfresh()) << text.size();
        EXPECT_TRUE(log.contains("morvath")) << log.text();
        EXPECT_FALSE(memoryStore().storedText("morvath")) << "the bad text is kept aside, not left in place";
    }
}

TEST_F(SaveGameFaults, ABrokenSaveFallsBackToTheOneBeforeIt) {
    // The good game is the backup once a newer save has been written over it.
    platform::setRecordStore(std::make_unique<MemoryRecordStore>());
    memoryStore().setStoredText("morvath", good);
    (*platform::recordStore().get("morvath"))["level"] = "damaged";
    // Writing the changed record makes it the current save and moves the good text to the backup.
    platform::recordStore().flush("morvath");
    // Drops the records held in memory, so that continuing has to read the stored texts.
    platform::recordStore().forgetAll();
    platform::DebugLogCapture log;
    continueGame();
    EXPECT_TRUE(continuedTheGoodOne());
    EXPECT_TRUE(log.contains("before the last one")) << log.text();
    // Both broken: as if nothing was saved.
    platform::setRecordStore(std::make_unique<MemoryRecordStore>());
    // This text decodes without trouble but lacks nearly all the required keys, so it is the
    // content that gets it refused, as save and as backup.
    memoryStore().setStoredText("morvath", "{\"level\":1}");
    platform::recordStore().flush("morvath");  // the backup is the broken one
    continueGame();
    EXPECT_TRUE(startedAfresh());
}

TEST_F(SaveGameFaults, ContinuingNeedsCanLoadAndASave) {
    // Shows that the saved game is good, so the refusal below can come from the flag alone. It
    // also reads the flag once, which is why the store must forget its records after the flag's
    // text is replaced.
    EXPECT_FALSE(save_game::whyNotContinue());
    memoryStore().setStoredText("morvath_save_2", "{\"canload\":false}");
    platform::recordStore().forgetAll();
    EXPECT_EQ(save_game::whyNotContinue().value_or(""), "the saved game may not be continued");
    platform::setRecordStore(std::make_unique<MemoryRecordStore>());
    memoryStore().setStoredText("morvath_save_2", "{\"canload\":true}");
    // With permission but no save there is a reason of its own, distinct from the one for a
    // forbidden save.
    EXPECT_EQ(save_game::whyNotContinue().value_or(""), "there is no saved game");
}
