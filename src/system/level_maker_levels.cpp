// Level changes: the tier of each depth, the memory of visited levels (their very grids,
// start and end cells and discovery), the entry cells, and the village portal.
#include "lang.h"
#include "objects/TileSets.h"
#include "objects/creatures/Player.h"
#include "system/SoundManager.h"
#include "system/SystemFeedback.h"
#include "system/items_generator.h"
#include "system/level_maker.h"
#include "system/monster_generator.h"
#include "system/save_game.h"
#include "system/skillholder.h"
#include "system/world_generator.h"
#include "session/game_session.h"

namespace {

template <typename T>
void putAt(std::vector<T>& list, int32_t depth, T value) {
    const size_t i = static_cast<size_t>(depth);
    if (list.size() <= i) list.resize(i + 1);
    list[i] = std::move(value);
}

}  // namespace

void level_maker::setUpGrid(int32_t depth) {
    if (depth <= 0) {
        world->make_town();
        return;
    }
    const int32_t tier = TileSets::tierForDepth(static_cast<uint32_t>(depth));
    world->init(lvl_width, lvl_height, tier, TileSets::lightFrameForTier(tier));
}

void level_maker::rememberDiscovery() {
    if (level_counter >= 0) putAt(saved_mini_map, level_counter, world->MapDiscovered);
}

// A new depth (or the village) is generated and remembered; a depth seen before comes back.
void level_maker::rememberOrRestore(int32_t depth) {
    const size_t i = static_cast<size_t>(depth);
    if (depth > level_counter_max || depth == 0) {
        if (depth > 0) {
            level_counter_max = depth;
            world->generate(depth == 25);
        }
        putAt(saved_levels, depth, world->TileMap);
        putAt(saved_start_end, depth, StartEnd{world->START_X, world->START_Y, world->END_X, world->END_Y});
        return;
    }
    if (i < saved_levels.size() && !saved_levels[i].empty()) world->TileMap = saved_levels[i];
    if (i < saved_start_end.size()) {
        const StartEnd& se = saved_start_end[i];
        world->START_X = se.startx;
        world->START_Y = se.starty;
        world->END_X = se.endx;
        world->END_Y = se.endy;
    }
    if (i < saved_mini_map.size() && !saved_mini_map[i].empty()) world->MapDiscovered = saved_mini_map[i];
}

// Moves the hero to a cell of a level being entered (one tick of food and effects); a
// stunned or slowed hero's move is refused as any move is, but the cell is set all the same.
void level_maker::moveHeroTo(uint32_t cx, uint32_t cy) {
    if (!player->move(cx, cy, 0)) {
        player->X = cx;
        player->Y = cy;
    }
}

void level_maker::placeHero(uint32_t cx, uint32_t cy) {
    player->x = static_cast<double>(cx) * tile_size;
    player->y = static_cast<double>(cy) * tile_size;
}

void level_maker::enterAt(uint32_t ex, uint32_t ey) {
    placeHero(ex, ey);
    moveHeroTo(ex, ey);
}

void level_maker::MakeLevel(bool down, bool no_minimap_save) {
    if (!no_minimap_save) rememberDiscovery();
    skillholder::getInstance().DeactivateAll();
    level_counter += down ? 1 : -1;
    if (level_counter > 0) {
        system_feedback::log(lang::lvl_maker[0] + std::to_string(level_counter));
        SoundManager::getInstance().playMusic(SoundManager::music_dungeon1_);
    } else {
        system_feedback::log(lang::lvl_maker[1]);
        SoundManager::getInstance().playMusic(SoundManager::music_town_);
    }
    setUpGrid(level_counter);
    rememberOrRestore(level_counter);

    uint32_t ex = world->START_X, ey = world->START_Y;
    if (!down) {
        ex = level_counter == 0 ? world->END_X : world->END_X + 1;
        ey = world->END_Y;
    }
    world->draw(ex, ey, GameSession::current().fov);
    items->init(static_cast<uint32_t>(level_counter));
    items->Update();
    enterAt(ex, ey);
    monsters->init(static_cast<uint32_t>(level_counter), GameSession::current().difficulty);
    monsters->Update();
    system_feedback::minimapRebuild();
}

void level_maker::SAVE() { save_game::SAVE(*this); }

void level_maker::LOAD() { save_game::LOAD(*this); }

bool level_maker::usePortalScroll(const std::function<void()>& use_up_scroll) {
    if (monsters->is_any_monster_visible || level_counter == 0) {
        system_feedback::log(lang::inventory[11]);
        SoundManager::getInstance().playSFX("canntequip");
        return false;
    }
    player->onfire = 0;
    player->onpoisened = 0;
    saved_FOVMAP = world->MapDiscovered;
    level_counter_portal = level_counter;
    saved_posx = player->X;
    saved_posy = player->Y;
    if (use_up_scroll) use_up_scroll();
    level_counter = 1;
    MakeLevel(false, true);
    placeHero(15, 19);
    moveHeroTo(15, 20);
    world->TileMap[15][19] = world_generator::town_tile_portal;
    world->draw(15, 19, 6);
    SAVE();
    SoundManager::getInstance().playSFX("snd_effect_burn");
    return true;
}

void level_maker::portalBack() {
    level_counter = level_counter_portal - 1;
    MakeLevel(true, true);
    enterAt(saved_posx, saved_posy);
    // The population kept clear the entry cell, not the portal's cell.
    monsters->clearHeroTile();
    redraw();
    monsters->Update();
    redraw();
    world->MapDiscovered = saved_FOVMAP;
    SAVE();
    SoundManager::getInstance().playSFX("snd_effect_burn");
}
