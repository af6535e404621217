// The village: a fixed 30 x 30 map. Outside the block below every cell is grass that
// cannot be walked on; the walkable green is the rectangle x 9-22, y 9-20.

#include "system/world_generator.h"

namespace {

using W = world_generator;

constexpr uint32_t TOWN_SIZE = 30;
constexpr uint32_t BLOCK_LEFT = 8;  // first column of the block
constexpr uint32_t BLOCK_TOP = 6;   // first row of the block

// Columns x = 8 to 23, rows y = 6 to 22.
constexpr const char* TOWN_ROWS[] = {
    ".......(c)......",  // y = 6
    ".......cnc......",  // y = 7
    ".....z.nDn......",  // y = 8
    ".,,,,t,s=s,z,,,.",  // y = 9
    ".,,,,,,,=,^t,,,.",  // y = 10
    ".,,RTRRm=,v,,,,.",  // y = 11
    ".,broWg,=z,x,,,.",  // y = 12
    ".,yq=sG,=t,,,,,.",  // y = 13
    ".,t,=====bRTR,,.",  // y = 14
    ".,TRRz=O==gwW,,.",  // y = 15
    ".,agWu===Lsss,,.",  // y = 16
    "yk=Hsx=,y,x,,,,y",  // y = 17
    "t,=====,u,,,,,,t",  // y = 18
    ".,z,,,,,,,,,z,,.",  // y = 19
    ".,u,,,,,,,,,t,,.",  // y = 20
    "......y.........",  // y = 21
    "......t.........",  // y = 22
};

struct Legend {
    char symbol;
    const Tile* kind;
};

const Legend TOWN_LEGEND[] = {
    {'.', &W::town_tile_grass_no_walk},     {'m', &W::town_tile_wall_armor_sign},
    {',', &W::town_tile_grass},             {'k', &W::town_tile_wall_witch_boiler},
    {'s', &W::town_tile_grass_shadow},      {'v', &W::town_tile_grass_crack_down},
    {'=', &W::town_tile_road},              {'^', &W::town_tile_grass_crack_top},
    {'R', &W::town_tile_roof},              {'D', &W::town_tile_church_door},
    {'T', &W::town_tile_roof_tube},         {'c', &W::town_tile_church_wall},
    {'w', &W::town_tile_wall_wood},         {'n', &W::town_tile_church_wall_window},
    {'g', &W::town_tile_wall_wood_green},   {'(', &W::town_tile_church_roof_left},
    {'W', &W::town_tile_wall_wood_window},  {')', &W::town_tile_church_roof_right},
    {'b', &W::town_tile_barrel},            {'O', &W::town_tile_well},
    {'a', &W::town_tile_wall_adria_shop},   {'x', &W::town_tile_stone},
    {'o', &W::town_tile_wall_griswold_shop}, {'t', &W::town_tile_tree_down1},
    {'r', &W::town_tile_wall_rag_top},      {'u', &W::town_tile_tree_down2},
    {'q', &W::town_tile_wall_rag_down},     {'y', &W::town_tile_tree_up1},
    {'L', &W::town_tile_lucius},            {'z', &W::town_tile_tree_up2},
    {'H', &W::town_tile_helen},             {'G', &W::town_tile_gildrimm},
};

const Tile* kindOf(char symbol) {
    for (const Legend& entry : TOWN_LEGEND) {
        if (entry.symbol == symbol) return entry.kind;
    }
    return nullptr;
}

}  // namespace

void world_generator::make_town() {
    init(TOWN_SIZE, TOWN_SIZE, 0);
    rooms.clear();
    for (uint32_t x = 0; x < TOWN_SIZE; ++x) {
        for (uint32_t y = 0; y < TOWN_SIZE; ++y) {
            const bool green = x >= 9 && x <= 22 && y >= 9 && y <= 20;
            TileMap[x][y] = green ? town_tile_grass : town_tile_grass_no_walk;
        }
    }
    uint32_t y = BLOCK_TOP;
    for (const char* row : TOWN_ROWS) {
        for (uint32_t i = 0; row[i] != '\0'; ++i) {
            const Tile* kind = kindOf(row[i]);
            if (kind) TileMap[BLOCK_LEFT + i][y] = *kind;
        }
        ++y;
    }
    START_X = 14;
    START_Y = 15;
    END_X = 16;
    END_Y = 9;
}
