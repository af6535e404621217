// Whole turns of a running game on the crowded levels: the hero fights its way around
// while every monster acts, and the population keeps its invariants turn after turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "objects/creatures/MonsterBase.h"
#include "objects/creatures/Player.h"
#include "platform/record_store.h"
#include "system/MathExtra.h"
#include "system/PathFinder.h"
#include "system/level_maker.h"
#include "system/monster_generator.h"
#include "system/skillholder.h"
#include "system/world_generator.h"
#include "ui/Dialog.h"
#include "ui/Log.h"
#include "ui/menu/game_assembly.h"

namespace {

// Each turn picks a target, taps once through decideTap and then checks the whole population. Dead
// monsters can still be in MonsterList, so the target search, the counts and the tile checks look
// at alive first.
TEST(MonsterTurns, CrowdedLevelsKeepOneLivingMonsterPerFloorTileAndOffTheHero) {
    for (int32_t depth : {1, 5, 7, 10, 13, 15, 20, 25}) {
        SCOPED_TRACE("depth " + std::to_string(depth));
        // Seeding by depth makes each round repeatable and independent of the rounds before it.
        MathExtra::seed(uint64_t(depth));
        platform::setRecordStore(std::make_unique<platform::MemoryRecordStore>());
        game_assembly::endRun();
        auto level = game_assembly::makeLevel(false, Player::class_rogue, 1);
        level->level_counter = depth - 1;
        level->level_counter_max = depth - 1;
        level->MakeLevel(true);
        Player& hero = *level->player;
        auto& map = world_generator::getInstance().TileMap;
        const monster_generator& monsters = *level->monsters;
        ASSERT_FALSE(monsters.MonsterList.empty());
        // Open doors: the monsters come for the hero from every room.
        for (auto& cell : map)
            if (cell.isKind(world_generator::tile_door)) cell = world_generator::tile_door_opened;
        size_t kills = 0;
        for (int turn = 0; turn < 150; ++turn) {
            // Both values are set again before each turn, so damage does not add up over the 150
            // turns.
            hero.health = hero.health_max = 100000;  // the hero must outlive the test
            hero.weapon_damage_drops = 3;
            hero.weapon_damage_sides = 12;
            // Strike a monster next to the hero, else walk toward the nearest one.
            MonsterPtr target;
            // Starting from the largest value lets the first living monster found become the
            // target.
            uint32_t best = UINT32_MAX;
            for (const auto& m : monsters.MonsterList) {
                // The distance is the larger of the two axis distances, so a diagonal neighbour
                // counts as 1. Taking the smaller from the larger avoids unsigned wrap: hero (10,
                // 10) and monster (7, 12) give max(3, 2) = 3.
                const uint32_t d = std::max(std::max(m->X, hero.X) - std::min(m->X, hero.X),
                                            std::max(m->Y, hero.Y) - std::min(m->Y, hero.Y));
                if (m->alive && d < best) best = d, target = m;
            }
            int32_t tx = int32_t(hero.X), ty = int32_t(hero.Y);  // a skip when nobody is left
            if (target && best <= 1) {
                tx = int32_t(target->X), ty = int32_t(target->Y);
            } else if (target) {
                const auto path = PathFinder::getBestPath(int32_t(hero.X), int32_t(hero.Y),
                                                          int32_t(target->X), int32_t(target->Y), map);
                // path[0] is the hero's own tile and path[1] the first step. A path of one node
                // means no way was found, and the tap stays on the hero as a skip.
                if (path.size() > 1) tx = path[1].x, ty = path[1].y;
            }
            const size_t alive_before = std::count_if(monsters.MonsterList.begin(), monsters.MonsterList.end(),
                                                      [](const MonsterPtr& m) { return m->alive; });
            Dialog::getInstance().closedialog();
            level->decideTap(tx, ty);
            const size_t alive_after = std::count_if(monsters.MonsterList.begin(), monsters.MonsterList.end(),
                                                     [](const MonsterPtr& m) { return m->alive; });
            // Monsters that join during the turn can make the later count the larger one, and the
            // unsigned difference would then wrap. Arrivals also hide deaths in the same turn, so
            // kills is a lower bound.
            if (alive_after < alive_before) kills += alive_before - alive_after;

            std::set<std::pair<uint32_t, uint32_t>> tiles;
            for (const auto& m : monsters.MonsterList) {
                if (!m->alive) continue;
                ASSERT_TRUE(map[m->X][m->Y]._passable) << "turn " << turn << " " << m->type;
                // insert reports false in second when the tile is already in the set, which means
                // two living monsters share it.
                ASSERT_TRUE(tiles.insert({m->X, m->Y}).second) << "turn " << turn << " " << m->type;
                ASSERT_FALSE(m->X == hero.X && m->Y == hero.Y) << "turn " << turn << " " << m->type;
            }
        }
        // A walk without a kill would leave the fighting and the removal of the dead untested.
        EXPECT_GT(kills, 0u);
        level.reset();
    }
    game_assembly::endRun();
}

}  // namespace
