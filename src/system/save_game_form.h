#pragma once
// The saved game's stored form, shared by its writer, its reader and the tools: the
// record from the running game, and the record checked and turned back into the game's
// own values before anything of the running game is touched.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "objects/TileGrid.h"
#include "objects/items/ItemBase.h"
#include "platform/record_fields.h"
#include "platform/record_value.h"
#include "system/level_maker.h"

class Player;

namespace save_game {

namespace key {
inline constexpr const char* passable = "_passable";
inline constexpr const char* sprite_frame = "_sprite_frame";
inline constexpr const char* openable = "_openable";
inline constexpr const char* visible = "_visible";
inline constexpr const char* can_see_thru = "_can_see_thru";
}  // namespace key

// Sizes of the grids: the village and every dungeon depth.
inline constexpr uint32_t town_size = 30;
inline constexpr uint32_t dungeon_size = 35;
inline constexpr int32_t deepest = 25;
// Carried entries: 12 by ordinary means and a few more when worn items are taken off into
// a full list; the inventory screen draws every one.
inline constexpr size_t loot_entries_max = 100;

// The stored fields of the hero (the record "player"), of a depth's stairs (an entry of
// "maps_start_end") and of a tile kind (a cell of a grid), each with its bounds and the
// reason for them. The bounds hold every game the program writes and keep every number
// that a rule later loops over or divides by within what those rules can take.
const platform::RecordTable<Player>& heroFields();
const platform::RecordTable<level_maker::StartEnd>& startEndFields();
const platform::RecordTable<Tile>& tileFields();

// The saved game's own numbers: depths, difficulty, gold and the version.
struct StoredGame;
const platform::RecordTable<StoredGame>& gameFields();
// The record "portal" but for its discovered grid "fovmap".
const platform::RecordTable<StoredGame>& portalFields();

// Every key of "morvath" from the running game.
platform::ValueRecord gameRecord(level_maker& level);

// The hero's stored record, checked against heroFields().
struct StoredHero {
    platform::ValueRecord fields;
    // A checked whole-number field (0 for a missing one).
    double number(const char* key) const { return platform::field(fields, key).asNumber(); }
};

// A saved game that passed every check, in the game's own values. Grids that were one
// value in the record are one grid here.
struct StoredGame {
    int32_t level = 0, level_max = 0;
    std::vector<TileGrid> maps;
    std::vector<level_maker::StartEnd> start_end;
    std::vector<ValueGrid> fovs;
    int32_t portal_lvl = 0;
    uint32_t portal_x = 0, portal_y = 0;
    ValueGrid portal_fovmap;
    uint32_t difficulty = 0;
    TileGrid map;
    StoredHero hero;
    std::vector<ItemPtr> loot;
    std::vector<ItemPtr> equip;  // three slots, nullptr for an empty one
    int32_t gold = 0;
    platform::Value skills;
};

// The record read back, or the reason it cannot be continued (a key missing or of the
// wrong type, a value out of range, grids of the wrong size).
struct ReadResult {
    std::optional<StoredGame> game;
    std::string problem;
};
ReadResult readGame(const platform::ValueRecord& record);

}  // namespace save_game
