#pragma once
// The map of the current level: its tile grid, what the hero sees of it and what the
// hero has discovered, the dungeon generator and the fixed village, and the map's
// display (one TileSprite per cell in sight, plus the light layer of torch halos).
// A single instance: world_generator::getInstance(). It is a display object; the level
// controller stacks it inside the level display.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "objects/Room.h"
#include "objects/Tile.h"
#include "objects/TileGrid.h"
#include "objects/TileSprite.h"
#include "platform/display/DisplayObject.h"

class world_generator : public platform::Sprite {
public:
    static world_generator& getInstance();
    // A second construction throws std::logic_error; use getInstance().
    world_generator();

    static constexpr uint32_t TILE_SIZE = 48;

    // --- dungeon tile kinds ---
    static const Tile tile_floor, tile_floor_light, tile_floor_alt, tile_floor_alt2,
        tile_floor_alt3, tile_floor_trap_notsee, tile_floor_trap;
    static const Tile tile_wall, tile_wall_fire, tile_wall_alt2, tile_wall_alt3, tile_wall_alt4;
    static const Tile tile_up, tile_down, tile_chest, tile_chest_open, tile_statue,
        tile_statue_used, tile_door, tile_door_opened, tile_grass, tile_grass_stepped;

    // --- village tile kinds ---
    static const Tile town_tile_grass, town_tile_grass_no_walk, town_tile_grass_shadow,
        town_tile_roof, town_tile_roof_tube, town_tile_wall_wood, town_tile_wall_wood_green,
        town_tile_wall_wood_window, town_tile_road, town_tile_barrel, town_tile_wall_adria_shop,
        town_tile_wall_griswold_shop, town_tile_wall_rag_top, town_tile_wall_rag_down,
        town_tile_wall_armor_sign, town_tile_wall_witch_boiler, town_tile_grass_crack_down,
        town_tile_grass_crack_top, town_tile_church_door, town_tile_church_wall,
        town_tile_church_wall_window, town_tile_church_roof_left, town_tile_church_roof_right,
        town_tile_well, town_tile_stone, town_tile_tree_down1, town_tile_tree_down2,
        town_tile_tree_up1, town_tile_tree_up2, town_tile_lucius, town_tile_helen,
        town_tile_gildrimm, town_tile_portal;

    // Every dungeon kind and every village kind, in table order (tools and tests).
    static const std::vector<const Tile*>& dungeonKinds();
    static const std::vector<const Tile*>& townKinds();

    // --- the grids, indexed [x][y] ---
    TileGrid TileMap;        // what each cell is
    ValueGrid FOVMap;        // 0 out of sight, 1 edge of sight, 2 clear sight
    ValueGrid MapDiscovered; // 1 once the hero has seen the cell on this level

    uint32_t START_X = 0, START_Y = 0;  // entry cell from above (left of the up stairs)
    uint32_t END_X = 0, END_Y = 0;      // the down stairs
    uint32_t FOV_last = 0;              // radius of the last draw

    uint32_t map_width = 35, map_height = 35;
    std::string light_frame = "1";  // halo frame of the level's tier
    bool inited = false;
    std::shared_ptr<platform::Sprite> lights_layer;  // halos, above every tile picture

    // Rooms of the last generated level, first to last, and how many times that level
    // was made before it had three rooms (tools and tests).
    std::vector<Room> rooms;
    uint32_t generation_tries = 0;

    // Releases every tile picture and the light layer, then makes new grids at the
    // current size: every cell tile_wall, sight and discovery 0. New grids, so a grid
    // the level controller still holds is left as it was.
    void clear();
    void init(uint32_t width, uint32_t height, int32_t tileset, const std::string& lights = "1");

    // A dungeon level into the current grid; the last level has no down stairs.
    void generate(bool last_level);
    // The fixed village (30 x 30, tier 0).
    void make_town();

    // Field of view from the viewer's cell, then the map's pictures, halos and
    // discovery brought up to date.
    void draw(uint32_t viewer_x, uint32_t viewer_y, uint32_t viewer_radius);
    // Field of view only: fills FOVMap.
    void TrueSight(uint32_t viewer_x, uint32_t viewer_y, uint32_t radius);

    // The picture of a cell, or nullptr when the cell has none.
    std::shared_ptr<TileSprite> tileSpriteAt(uint32_t x, uint32_t y) const;
    // "x;y", the name of a cell's display objects.
    static std::string cellName(uint32_t x, uint32_t y);
    // Whether a frame prefix belongs to a tile that shows a halo (torch wall, lit window).
    static bool hasHalo(const std::string& frame);

private:
    Grid<std::shared_ptr<TileSprite>> sprites_;  // index of the cells' pictures
    // Cells, both ends included (empty when x1 < x0): the last sight box, and a box
    // holding every cell that has a picture. A draw needs to visit only the two.
    struct CellBox {
        int32_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    };
    CellBox sightBox_, pictureBox_;

    void drawCell(uint32_t x, uint32_t y);
    void matchGridSizes();
    void removeCellPicture(uint32_t x, uint32_t y);
    void addHalo(uint32_t x, uint32_t y);
    bool makeRooms(Grid<const Tile*>& cells, bool last_level);
    void placeStairs(Grid<const Tile*>& cells, bool last_level);
};
