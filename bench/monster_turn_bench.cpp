// The monster turn of the most crowded levels (26 monsters on hard difficulty), every
// monster awake and chasing the hero in clear sight, against 26 searches of libtcod's
// 4-connected A* from the same cells to the hero.
#include <benchmark/benchmark.h>

#include <memory>
#include <utility>
#include <vector>

#include "objects/TileSets.h"
#include "objects/creatures/MonsterBase.h"
#include "objects/creatures/Player.h"
#include "platform/debug_log.h"
#include "system/MathExtra.h"
#include "system/monster_generator.h"
#include "system/skillholder.h"
#include "system/world_generator.h"
#include "ui/menu/game_assembly.h"

#ifdef MORVATH_HAVE_TCOD
#include <libtcod.h>
#endif

namespace {

// A level as entering it makes it, with its doors open, peopled on hard difficulty, with the
// whole map in sight.
struct CrowdedLevel {
    std::shared_ptr<Player> hero;
    std::shared_ptr<monster_generator> monsters;
    std::vector<std::pair<uint32_t, uint32_t>> start;  // every monster's tile

    explicit CrowdedLevel(uint32_t depth, uint64_t seed = 7) {
        platform::DebugLog::setQuiet(true);
        MathExtra::seed(seed);
        auto& world = world_generator::getInstance();
        const int32_t tier = TileSets::tierForDepth(depth);
        world.init(35, 35, tier, TileSets::lightFrameForTier(tier));
        world.generate(depth == 25);
        // Doors open, so that every monster has a way to the hero to chase along.
        for (auto& cell : world.TileMap)
            if (cell.isKind(world_generator::tile_door)) cell = world_generator::tile_door_opened;
        game_assembly::endRun();
        hero = std::make_shared<Player>(Player::class_cleric);
        hero->X = world.START_X;
        hero->Y = world.START_Y;
        hero->health = hero->health_max = 1u << 30;  // the hero outlives every bite
        skillholder::getInstance().init();
        monsters = std::make_shared<monster_generator>(48);
        monsters->init(depth, 1);
        world.FOVMap.fill(2);
        for (const auto& m : monsters->MonsterList) start.emplace_back(m->X, m->Y);
    }
    ~CrowdedLevel() {
        monsters->clear();
        game_assembly::endRun();
    }

    // Every monster back on its tile, awake, unspoken effects gone: the same turn again.
    void reset() {
        for (size_t i = 0; i < start.size(); ++i) {
            MonsterBase& m = *monsters->MonsterList[i];
            m.X = start[i].first;
            m.Y = start[i].second;
            m.sleelping = false;
            m.retention = false;
            while (m.numChildren() > 1) m.removeChild(m.childAt(m.numChildren() - 1).get());
        }
        while (monsters->numChildren() > start.size())
            monsters->removeChild(monsters->childAt(monsters->numChildren() - 1).get());
        hero->removeChildren();
    }
};

void BM_MonsterTurn(benchmark::State& state) {
    CrowdedLevel level(uint32_t(state.range(0)));
    const size_t n = level.monsters->MonsterList.size();
    size_t moved = 0;
    for (auto _ : state) {
        level.monsters->Update();
        state.PauseTiming();
        moved = 0;
        for (size_t i = 0; i < n; ++i) {
            const MonsterBase& m = *level.monsters->MonsterList[i];
            moved += std::make_pair(m.X, m.Y) != level.start[i];
        }
        level.reset();
        state.ResumeTiming();
    }
    state.counters["monsters"] = double(n);
    state.counters["stepped"] = double(moved);  // monsters that changed tile in the turn
    state.counters["per_monster"] =
        benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate |
                                          benchmark::Counter::kInvert);
}
BENCHMARK(BM_MonsterTurn)->Arg(5)->Arg(7)->Unit(benchmark::kMicrosecond);

#ifdef MORVATH_HAVE_TCOD
// libtcod's A* over the same grid, 4-connected, from every monster's cell to the hero.
void BM_TcodAstar4(benchmark::State& state) {
    CrowdedLevel level(uint32_t(state.range(0)));
    const auto& map = world_generator::getInstance().TileMap;
    TCOD_Map* grid = TCOD_map_new(int(map.width()), int(map.height()));
    for (size_t x = 0; x < map.width(); ++x)
        for (size_t y = 0; y < map.height(); ++y)
            TCOD_map_set_properties(grid, int(x), int(y), map[x][y]._can_see_thru,
                                    map[x][y]._passable);
    TCOD_Path* path = TCOD_path_new_using_map(grid, 0.0f);  // no diagonal steps
    const int hx = int(level.hero->X), hy = int(level.hero->Y);
    size_t found = 0;
    for (auto _ : state) {
        for (const auto& [x, y] : level.start) found += TCOD_path_compute(path, int(x), int(y), hx, hy);
        benchmark::DoNotOptimize(found);
    }
    TCOD_path_delete(path);
    TCOD_map_delete(grid);
    state.counters["searches"] = double(level.start.size());
}
BENCHMARK(BM_TcodAstar4)->Arg(5)->Arg(7)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace
