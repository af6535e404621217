/*
 * Defines the shared tile kinds and manages the life of the single map object. Setting up a level
 * goes through init, which stores the size, has clear drop the old pictures and build grids full
 * of wall, and then adds a fresh light layer. Generation later copies kinds into TileMap, so code
 * working on the finished map tells them apart by sprite frame and flags rather than by address.
 * The lookups at the end serve the drawing code, which keys pictures and halos by cell.
 */
#include "system/world_generator.h"

#include <stdexcept>

#include "objects/TileSets.h"

// Tile kinds: (passable, frame, openable, see-through).
const Tile world_generator::tile_floor{true, "floor_", false};
const Tile world_generator::tile_floor_light{true, "floorlight_", false};
const Tile world_generator::tile_floor_alt{true, "flooralt1_", false};
const Tile world_generator::tile_floor_alt2{true, "flooralt2_", false};
const Tile world_generator::tile_floor_alt3{true, "flooralt3_", false};
// The hidden trap has the same flags as floor, so movement and sight treat it alike; only the
// frame differs.
const Tile world_generator::tile_floor_trap_notsee{true, "traphided_", false};
const Tile world_generator::tile_floor_trap{true, "trap_", false};
// The last false makes walls stop sight lines. Kinds that omit this argument take the default of
// Tile.
const Tile world_generator::tile_wall{false, "wall_", false, false};
const Tile world_generator::tile_wall_fire{false, "walllight_", false, false};
const Tile world_generator::tile_wall_alt2{false, "wallalt_", false, false};
const Tile world_generator::tile_wall_alt3{false, "wallalt2_", false, false};
const Tile world_generator::tile_wall_alt4{false, "wallalt3_", false, false};
// Stairs cannot be walked on, which is why START_X is set to the cell left of the up stairs and
// not to the stairs themselves.
const Tile world_generator::tile_up{false, "stairup_", true};
const Tile world_generator::tile_down{false, "stairdown_", true};
const Tile world_generator::tile_chest{false, "chest_", true};
const Tile world_generator::tile_chest_open{false, "chestopened_", false};
const Tile world_generator::tile_statue{false, "relict_", true};
const Tile world_generator::tile_statue_used{false, "relictused_", true};
// A closed door blocks both movement and sight; the opened kind is passable and leaves see-through
// at its default.
const Tile world_generator::tile_door{false, "door_", true, false};
const Tile world_generator::tile_door_opened{true, "dooropened_", false};
// Tall grass can be entered but not seen through. TrueSight relies on this pair of flags: a viewer
// on a cell that blocks sight gets radius 3, and from there only impassable cells stop the lines.
const Tile world_generator::tile_grass{true, "grass_", true, false};
const Tile world_generator::tile_grass_stepped{true, "grassstepped_", false};

const Tile world_generator::town_tile_grass{true, "1_", false};
// This shares frame "1_" with town_tile_grass, so the frame cannot tell the two apart; only the
// passable flag does.
const Tile world_generator::town_tile_grass_no_walk{false, "1_", false};
const Tile world_generator::town_tile_grass_shadow{true, "2_", false};
// Among the village kinds only the two roofs and town_tile_church_wall pass false for see-through,
// so the other walls do not get an explicit sight block.
const Tile world_generator::town_tile_roof{false, "3_", false, false};
const Tile world_generator::town_tile_roof_tube{false, "4_", false, false};
const Tile world_generator::town_tile_wall_wood{false, "5_", false};
const Tile world_generator::town_tile_wall_wood_green{false, "6_", false};
const Tile world_generator::town_tile_wall_wood_window{false, "7_", false};
const Tile world_generator::town_tile_road{true, "8_", false};
const Tile world_generator::town_tile_barrel{false, "9_", false};
const Tile world_generator::town_tile_wall_adria_shop{false, "10_", false};
const Tile world_generator::town_tile_wall_griswold_shop{false, "11_", false};
const Tile world_generator::town_tile_wall_rag_top{false, "12_", false};
const Tile world_generator::town_tile_wall_rag_down{false, "13_", false};
const Tile world_generator::town_tile_wall_armor_sign{false, "14_", false};
const Tile world_generator::town_tile_wall_witch_boiler{false, "15_", false};
const Tile world_generator::town_tile_grass_crack_down{true, "16_", true};
const Tile world_generator::town_tile_grass_crack_top{true, "17_", true};
const Tile world_generator::town_tile_church_door{false, "18_", true};
const Tile world_generator::town_tile_church_wall{false, "19_", false, false};
const Tile world_generator::town_tile_church_wall_window{false, "20_", false};
const Tile world_generator::town_tile_church_roof_left{false, "21_", false};
const Tile world_generator::town_tile_church_roof_right{false, "22_", false};
const Tile world_generator::town_tile_well{false, "23_", true};
const Tile world_generator::town_tile_stone{false, "24_", false};
const Tile world_generator::town_tile_tree_down1{false, "25_", false};
const Tile world_generator::town_tile_tree_down2{false, "26_", false};
const Tile world_generator::town_tile_tree_up1{false, "27_", false};
const Tile world_generator::town_tile_tree_up2{false, "28_", false};
const Tile world_generator::town_tile_lucius{false, "29_", true};
const Tile world_generator::town_tile_helen{false, "30_", true};
const Tile world_generator::town_tile_gildrimm{false, "31_", true};
const Tile world_generator::town_tile_portal{false, "32_", true};

namespace {
// Set by the first construction and not reset here, so even destroying that object would not
// permit another.
bool g_constructed = false;
}

world_generator& world_generator::getInstance() {
    // The object is made on the first call and lives until program exit. make_shared needs a
    // public constructor, hence the runtime guard there. An object constructed directly before the
    // first call would make this line throw.
    static std::shared_ptr<world_generator> instance = std::make_shared<world_generator>();
    return *instance;
}

world_generator::world_generator() {
    if (g_constructed) {
        throw std::logic_error(
            "Error: Use world_generator.getInstance() instead of the new keyword.");
    }
    g_constructed = true;
    name = "world_generator";
}

const std::vector<const Tile*>& world_generator::dungeonKinds() {
    // Holds addresses of static members, so nothing is owned and the pointers remain valid for the
    // whole run. They can be compared with the pointers in a generator grid, but not with the
    // addresses of cells in TileMap, which are copies.
    static const std::vector<const Tile*> kinds{
        &tile_floor,      &tile_floor_light, &tile_floor_alt,   &tile_floor_alt2,
        &tile_floor_alt3, &tile_floor_trap_notsee, &tile_floor_trap, &tile_wall,
        &tile_wall_fire,  &tile_wall_alt2,   &tile_wall_alt3,   &tile_wall_alt4,
        &tile_up,         &tile_down,        &tile_chest,       &tile_chest_open,
        &tile_statue,     &tile_statue_used, &tile_door,        &tile_door_opened,
        &tile_grass,      &tile_grass_stepped};
    return kinds;
}

const std::vector<const Tile*>& world_generator::townKinds() {
    static const std::vector<const Tile*> kinds{
        &town_tile_grass, &town_tile_grass_no_walk, &town_tile_grass_shadow, &town_tile_roof,
        &town_tile_roof_tube, &town_tile_wall_wood, &town_tile_wall_wood_green,
        &town_tile_wall_wood_window, &town_tile_road, &town_tile_barrel,
        &town_tile_wall_adria_shop, &town_tile_wall_griswold_shop, &town_tile_wall_rag_top,
        &town_tile_wall_rag_down, &town_tile_wall_armor_sign, &town_tile_wall_witch_boiler,
        &town_tile_grass_crack_down, &town_tile_grass_crack_top, &town_tile_church_door,
        &town_tile_church_wall, &town_tile_church_wall_window, &town_tile_church_roof_left,
        &town_tile_church_roof_right, &town_tile_well, &town_tile_stone, &town_tile_tree_down1,
        &town_tile_tree_down2, &town_tile_tree_up1, &town_tile_tree_up2, &town_tile_lucius,
        &town_tile_helen, &town_tile_gildrimm, &town_tile_portal};
    return kinds;
}

