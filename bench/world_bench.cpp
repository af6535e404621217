// The map's hot paths: making a level, the field of view, one step of the hero (sight
// plus drawing) and the path search, each beside a measuring stick run on the same
// maps and cells (the plain path search of the tests; libtcod's shadow-casting field
// of view and 4-connected A* when the library is installed).
#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include "../tests/system/path_reference.h"
#include "Game.h"
#include "objects/TileSets.h"
#include "platform/debug_log.h"
#include "system/MathExtra.h"
#include "system/PathFinder.h"
#include "system/world_generator.h"

#ifdef MORVATH_HAVE_TCOD
#include <libtcod/fov.h>
#include <libtcod/path.h>
#endif

namespace {

// Levels made without art report the missing atlas; keep the figures readable.
[[maybe_unused]] const bool quiet = (platform::DebugLog::setQuiet(true), true);

using W = world_generator;
using Cell = std::pair<int32_t, int32_t>;

constexpr int MAPS = 8;

// Levels as the game makes them; for path searches the doors are opened, as a hero
// who has walked the level leaves them, so that searches can reach far.
struct Level {
    TileGrid map;
    std::vector<Cell> floor;
};

TileGrid makeLevel(uint64_t seed) {
    MathExtra::seed(seed);
    auto& world = W::getInstance();
    world.init(35, 35, 1);
    world.generate(false);
    return world.TileMap.clone();
}

const std::vector<Level>& levels(bool doorsOpen) {
    static std::vector<Level> closed, open;
    auto& list = doorsOpen ? open : closed;
    if (list.empty()) {
        for (int i = 0; i < MAPS; ++i) {
            Level level{makeLevel(uint64_t(1000 + i)), {}};
            for (int32_t x = 0; x < 35; ++x) {
                for (int32_t y = 0; y < 35; ++y) {
                    Tile& cell = level.map[size_t(x)][size_t(y)];
                    if (doorsOpen && cell.isKind(W::tile_door)) cell = W::tile_door_opened;
                    if (cell._passable) level.floor.push_back({x, y});
                }
            }
            list.push_back(std::move(level));
        }
    }
    return list;
}

// Dungeon levels never hold 300 floor cells (about 250 at most), so the long searches
// run on open caverns: 35 x 35 grids with three cells in four open.
const std::vector<Level>& caverns() {
    static std::vector<Level> list;
    if (list.empty()) {
        MathExtra::seed(7);
        for (int i = 0; i < MAPS; ++i) {
            Level level{TileGrid::make(35, 35, W::tile_wall), {}};
            for (int32_t x = 0; x < 35; ++x) {
                for (int32_t y = 0; y < 35; ++y) {
                    if (MathExtra::getRandom(0, 99) >= 75) continue;
                    level.map[size_t(x)][size_t(y)] = W::tile_floor;
                    level.floor.push_back({x, y});
                }
            }
            list.push_back(std::move(level));
        }
    }
    return list;
}

struct Search {
    int map;
    Cell from, to;
};

// Pairs of floor cells with a way between them; `minReached` keeps only searches whose
// wave reaches at least that many cells.
std::vector<Search> searches(const std::vector<Level>& maps, size_t minReached, size_t count) {
    std::vector<Search> out;
    MathExtra::seed(99);
    for (int tries = 0; out.size() < count && tries < 200000; ++tries) {
        const int m = int(MathExtra::getRandom(0, MAPS - 1));
        const auto& floor = maps[size_t(m)].floor;
        const Cell a = floor[MathExtra::getRandom(0, uint32_t(floor.size() - 1))];
        const Cell b = floor[MathExtra::getRandom(0, uint32_t(floor.size() - 1))];
        const auto path = PathFinder::getBestPath(a.first, a.second, b.first, b.second, maps[size_t(m)].map);
        if (path.size() > 1 && PathFinder::_queue.size() >= minReached) out.push_back({m, a, b});
    }
    return out;
}

void installFakeAtlas() {
    Game::assets.clear();
    auto bitmap = std::make_shared<const platform::Bitmap>(96, 48);
    auto atlas = std::make_shared<platform::TextureAtlas>("lvl1", bitmap);
    for (const Tile* kind : W::dungeonKinds()) {
        atlas->addRegion(kind->_sprite_frame + "0", {0, 0, 48, 48});
        atlas->addRegion(kind->_sprite_frame + "1", {48, 0, 48, 48});
    }
    Game::assets.addTextureAtlas("lvl1", atlas);
    auto lights = std::make_shared<platform::TextureAtlas>("lights", bitmap);
    lights->addRegion("1", {0, 0, 96, 48});
    Game::assets.addTextureAtlas("lights", lights);
    TileSets::clear();
}

void BM_GenerateLevel(benchmark::State& state) {
    auto& world = W::getInstance();
    uint64_t seed = 1;
    for (auto _ : state) {
        MathExtra::seed(seed++);
        world.init(35, 35, 1);
        world.generate(false);
        benchmark::DoNotOptimize(world.TileMap.begin());
    }
}
BENCHMARK(BM_GenerateLevel);

void BM_TrueSight_r5(benchmark::State& state) {
    auto& world = W::getInstance();
    world.init(35, 35, 1);
    const auto& maps = levels(false);
    size_t m = 0, i = 0;
    for (auto _ : state) {
        const Level& level = maps[m];
        world.TileMap = level.map;
        const Cell c = level.floor[i];
        world.TrueSight(uint32_t(c.first), uint32_t(c.second), 5);
        benchmark::DoNotOptimize(world.FOVMap.begin());
        if (++i == level.floor.size()) i = 0, m = (m + 1) % maps.size();
    }
}
BENCHMARK(BM_TrueSight_r5);

#ifdef MORVATH_HAVE_TCOD
void BM_TcodShadowFov_r5(benchmark::State& state) {
    const auto& maps = levels(false);
    std::vector<TCOD_Map*> tcodMaps;
    for (const Level& level : maps) {
        TCOD_Map* t = TCOD_map_new(35, 35);
        for (int x = 0; x < 35; ++x) {
            for (int y = 0; y < 35; ++y) {
                const Tile& cell = level.map[size_t(x)][size_t(y)];
                TCOD_map_set_properties(t, x, y, cell._can_see_thru, cell._passable);
            }
        }
        tcodMaps.push_back(t);
    }
    size_t m = 0, i = 0;
    for (auto _ : state) {
        const Cell c = maps[m].floor[i];
        TCOD_map_compute_fov(tcodMaps[m], c.first, c.second, 5, true, FOV_SHADOW);
        benchmark::DoNotOptimize(TCOD_map_is_in_fov(tcodMaps[m], c.first, c.second));
        if (++i == maps[m].floor.size()) i = 0, m = (m + 1) % maps.size();
    }
    for (TCOD_Map* t : tcodMaps) TCOD_map_delete(t);
}
BENCHMARK(BM_TcodShadowFov_r5);
#endif

// One step of the hero: the field of view and the map's pictures, walking to and fro
// along a long way through a level (pictures at the edge of sight come and go).
void BM_SightAndDrawStep(benchmark::State& state) {
    installFakeAtlas();
    auto& world = W::getInstance();
    const auto& maps = levels(true);
    const auto walks = searches(maps, 200, 1);
    const Search s = walks.empty() ? Search{0, maps[0].floor.front(), maps[0].floor.back()} : walks.front();
    world.init(35, 35, 1);
    world.TileMap = maps[size_t(s.map)].map.clone();
    const auto path = PathFinder::getBestPath(s.from.first, s.from.second, s.to.first, s.to.second, world.TileMap);
    size_t i = 0;
    int dir = 1;
    for (auto _ : state) {
        world.draw(uint32_t(path[i].x), uint32_t(path[i].y), 5);
        if (path.size() > 1) {
            if ((dir > 0 && i + 1 == path.size()) || (dir < 0 && i == 0)) dir = -dir;
            i = size_t(int64_t(i) + dir);
        }
    }
    state.counters["steps_in_walk"] = double(path.size());
    world.init(35, 35, 1);
    Game::assets.clear();
    TileSets::clear();
}
BENCHMARK(BM_SightAndDrawStep);

template <bool LargeOnly>
const std::vector<Level>& pathMaps() {
    return LargeOnly ? caverns() : levels(true);
}

template <bool LargeOnly>
const std::vector<Search>& pathPairs() {
    static const std::vector<Search> pairs = searches(pathMaps<LargeOnly>(), LargeOnly ? 300 : 0, 256);
    return pairs;
}

// The same searches, one after another, with the game's path search or the plain reference.
template <bool LargeOnly, auto search>
void BM_PathSearch(benchmark::State& state) {
    const auto& maps = pathMaps<LargeOnly>();
    const auto& pairs = pathPairs<LargeOnly>();
    size_t i = 0;
    for (auto _ : state) {
        const Search& s = pairs[i];
        auto path = search(s.from.first, s.from.second, s.to.first, s.to.second, maps[size_t(s.map)].map);
        benchmark::DoNotOptimize(path.data());
        i = (i + 1) % pairs.size();
    }
    state.counters["pairs"] = double(pairs.size());
}
BENCHMARK_TEMPLATE(BM_PathSearch, false, &PathFinder::getBestPath)->Name("BM_GetBestPath/level");
BENCHMARK_TEMPLATE(BM_PathSearch, true, &PathFinder::getBestPath)->Name("BM_GetBestPath/cavern_reach300");
BENCHMARK_TEMPLATE(BM_PathSearch, false, &path_reference::literalPath)->Name("BM_PlainPathSearch/level");
BENCHMARK_TEMPLATE(BM_PathSearch, true, &path_reference::literalPath)->Name("BM_PlainPathSearch/cavern_reach300");

#ifdef MORVATH_HAVE_TCOD
template <bool LargeOnly>
void BM_TcodAStar4(benchmark::State& state) {
    const auto& maps = pathMaps<LargeOnly>();
    const auto& pairs = pathPairs<LargeOnly>();
    std::vector<TCOD_Map*> tcodMaps;
    std::vector<TCOD_path_t> paths;
    for (const Level& level : maps) {
        TCOD_Map* t = TCOD_map_new(35, 35);
        for (int x = 0; x < 35; ++x) {
            for (int y = 0; y < 35; ++y) {
                const Tile& cell = level.map[size_t(x)][size_t(y)];
                TCOD_map_set_properties(t, x, y, cell._can_see_thru, cell._passable);
            }
        }
        tcodMaps.push_back(t);
        paths.push_back(TCOD_path_new_using_map(t, 0.0f));  // no diagonal moves
    }
    size_t i = 0;
    for (auto _ : state) {
        const Search& s = pairs[i];
        benchmark::DoNotOptimize(
            TCOD_path_compute(paths[size_t(s.map)], s.from.first, s.from.second, s.to.first, s.to.second));
        i = (i + 1) % pairs.size();
    }
    for (auto p : paths) TCOD_path_delete(p);
    for (TCOD_Map* t : tcodMaps) TCOD_map_delete(t);
}
BENCHMARK_TEMPLATE(BM_TcodAStar4, false)->Name("BM_TcodAStar4/level");
BENCHMARK_TEMPLATE(BM_TcodAStar4, true)->Name("BM_TcodAStar4/cavern_reach300");
#endif

}  // namespace
