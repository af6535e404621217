#pragma once
// The minimap layer: the level's name in the top left corner, a map icon in the bottom
// left corner and, on a tap on the icon, an overview of the explored part of the level,
// drawn from small coloured squares with the hero's place marked. A tap anywhere on the
// overview closes it. The overview is a snapshot of the tile and discovery grids taken
// when it opens; no turn can pass while its background covers the stage.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "objects/TileGrid.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"
#include "ui/ScreenStack.h"

class world_generator;

class Minimap : public platform::Sprite {
public:
    // The single layer, created bare at the first call; init() fills it.
    static Minimap& getInstance();

    // Frames of the "minimap" atlas.
    static constexpr uint32_t frame_none = 0;  // not drawn
    static constexpr uint32_t frame_walkable = 1, frame_hero = 2, frame_up = 3, frame_down = 4,
                              frame_door = 5, frame_wall = 6, frame_chest = 7;
    static constexpr double square_scale = 6;  // each 1-pixel frame drawn six times its size
    static constexpr double raise = 20;        // the overview sits this much above the centre

    // Places the map icon with its touch handler and writes the level caption.
    void init();
    void reInit() { init(); }
    // "Village" on level 0, else "Level " and the level number.
    void DrawLVLLabel();
    // Opens the overview if it is closed, closes it if it is open.
    void DrawMap();
    // What a tap on the icon (or on the open overview's background) does: the click, the
    // overview opened or closed, and the layer brought in front of the others.
    void iconTapped();
    // Called after each step and level change; does nothing.
    void Update() {}
    // Closes the overview and removes the icon with its handler (when the game is left).
    void clear();

    // The frame tile (x, y) is drawn with, or frame_none; level 0 is the village.
    static uint32_t cellFrame(const TileGrid& map, const ValueGrid& discovered, uint32_t x, uint32_t y,
                              int32_t level);

    struct Cell {
        uint32_t x, y, frame;
    };
    // The squares of the open overview, column by column; empty while closed.
    const std::vector<Cell>& drawnCells() const { return cells_; }
    // Where the hero marker stands while open.
    uint32_t heroX() const { return hero_x_; }
    uint32_t heroY() const { return hero_y_; }

    bool opened = false;
    std::shared_ptr<platform::TextField> label;  // the level caption
    std::shared_ptr<platform::Image> icon;       // the map icon
    std::shared_ptr<platform::Sprite> overview;  // while open: background, panel, squares

private:
    void onIconOrBackground(platform::TouchEvent& e, const platform::DisplayObject* over);
    void openOverview();
    std::shared_ptr<platform::Sprite> buildSquares(const world_generator& world, int32_t level);
    void closeOverview();
    std::vector<Cell> cells_;
    uint32_t hero_x_ = 0, hero_y_ = 0;
    ShownScreen shown_;
};
