// The dungeon's features (traps, relics, chests, doors) and the village services.
#include "lang.h"
#include "objects/creatures/MonsterTypes.h"
#include "objects/creatures/Player.h"
#include "objects/effects/TrapEffect.h"
#include "objects/items/ItemBase.h"
#include "system/MathExtra.h"
#include "system/SoundManager.h"
#include "system/SystemFeedback.h"
#include "system/items_generator.h"
#include "system/level_maker.h"
#include "system/monster_generator.h"
#include "system/save_game.h"
#include "system/world_generator.h"

namespace {

// The kind of monster a relic calls up, by depth.
const MonsterType& relicMonster(const MonsterTypes& types, int32_t depth) {
    // The kinds change every five depths up to 20: depth 5 still gives the hobgoblin, depth 6 the
    // bat, and 21 or deeper the skeleton.
    if (depth < 6) return types.m_hobgoblin;
    if (depth < 11) return types.m_bat;
    if (depth < 16) return types.m_beholder;
    if (depth < 21) return types.m_ghost;
    return types.m_skeleton;
}

}  // namespace

// One draw picks the kind for the whole trap. The effect is shown on passable cells in full view
// around it, but the hero is struck whether or not he stands on one of them.
void level_maker::TrapActivation(uint32_t xxx, uint32_t yyy) {
    const uint32_t kind = MathExtra::getRandom(1, 2);
    // Signed, so that near the edge tx - 3 goes below zero instead of wrapping: a trap at x = 1
    // starts at -2, and the range check skips that before the grid is read.
    const int32_t tx = static_cast<int32_t>(xxx), ty = static_cast<int32_t>(yyy);
    for (int32_t cx = tx - 3; cx <= tx + 2; ++cx) {
        for (int32_t cy = ty - 3; cy <= ty + 2; ++cy) {
            if (cx <= 0 || cx >= 34 || cy <= 0 || cy >= 35 || !world->TileMap.inside(cx, cy)) continue;
            if (!world->TileMap[cx][cy]._passable || world->FOVMap[cx][cy] != 2) continue;
            world->addChild(std::make_shared<TrapEffect>(cx, cy, kind));
        }
    }
    if (kind == TrapEffect::fire) {
        SoundManager::getInstance().playSFX("snd_effect_burn");
        player->onfire = 18;
        system_feedback::log(lang::lvl_maker[6]);
    } else {
        SoundManager::getInstance().playSFX("snd_effects_spell");
        player->onpoisened = 18;
        system_feedback::log(lang::lvl_maker[7]);
    }
}

void level_maker::OpenStatue(uint32_t x, uint32_t y) {
    if (!frameIs(x, y, "relict_")) return;  // a used relic gives nothing
    // Marked as used before the effect, so a second tap finds no fresh relic.
    world->TileMap[x][y] = world_generator::tile_statue_used;
    StatueClick(x, y);
    redraw();
    monsters->Update();
    redraw();
}

void level_maker::StatueClick(uint32_t xx, uint32_t yy) {
    // One roll decides: 0 to 29 heals, 30 to 34 hurts, 35 to 69 drops gold, 70 to 84 springs a
    // trap, and 85 up calls monsters. A roll of 72 springs the trap.
    const uint32_t r = MathExtra::getRandom(0, 100);
    if (r < 30) {
        player->GoHealth(100);
        system_feedback::log(lang::statue_effects[0]);
    } else if (r < 35) {
        player->GoDamage(5, false);
        system_feedback::log(lang::statue_effects[1]);
    } else if (r < 70) {
        dropHiddenGold(xx, yy + 1);
        system_feedback::log(lang::statue_effects[2]);
    } else if (r < 85) {
        TrapActivation(xx, yy);
        system_feedback::log(lang::statue_effects[3]);
    } else {
        releaseMonsters(xx, yy);
        system_feedback::log(lang::statue_effects[3]);
    }
}

// A heap of gold made field by field: 10 + 2 x depth pieces.
void level_maker::dropHiddenGold(uint32_t x, uint32_t y) {
    auto gold = std::make_shared<ItemBase>(1);
    gold->type = ItemBase::type_gold;
    gold->rare = ItemBase::rare_common;
    gold->item_name = lang::item76_name[0];
    gold->frame = 68;
    // At depth 5 this makes 20 pieces.
    gold->STATS = {ItemStat(ItemStat::name_stat_unknow, 10 + 2 * static_cast<uint32_t>(level_counter))};
    items->dropItem(gold, x, y, false);
    items->Update();
}

void level_maker::releaseMonsters(uint32_t x, uint32_t y) {
    // The types are built for two levels deeper, while relicMonster picks by the true depth: at
    // depth 5 it is a hobgoblin from the types for 7.
    const MonsterTypes types(static_cast<uint32_t>(level_counter + 2), 1);
    monsters->SummonMonsters(x, y, relicMonster(types, level_counter));
    auto legendary = std::make_shared<ItemBase>(static_cast<uint32_t>(level_counter));
    legendary->generate(true);
    items->dropItem(legendary, x, y + 1, false);
    items->Update();
}

void level_maker::OpenChest(uint32_t x, uint32_t y) {
    SoundManager::getInstance().playSFX("chest");
    world->TileMap[x][y] = world_generator::tile_chest_open;
    // Each draw may make nothing, so a chest yields none, one or two items, on the cell at y + 1.
    items->dropNewItem(x, y + 1);
    items->dropNewItem(x, y + 1);
    featureTurn(true);
}

void level_maker::OpenDoor(uint32_t x, uint32_t y) {
    SoundManager::getInstance().playSFX("chest");
    world->TileMap[x][y] = world_generator::tile_door_opened;
    featureTurn(false);
}

// A chest or a door takes the hero's turn: redraw, the monsters act, redraw.
void level_maker::featureTurn(bool update_items) {
    redraw();
    monsters->Update();
    // Comes after the monsters, so that opacity and traps go by their new tiles.
    if (update_items) items->Update();
    redraw();
}

void level_maker::villageService(uint32_t x, uint32_t y) {
    if (frameIs(x, y, "18_")) {
        // From the village, depth 0, this enters depth 1; saving comes after it so that the saved
        // game holds the new level.
        MakeLevel(true);
        SAVE();
    } else if (frameIs(x, y, "31_")) {
        // Takes the deepest depth reached, since the current one is 0 in the village.
        system_feedback::openShop(true, level_counter_max);
    } else if (frameIs(x, y, "30_")) {
        system_feedback::openShop(false, level_counter_max);
    } else if (frameIs(x, y, "29_")) {
        luciusHeals();
    } else if (frameIs(x, y, "32_")) {
        portalBack();
    }
}

// Heals only below full health and then ends fire and poison too; otherwise only a dialog opens.
void level_maker::luciusHeals() {
    if (player->health < player->health_max) {
        player->GoHealth(100);
        player->onpoisened = 0;
        player->onfire = 0;
        system_feedback::log(lang::lvl_maker[4]);
        system_feedback::dialog(41, lang::lvl_maker[8], lang::lvl_maker[4]);
        SoundManager::getInstance().playSFX("snd_effects_spell");
    } else {
        system_feedback::dialog(41, lang::lvl_maker[8], lang::lvl_maker[5]);
    }
}
