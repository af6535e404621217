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
#include "platform/record_value.h"
#include "system/level_maker.h"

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

// Every key of "morvath" from the running game.
platform::ValueRecord gameRecord(level_maker& level);

// The hero's stored values, in the order the loader sets them.
struct StoredHero {
    uint32_t player_class = 0;
    uint32_t x = 0, y = 0;
    uint32_t strength = 0, agility = 0, intelligence = 0;
    int32_t food = 100;
    int32_t onfire = 0, onpoisened = 0;
    uint32_t health_max = 0, exp_next_lvl_last = 0, health_max_clean = 0, lvl = 0, exp = 0,
             exp_next_lvl = 0, health = 0, dodge_const = 0;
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
