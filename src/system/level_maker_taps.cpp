// Deciding a tap: one tap on the map is one turn of the hero, then the monsters act, the
// items and skills are updated and the field of view is redrawn.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "objects/creatures/MonsterBase.h"
#include "objects/creatures/Player.h"
#include "objects/effects/missile.h"
#include "system/MathExtra.h"
#include "system/SoundManager.h"
#include "system/SystemFeedback.h"
#include "system/items_generator.h"
#include "system/level_maker.h"
#include "system/monster_generator.h"
#include "system/skillholder.h"
#include "system/world_generator.h"
#include "session/game_session.h"

// A single finger counts when it is lifted, not when it touches down or moves. Three or more
// fingers do nothing.
void level_maker::Click(platform::TouchEvent& event) {
    const std::vector<platform::Touch> touches = event.getTouches(this);
    if (touches.size() == 2) {
        zoom(touches);
        return;
    }
    if (touches.size() != 1 || touches[0].phase != platform::TouchPhase::Ended) return;
    int32_t tx = 0, ty = 0;
    tapToCell(touches[0].globalX, touches[0].globalY, tx, ty);
    tapCell(tx, ty);
}

void level_maker::tapCell(int32_t tx, int32_t ty) {
    if (!active_) return;
    if (zoomed) {
        zoomed = false;  // the last finger of a zoom leaving is not a tap
        return;
    }
    if (!idle()) {
        // actOnArrival() tests for this value, so a stopped walk does not open the feature it was
        // heading for.
        player_path_id = walk_stopped;  // a tap during a walk only stops it
        return;
    }
    decideTap(tx, ty);
}

namespace {
// A cell index cut toward zero; a tap too far off for an int32 (or not a number) stays far
// off the map instead of overflowing the conversion.
int32_t cellIndex(double at) {
    if (std::isnan(at)) return -1;
    const double limit = static_cast<double>(std::numeric_limits<int32_t>::max());
    return static_cast<int32_t>(std::clamp(at, -limit, limit));
}
}  // namespace

void level_maker::tapToCell(double gx, double gy, int32_t& tx, int32_t& ty) const {
    const double cell = tile_size * scale;
    tx = cellIndex((gx - x) / cell);
    ty = cellIndex((gy - y) / cell);
}

// Diagonal neighbours and the hero's own cell count too. The coordinates are made signed before
// subtracting, since an unsigned difference would wrap.
bool level_maker::adjacent(int32_t tx, int32_t ty) const {
    return std::abs(tx - static_cast<int32_t>(player->X)) < 2 && std::abs(ty - static_cast<int32_t>(player->Y)) < 2;
}

bool level_maker::seen(uint32_t tx, uint32_t ty) const { return world->FOVMap[tx][ty] > 0; }

// A monster on an unseen cell counts as absent, so a tap there does not give it away.
bool level_maker::freeCell(uint32_t tx, uint32_t ty) const {
    return monsters->CheckTileNoMonster(tx, ty) || !seen(tx, ty);
}

bool level_maker::frameIs(uint32_t tx, uint32_t ty, const char* frame) const {
    return world->TileMap[tx][ty]._sprite_frame == frame;
}

// The first rule that fits wins: step or melee, a dungeon feature, a shot, a leap, a walk, then a
// village service. The bounds check must stay first, because the helpers index the maps unchecked.
void level_maker::decideTap(int32_t tx, int32_t ty) {
    if (!world->TileMap.inside(tx, ty)) return;
    const uint32_t cx = static_cast<uint32_t>(tx), cy = static_cast<uint32_t>(ty);
    const Tile& cell = world->TileMap[cx][cy];
    const bool near = adjacent(tx, ty);
    const bool isFree = freeCell(cx, cy);
    if (cell._passable && near) {
        if (isFree) {
            step(cx, cy);
        } else {
            meleeAttack(cx, cy);
        }
        return;
    }
    if (level_counter > 0 && near && dungeonFeatureTap(cx, cy)) return;
    const int32_t range = static_cast<int32_t>(player->weapon_range);
    // The range is exclusive on both axes: with a weapon_range of 4, a monster 3 cells away can be
    // hit and one 4 away cannot.
    if (!isFree && std::abs(tx - static_cast<int32_t>(player->X)) < range &&
        std::abs(ty - static_cast<int32_t>(player->Y)) < range) {
        rangedAttack(cx, cy);
        return;
    }
    const bool monsterVisible = monsters->is_any_monster_visible;
    // A leap lands on a free cell only: a monster beyond reach is not a place to stand.
    if (skillholder::getInstance().skl_haste && cell._passable && seen(cx, cy) && isFree) {
        jumpTo(cx, cy);
    } else if (!monsterVisible && cell._passable && seen(cx, cy)) {
        // Unlike the leap above, a walk needs every monster out of sight.
        startWalk(cx, cy, false);
    } else if (!monsterVisible && level_counter > 0 && cell._openable && seen(cx, cy)) {
        startWalk(cx, cy, true);
    } else if (level_counter == 0 && near) {
        villageService(cx, cy);
    }
}

// Rules 3 to 7: stairs, chest, relic and door next to the hero in the dungeon.
bool level_maker::dungeonFeatureTap(uint32_t tx, uint32_t ty) {
    // Returning true ends the tap; false lets decideTap() go on to shots and walks.
    if (frameIs(tx, ty, "stairdown_")) {
        MakeLevel(true);
        SAVE();
    } else if (frameIs(tx, ty, "stairup_")) {
        MakeLevel(false);
        SAVE();
    } else if (frameIs(tx, ty, "chest_")) {
        OpenChest(tx, ty);
    } else if (frameIs(tx, ty, "relict_")) {
        OpenStatue(tx, ty);
    } else if (frameIs(tx, ty, "door_")) {
        OpenDoor(tx, ty);
    } else {
        return false;
    }
    return true;
}

void level_maker::step(uint32_t tx, uint32_t ty) {
    // The old cell is kept before move() changes the hero's position. A refused move skips
    // afterStep() but still costs the turn.
    const uint32_t ox = player->X, oy = player->Y;
    if (player->move(tx, ty, 0)) afterStep(ox, oy, tx, ty, 10);
    endStepTurn();
}

// What a successful step finds: a hidden trap, the trap left behind, tall grass.
void level_maker::afterStep(uint32_t ox, uint32_t oy, uint32_t tx, uint32_t ty, uint32_t grass_chance) {
    if (level_counter > 0) {
        if (frameIs(tx, ty, "traphided_")) {
            world->TileMap[tx][ty] = world_generator::tile_floor_trap;
            SoundManager::getInstance().playSFX("armor");
        }
        if (frameIs(ox, oy, "trap_") && !items->GetItem(ox, oy, false)) {
            TrapActivation(ox, oy);
            world->TileMap[ox][oy] = world_generator::tile_grass_stepped;
        }
    }
    if (level_counter > 0 && frameIs(tx, ty, "grass_")) {
        if (MathExtra::getRandom(0, 100) < grass_chance) items->dropNewItem(tx, ty);
        world->TileMap[tx][ty] = world_generator::tile_grass_stepped;
        SoundManager::getInstance().playSFX(MathExtra::getRandom(0, 100) < 50 ? "grass1" : "grass2");
    } else {
        SoundManager::getInstance().playSFX("step");
    }
    system_feedback::minimapUpdate();
}

void level_maker::redraw() { world->draw(player->X, player->Y, GameSession::current().fov); }

void level_maker::endStepTurn() {
    // The view must be redrawn from the hero's new cell before the monsters act, since they are
    // shown or hidden by it.
    redraw();
    monsters->Update();
    items->Update();
    skillholder::getInstance().Update(false);
    redraw();
}

// The hero has not moved and the attack has already redrawn the map, so one redraw at the end is
// enough.
void level_maker::endAttackTurn() {
    monsters->Update();
    skillholder::getInstance().Update(true);
    redraw();
}

MonsterPtr level_maker::strike(uint32_t tx, uint32_t ty) {
    redraw();
    MonsterPtr target = monsters->GetMonsterInTile(tx, ty);
    const uint32_t damage = player->Attack(tx);
    if (target) target->GoDamage(damage);
    return target;
}

void level_maker::meleeAttack(uint32_t tx, uint32_t ty) {
    strike(tx, ty);
    endAttackTurn();
}

void level_maker::rangedAttack(uint32_t tx, uint32_t ty) {
    const MonsterPtr target = strike(tx, ty);
    auto shot = std::make_shared<missile>(tile_size, player->X, player->Y);
    addChild(shot);
    shot->shoot(GameSession::current().hero_class == Player::class_huntress ? missile::type_arrow : missile::type_light, tx, ty);
    if (target) target->Update(true);
    endAttackTurn();
}

void level_maker::jumpTo(uint32_t tx, uint32_t ty) {
    if (player->move(tx, ty, 0, true)) {
        system_feedback::minimapUpdate();
        SoundManager::getInstance().playSFX("snd_effects_bush_on");
    }
    endStepTurn();
}
