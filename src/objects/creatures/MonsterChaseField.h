#pragma once
// The chase of one monster turn. Every monster in sight chases the same target over the
// same tiles, and the path search spreads its waves from the target: so one spread of all
// its waves, made once per turn, holds every monster's search at once. The first step it
// gives is exactly element 1 of PathFinder::getBestPath from the monster's tile.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "objects/TileGrid.h"

class MonsterChaseField {
public:
    // Forgets the spread: the tiles or the target may have changed since.
    void reset() { valid_ = false; }

    // The next tile on the way from (x, y) to (tx, ty) over map, or none when the path
    // search finds no way (or the start is not passable).
    std::optional<std::pair<int32_t, int32_t>> firstStep(int32_t x, int32_t y, int32_t tx,
                                                         int32_t ty, const TileGrid& map);

private:
    static constexpr uint32_t none = UINT32_MAX;
    void spread(int32_t tx, int32_t ty, const TileGrid& map);

    bool valid_ = false;
    int32_t tx_ = 0, ty_ = 0;
    TileGrid map_;
    std::vector<uint32_t> order_;  // per cell (x * height + y): when the wave reached it
};
