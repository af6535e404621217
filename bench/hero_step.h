#pragma once
// What the turn benchmarks share: a free cell beside the hero to step to and back from.
#include <cstdint>

#include "objects/creatures/Player.h"
#include "system/level_maker.h"
#include "system/monster_generator.h"
#include "system/world_generator.h"

namespace bench_support {

// A passable neighbour of the hero's cell with no monster on it.
inline bool freeNeighbour(level_maker& level, uint32_t& nx, uint32_t& ny) {
    const auto& map = level.world->TileMap;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            const int64_t x = int64_t(level.player->X) + dx, y = int64_t(level.player->Y) + dy;
            if ((dx || dy) && map.inside(x, y) && map[x][y]._passable && level.monsters->CheckTileNoMonster(x, y)) {
                nx = uint32_t(x);
                ny = uint32_t(y);
                return true;
            }
        }
    return false;
}

}  // namespace bench_support
