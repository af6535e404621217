// The frames the game asks its atlases for, by the code that shows them.
#include "asset_catalogue_frames.h"

namespace asset_catalogue {
namespace {

// Tile pictures are asked for by prefix ("wall_" → every frame of the wall's animation),
// in each of the five dungeon tile atlases, and by village prefix in lvl0.
const char* const kDungeonTilePrefixes[] = {
    "floor_", "floorlight_", "flooralt1_", "flooralt2_", "flooralt3_", "traphided_", "trap_", "wall_",
    "walllight_", "wallalt_", "wallalt2_", "wallalt3_", "stairup_", "stairdown_", "chest_", "chestopened_",
    "relict_", "relictused_", "door_", "dooropened_", "grass_", "grassstepped_",
};
const char* const kDungeonTileAtlases[] = {"lvl1", "lvl2", "lvl3", "lvl4", "lvl5"};
const char* const kVillageTilePrefixes[] = {
    "1_",  "2_",  "3_",  "4_",  "5_",  "6_",  "7_",  "8_",  "9_",  "10_", "11_", "12_", "13_", "14_", "15_", "16_",
    "17_", "18_", "19_", "20_", "21_", "22_", "23_", "24_", "25_", "26_", "27_", "28_", "29_", "30_", "31_", "32_",
};

// Frames named one by one.
const FrameName kNamedFrames[] = {
    {"lights", "1", false, "light halo"},
    {"lights", "2", false, "light halo"},
    {"lights", "3", false, "light halo"},
    {"lights", "4", false, "light halo"},
    {"monsters", "37", false, "Berserker"},
    {"monsters", "38", false, "Huntress"},
    {"monsters", "39", false, "Cleric"},
    {"monsters", "40", false, "dead hero"},
    {"monsters", "41", false, "dialog portrait of Lucius"},
    {"monsters", "42", false, "dialog portrait of Gildrim"},
    {"monsters", "43", false, "dialog portrait of Helen"},
    {"traps", "1", false, "poison cloud"},
    {"traps", "2", false, "poison cloud"},
    {"traps", "3", false, "fire cloud"},
    {"traps", "4", false, "fire cloud"},
    {"blood", "blue", false, "blood drop"},
    {"blood", "green", false, "blood drop"},
    {"blood", "pink", false, "blood drop"},
    {"blood", "white", false, "blood drop"},
    {"slash", "slash_", true, "hit animation"},
    {"buffs", "stun_", true, "stun animation"},
    {"hero_icons", "berserker", false, "hero creation"},
    {"hero_icons", "huntress", false, "hero creation"},
    {"hero_icons", "cleric", false, "hero creation"},
    {"hero_icons", "selection", false, "hero creation"},
    {"hero_icons", "hardcore_on", false, "hero creation"},
    {"hero_icons", "hardcore_off", false, "hero creation"},
    {"item_buttons", "unindef", false, "item button"},
    {"item_buttons", "notyour", false, "item button"},
    {"item_buttons", "common", false, "item button"},
    {"item_buttons", "armor", false, "item button"},
    {"item_buttons", "weapon", false, "item button"},
    {"item_buttons", "jewel", false, "item button"},
    {"hp_bar", "hp_", true, "health bar"},
    {"xp_bar", "xp_", true, "experience bar"},
    {"food", "food_", true, "food bar"},
};

std::vector<FrameName> build() {
    std::vector<FrameName> out;
    for (const char* p : kVillageTilePrefixes) out.push_back({"lvl0", p, true, "village tile"});
    for (const char* atlas : kDungeonTileAtlases)
        for (const char* p : kDungeonTilePrefixes) out.push_back({atlas, p, true, "dungeon tile"});
    for (const FrameName& f : kNamedFrames) out.push_back(f);
    return out;
}

}  // namespace

const std::vector<FrameName>& frameTable() {
    static const std::vector<FrameName> table = build();
    return table;
}

}  // namespace asset_catalogue
