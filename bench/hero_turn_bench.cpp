// One full step turn of the hero: the step, the field of view, every monster's action,
// the items on the map, the skills and the redraw, on the busiest level (hard depth 7).
#include <benchmark/benchmark.h>

#include <memory>

#include "hero_step.h"

#include "objects/creatures/Player.h"
#include "platform/debug_log.h"
#include "platform/record_store.h"
#include "system/MathExtra.h"
#include "system/level_maker.h"
#include "system/monster_generator.h"
#include "system/skillholder.h"
#include "system/world_generator.h"
#include "ui/Log.h"
#include "ui/menu/game_assembly.h"

namespace {

void BM_HeroStepTurn(benchmark::State& state) {
    platform::DebugLog::setQuiet(true);
    platform::setRecordStore(std::make_unique<platform::MemoryRecordStore>());
    game_assembly::endRun();
    MathExtra::seed(7);
    auto level = game_assembly::makeLevel(false, Player::class_rogue, 1);
    level->level_counter = 6;
    level->level_counter_max = 6;
    level->MakeLevel(true);  // depth 7 on hard: 26 monsters
    level->player->health = level->player->health_max = 1000000;
    level->player->food = 1000000;
    uint32_t ax = level->player->X, ay = level->player->Y, bx = 0, by = 0;
    if (!bench_support::freeNeighbour(*level, bx, by)) {
        state.SkipWithError("no free cell next to the hero");
        return;
    }
    bool there = false;
    double steps = 0;
    for (auto _ : state) {
        const uint32_t before = level->player->X * 100 + level->player->Y;
        level->decideTap(int32_t(there ? ax : bx), int32_t(there ? ay : by));
        there = level->player->X == bx && level->player->Y == by;
        steps += before != level->player->X * 100 + level->player->Y;
        // Keep the display tree from filling with effects that no frame ever ends.
        while (level->player->numChildren() > 1) level->player->removeChild(level->player->childAt(1).get());
    }
    state.counters["monsters"] = double(level->monsters->MonsterList.size());
    // The share of turns that were steps (the others were blows at a monster in the way).
    state.counters["steps"] = steps / double(state.iterations());
    level->clear();
    platform::DebugLog::setQuiet(false);
}
BENCHMARK(BM_HeroStepTurn)->Unit(benchmark::kMicrosecond);

}  // namespace
