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
constexpr unsigned kVillageTileKinds = 32;  // prefixes "1_" to "32_"

// Atlases whose frames are numbers: every number from `first` to `last`.
struct NumberedFrames {
    const char* atlas;
    unsigned first, last;
    const char* usedBy;
};
const NumberedFrames kNumbered[] = {
    {"lights", 1, 4, "light halo"},
    {"monsters", 1, 36, "monster picture"},
    {"monsters", 37, 40, "hero picture (Berserker, Huntress, Cleric, fallen hero)"},
    {"monsters", 41, 43, "dialog portrait (Lucius, Gildrim, Helen)"},
    {"items", 1, 79, "item picture"},
    {"missiles", 1, 5, "missile (arrow, energy, web, fireball, light)"},
    {"traps", 1, 4, "trap cloud (poison 1-2, fire 3-4)"},
    {"buffs", 1, 2, "pop-up icon"},
    {"buffs", 4, 11, "pop-up icon"},
    {"minimap", 1, 7, "minimap cell"},
    {"skills", 1, 14, "skill icon"},
    {"achives", 1, 14, "achievement picture"},
};

// Frames named one by one, and animations by prefix with the frames they need.
const FrameName kNamedFrames[] = {
    {"blood", "blue", 0, "blood drop"},
    {"blood", "green", 0, "blood drop"},
    {"blood", "pink", 0, "blood drop"},
    {"blood", "white", 0, "blood drop"},
    {"slash", "slash_", 7, "hit animation (stops at its seventh frame)"},
    {"buffs", "stun_", 1, "stun animation"},
    {"hero_icons", "berserker", 0, "hero creation"},
    {"hero_icons", "huntress", 0, "hero creation"},
    {"hero_icons", "cleric", 0, "hero creation"},
    {"hero_icons", "selection", 0, "hero creation"},
    {"hero_icons", "hardcore_on", 0, "hero creation"},
    {"hero_icons", "hardcore_off", 0, "hero creation"},
    {"item_buttons", "unindef", 0, "item button"},
    {"item_buttons", "notyour", 0, "item button"},
    {"item_buttons", "common", 0, "item button"},
    {"item_buttons", "armor", 0, "item button"},
    {"item_buttons", "weapon", 0, "item button"},
    {"item_buttons", "jewel", 0, "item button"},
    {"hp_bar", "hp_", 20, "health bar (frames 0 full to 19 empty)"},
    {"xp_bar", "xp_", 20, "experience bar (frames 0 full to 19 empty)"},
    {"food", "food_", 2, "hunger sign"},
};

std::vector<FrameName> build() {
    std::vector<FrameName> out;
    for (unsigned i = 1; i <= kVillageTileKinds; ++i) out.push_back({"lvl0", std::to_string(i) + "_", 1, "village tile"});
    for (const char* atlas : kDungeonTileAtlases)
        for (const char* p : kDungeonTilePrefixes) out.push_back({atlas, p, 1, "dungeon tile"});
    for (const NumberedFrames& n : kNumbered)
        for (unsigned i = n.first; i <= n.last; ++i) out.push_back({n.atlas, std::to_string(i), 0, n.usedBy});
    for (const FrameName& f : kNamedFrames) out.push_back(f);
    return out;
}

}  // namespace

const std::vector<FrameName>& frameTable() {
    static const std::vector<FrameName> table = build();
    return table;
}

}  // namespace asset_catalogue
