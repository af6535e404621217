// The hero's automatic walk: a path found at the tap, then one step every 8th frame,
// stopping when a monster comes into view or the player taps; a walk to a feature acts
// on it on arrival.
#include "objects/creatures/Player.h"
#include "system/SoundManager.h"
#include "system/items_generator.h"
#include "system/level_maker.h"
#include "system/monster_generator.h"
#include "system/skillholder.h"
#include "system/world_generator.h"
#include "ui/ScreenStack.h"

void level_maker::startWalk(uint32_t tx, uint32_t ty, bool act) {
    std::vector<PathFinder::Node> path = PathFinder::getBestPath(
        static_cast<int32_t>(player->X), static_cast<int32_t>(player->Y), static_cast<int32_t>(tx),
        static_cast<int32_t>(ty), world->TileMap);
    if (act) {
        if (path.size() < 2) return;  // no way: nothing happens
        path.pop_back();              // end next to the feature
    }
    player_need_to_open.reset();
    if (act) player_need_to_open = Cell{tx, ty};
    player_path = std::move(path);
    player_path_id = 1;
    player_running = true;
}

void level_maker::walkFrame() {
    if (player_running && !player->alive) player_running = false;  // a fallen hero walks no further
    // A screen over the map (inventory, shop, dialog, stats...) took the tap that opened it:
    // the walk stops as after any tap, so that no step is played behind the screen.
    const std::string top = ScreenStack::topName();
    if (player_running && !top.empty() && top != "Game") player_path_id = walk_stopped;
    if (player_running && player_path_id < player_path.size() && timer > 7) {
        walkStep();
    } else if (player_path_id >= player_path.size()) {
        player_running = false;
        actOnArrival();
    }
}

void level_maker::walkStep() {
    timer = 0;
    player_running = false;
    const PathFinder::Node& next = player_path[player_path_id];
    const uint32_t ox = player->X, oy = player->Y;
    if (player->move(static_cast<uint32_t>(next.x), static_cast<uint32_t>(next.y))) {
        afterStep(ox, oy, player->X, player->Y, 6);
        redraw();
        ++player_path_id;
    }
    monsters->Update();
    items->Update();
    skillholder::getInstance().Update(false);
    if (!monsters->is_any_monster_visible) {
        player_running = true;
    } else {
        redraw();
    }
}

void level_maker::actOnArrival() {
    if (!player_need_to_open || player_path_id == walk_stopped) return;
    const Cell cell = *player_need_to_open;
    player_need_to_open.reset();
    if (frameIs(cell.x, cell.y, "chest_")) {
        OpenChest(cell.x, cell.y);
    } else if (frameIs(cell.x, cell.y, "door_")) {
        OpenDoor(cell.x, cell.y);
    } else if (frameIs(cell.x, cell.y, "relict_")) {
        OpenStatue(cell.x, cell.y);
    }
}
