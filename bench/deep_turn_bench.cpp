// The heaviest turns of the game beside the lightest: one full step turn of the hero (the step,
// the field of view, every monster's action, the items, the skills, the redraw) in the village,
// at depth 1, and at depth 25 on hard (its largest population, Samael among it), there also
// with Samael's two packs just called around the hero, so that every monster chases and strikes.
#include <benchmark/benchmark.h>

#include <memory>

#include "hero_step.h"

#include "objects/creatures/MonsterBase.h"
#include "objects/creatures/MonsterSummoner.h"
#include "objects/creatures/MonsterTypes.h"
#include "objects/creatures/Player.h"
#include "platform/debug_log.h"
#include "platform/record_store.h"
#include "system/MathExtra.h"
#include "system/level_maker.h"
#include "system/monster_generator.h"
#include "system/world_generator.h"
#include "ui/menu/game_assembly.h"

namespace {

enum Place { village, depth1, depth25, depth25_packs };

// Samael's packs (Elder Demons, then Demons of Gehenna) called around the hero, awake.
void callPacks(level_maker& level) {
    const MonsterTypes types(25, 1);
    level.monsters->SummonMonsters(level.player->X, level.player->Y, types.m_elder_demon);
    level.monsters->SummonMonsters(level.player->X, level.player->Y, types.m_gehenna_demon);
}

void BM_Turn(benchmark::State& state) {
    const auto place = Place(state.range(0));
    platform::DebugLog::setQuiet(true);
    platform::setRecordStore(std::make_unique<platform::MemoryRecordStore>());
    game_assembly::endRun();
    MathExtra::seed(25);
    const uint32_t difficulty = place >= depth25 ? 1 : 0;
    auto level = game_assembly::makeLevel(false, Player::class_rogue, difficulty);
    if (place != village) {
        level->level_counter = place == depth1 ? 0 : 24;
        level->level_counter_max = level->level_counter;
        level->MakeLevel(true);
    }
    if (place == depth25_packs) callPacks(*level);
    level->player->health = level->player->health_max = 100000000;
    level->player->food = 100000000;
    uint32_t ax = level->player->X, ay = level->player->Y, bx = 0, by = 0;
    if (!bench_support::freeNeighbour(*level, bx, by)) {
        state.SkipWithError("no free cell next to the hero");
        return;
    }
    bool there = false;
    for (auto _ : state) {
        level->decideTap(int32_t(there ? ax : bx), int32_t(there ? ay : by));
        there = level->player->X == bx && level->player->Y == by;
        // Keep the display tree from filling with effects that no frame ever ends.
        while (level->player->numChildren() > 1) level->player->removeChild(level->player->childAt(1).get());
    }
    size_t alive = 0;
    for (const MonsterPtr& m : level->monsters->MonsterList) alive += m->alive;
    state.counters["monsters"] = double(alive);
    level->clear();
    game_assembly::endRun();
    platform::DebugLog::setQuiet(false);
}
BENCHMARK(BM_Turn)
    ->ArgName("village0_depth1_depth25_packs3")
    ->Arg(village)
    ->Arg(depth1)
    ->Arg(depth25)
    ->Arg(depth25_packs)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
