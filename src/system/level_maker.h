#pragma once
// The level controller: the level display that owns the map, the items on the map, the
// hero and the monsters, and turns every tap on the map into one turn. It also paces the
// hero's automatic walk, keeps the camera on the hero, zooms with two fingers, changes
// levels with the memory of the levels visited, and runs the dungeon's features and the
// village services.
//
// The work is split by subject: level_maker.cpp (making, camera, frames, clearing),
// level_maker_taps.cpp (deciding a tap, steps, attacks, end of turn), level_maker_walks.cpp
// (automatic walks), level_maker_levels.cpp (level changes and the portal),
// level_maker_features.cpp (traps, relics, chests, doors, village services),
// level_maker_zoom.cpp (two-finger zoom).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "objects/TileGrid.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/TouchEvent.h"
#include "system/PathFinder.h"

class Player;
class world_generator;
class items_generator;
class monster_generator;
class Log;
class MonsterBase;

class level_maker : public platform::Sprite {
public:
    struct Cell {
        uint32_t x = 0, y = 0;
        bool operator==(const Cell&) const = default;
    };
    // The remembered start and end cells of a level.
    struct StartEnd {
        uint32_t startx = 0, starty = 0, endx = 0, endy = 0;
    };

    // Makes the controller and starts a game: a new one (entering the village) or, with
    // load, the saved one. Make it with std::make_shared.
    level_maker(bool load, uint32_t selected_class, uint32_t difficulty_);
    ~level_maker() override;
    // The running game's controller, or nullptr.
    static level_maker* getInstance();

    // Ends the game display: releases map, items, hero and monsters and leaves the stage.
    void clear();

    // --- turns (level_maker_taps.cpp) ---
    void Click(platform::TouchEvent& event);
    // A single finger lifted over cell (tx, ty), as Click hands it on (and the keys that
    // stand for a tap): ends a zoom, stops a walk, or decides the tap.
    void tapCell(int32_t tx, int32_t ty);
    // Decides a tap on cell (tx, ty) by the ordered rules; cells outside the grid do nothing.
    void decideTap(int32_t tx, int32_t ty);
    // The cell under a stage position, cut toward zero (may lie outside the grid).
    void tapToCell(double gx, double gy, int32_t& tx, int32_t& ty) const;

    // --- frames (level_maker.cpp, level_maker_walks.cpp) ---
    void enterFrameHandler();
    void placeCamera();

    // --- level changes (level_maker_levels.cpp) ---
    void MakeLevel(bool down, bool no_minimap_save = false);
    // The empty grids, tile atlas and light halo of a depth's tier (also used by LOAD).
    void setUpGrid(int32_t depth);
    void SAVE();
    void LOAD();
    // The portal scroll read from the inventory: from the current depth to the village,
    // leaving a portal there. use_up_scroll takes one scroll from the inventory before the
    // game is saved; the inventory closes itself when this returns true. In the village or
    // with a monster in sight it says so, keeps the scroll and returns false.
    bool usePortalScroll(const std::function<void()>& use_up_scroll = nullptr);
    // The portal cell in the village: back to the cell the scroll was read on.
    void portalBack();

    // --- features (level_maker_features.cpp) ---
    void TrapActivation(uint32_t xxx, uint32_t yyy);
    void OpenStatue(uint32_t x, uint32_t y);
    void StatueClick(uint32_t xx, uint32_t yy);
    void OpenChest(uint32_t x, uint32_t y);
    void OpenDoor(uint32_t x, uint32_t y);
    // Rule 12: the village service of a cell next to the hero.
    void villageService(uint32_t x, uint32_t y);
    void luciusHeals();

    // --- zoom (level_maker_zoom.cpp) ---
    void zoom(const std::vector<platform::Touch>& touches);
    // The zoom chosen on the settings screen, applied at once to the map and the camera.
    void setZoom(double zoom_k);


    std::shared_ptr<Player> player;
    std::shared_ptr<world_generator> world;
    std::shared_ptr<items_generator> items;
    std::shared_ptr<monster_generator> monsters;
    Log* log = nullptr;

    uint32_t tile_size = 48;
    int32_t level_counter = -1;
    int32_t level_counter_max = 0;
    double scale = 1;

    // --- walks ---
    bool player_running = false;
    std::vector<PathFinder::Node> player_path;
    uint32_t player_path_id = 0;
    std::optional<Cell> player_need_to_open;
    uint32_t timer = 0;
    static constexpr uint32_t walk_stopped = 999999;

    // --- zoom ---
    bool zoomed = false;
    double zoom_multi_start_distance = 0;
    double zoom_multi_start_distance_new = 0;

    // --- level memory and portal ---
    int32_t level_counter_portal = 0;
    uint32_t saved_posx = 0, saved_posy = 0;
    ValueGrid saved_FOVMAP;
    std::vector<TileGrid> saved_levels;           // by depth; the very grids played on
    std::vector<StartEnd> saved_start_end;        // by depth
    std::vector<ValueGrid> saved_mini_map;        // by depth; empty grid: none remembered
    uint32_t lvl_width = 35, lvl_height = 35;

    // Whether the hero may act on taps (alive and idle).
    bool idle() const;

private:
    bool active_ = false;  // receiving touches and frames

    // taps
    bool adjacent(int32_t tx, int32_t ty) const;
    bool freeCell(uint32_t x, uint32_t y) const;
    bool seen(uint32_t x, uint32_t y) const;
    bool frameIs(uint32_t x, uint32_t y, const char* frame) const;
    void step(uint32_t tx, uint32_t ty);
    void afterStep(uint32_t ox, uint32_t oy, uint32_t tx, uint32_t ty, uint32_t grass_chance);
    // The hero's blow at a cell: the monster there, if any, takes it; that monster is returned.
    std::shared_ptr<MonsterBase> strike(uint32_t tx, uint32_t ty);
    void meleeAttack(uint32_t tx, uint32_t ty);
    void rangedAttack(uint32_t tx, uint32_t ty);
    void jumpTo(uint32_t tx, uint32_t ty);
    void endStepTurn();
    void endAttackTurn();
    void redraw();
    bool dungeonFeatureTap(uint32_t tx, uint32_t ty);
    // walks
    void startWalk(uint32_t tx, uint32_t ty, bool act);
    void walkFrame();
    void walkStep();
    void actOnArrival();
    // levels
    void rememberOrRestore(int32_t depth);
    void enterAt(uint32_t x, uint32_t y);
    void placeHero(uint32_t x, uint32_t y);
    void moveHeroTo(uint32_t x, uint32_t y);
    void rememberDiscovery();
    // features
    void dropHiddenGold(uint32_t x, uint32_t y);
    void releaseMonsters(uint32_t x, uint32_t y);
    void featureTurn(bool update_items);
};