void world_generator::clear() {
    // Pictures are found through the index and by name, so that none is left behind
    // whatever size the previous level had.
    for (auto& sprite : sprites_) {
        // Each picture is destroyed and detached before its handle is dropped; resetting the
        // handle alone would leave it among the children, which hold it too.
        if (sprite) sprite->destroy();
        if (sprite) sprite->removeFromParent();
        sprite.reset();
    }
    // The loop walks a copy of the child list because removeFromParent changes the real one. It
    // catches tile pictures that the index no longer holds.
    for (const auto& child : std::vector<platform::DisplayObjectPtr>(children())) {
        if (auto tile = std::dynamic_pointer_cast<TileSprite>(child)) {
            tile->destroy();
            tile->removeFromParent();
        }
    }
    // The layer stays null until init makes a new one, so the drawing code checks for it before
    // use.
    if (lights_layer) {
        lights_layer->removeChildren();
        lights_layer->removeFromParent();
        lights_layer.reset();
    }
    // Blood and trap clouds still playing belong to the level being left. Off the stage
    // they would never finish, and they would float over the next level.
    removeChildren();
    // The sizes come from map_width and map_height, so these must be set beforehand. The rooms,
    // the entry and exit cells and FOV_last are not touched and keep the values of the previous
    // level.
    TileMap = TileGrid::make(map_width, map_height, tile_wall);
    FOVMap = ValueGrid::make(map_width, map_height, 0);
    MapDiscovered = ValueGrid::make(map_width, map_height, 0);
    sprites_ = Grid<std::shared_ptr<TileSprite>>::make(map_width, map_height, nullptr);
    // A default box has x1 = -1 below x0 = 0 and counts as empty. With no pictures left, the next
    // draw then needs to visit the new sight box only.
    sightBox_ = pictureBox_ = CellBox{};
}

void world_generator::init(uint32_t width, uint32_t height, int32_t tileset,
                           const std::string& lights) {
    // The frame is only stored here; addHalo reads it whenever a lit cell comes into sight.
    light_frame = lights;
    map_width = width;
    map_height = height;
    // This must follow the size assignments, which it reads, and precede the new light layer,
    // which it would otherwise remove. Sizes of 30 and 20 give 30 columns of 20 cells, all wall
    // until generate or make_town fills them.
    clear();
    lights_layer = std::make_shared<platform::Sprite>();
    lights_layer->name = "lights";
    lights_layer->touchable = false;
    // Tile pictures are added after the layer and would cover it, so draw brings it back to the
    // front each time it finishes.
    addChild(lights_layer);
    TileSets::SetAtlas(tileset);
    inited = true;
}

std::shared_ptr<TileSprite> world_generator::tileSpriteAt(uint32_t x, uint32_t y) const {
    // Cells outside the index have no picture. A sprite that was detached or moved to another
    // parent is also reported as none, even though the index still holds it.
    if (!sprites_.inside(x, y)) return nullptr;
    const auto& sprite = sprites_[x][y];
    return sprite && sprite->parent() == this ? sprite : nullptr;
}

std::string world_generator::cellName(uint32_t x, uint32_t y) {
    // The separator keeps names unique: cell (1,23) gives "1;23" and (12,3) gives "12;3". Tiles
    // and halos use the same name in different parents, which lets a halo be found from its cell
    // and not be added twice.
    return std::to_string(x) + ";" + std::to_string(y);
}

bool world_generator::hasHalo(const std::string& frame) {
    // Comparing frames works both for a map cell, which is a copy of its kind, and for a picture,
    // which knows only its current frame. A new kind with a halo must be added here, or drawCell
    // will not light it.
    return frame == tile_wall_fire._sprite_frame ||
           frame == town_tile_wall_wood_window._sprite_frame;
}
