#include "objects/creatures/MonsterChaseField.h"

#include "system/PathFinder.h"

namespace {
constexpr int32_t wave_dx[4] = {0, 1, 0, -1};  // up, right, down, left: the search's order
constexpr int32_t wave_dy[4] = {-1, 0, 1, 0};
}  // namespace

void MonsterChaseField::spread(int32_t tx, int32_t ty, const TileGrid& map) {
    valid_ = true;
    tx_ = tx;
    ty_ = ty;
    map_ = map;
    const size_t h = map.height();
    order_.assign(map.width() * h, none);
    if (!map.inside(tx, ty)) return;
    // The queue of the search, cell by cell in the order the waves reach them; the order
    // number of a cell is its position in that queue.
    std::vector<std::pair<int32_t, int32_t>> queue{{tx, ty}};
    order_[size_t(tx) * h + size_t(ty)] = 0;
    size_t begin = 0;
    for (int32_t wave = 0; wave < PathFinder::MAX_WAVES && begin < queue.size(); ++wave) {
        const size_t end = queue.size();
        for (size_t i = begin; i < end; ++i) {
            for (int k = 0; k < 4; ++k) {
                const int32_t nx = queue[i].first + wave_dx[k], ny = queue[i].second + wave_dy[k];
                if (!map.inside(nx, ny) || !map.at(size_t(nx), size_t(ny))._passable) continue;
                uint32_t& order = order_[size_t(nx) * h + size_t(ny)];
                if (order != none) continue;
                order = uint32_t(queue.size());
                queue.emplace_back(nx, ny);
            }
        }
        begin = end;
    }
}

std::optional<std::pair<int32_t, int32_t>> MonsterChaseField::firstStep(int32_t x, int32_t y,
                                                                         int32_t tx, int32_t ty,
                                                                         const TileGrid& map) {
    if (!valid_ || tx != tx_ || ty != ty_ || !map.sameGridAs(map_)) spread(tx, ty, map);
    if (!map.inside(x, y) || !map.at(size_t(x), size_t(y))._passable) return std::nullopt;
    const size_t h = map.height();
    if (x == tx && y == ty) {
        // The search finds its own target again through any open neighbour.
        for (int k = 0; k < 4; ++k) {
            const int32_t nx = x + wave_dx[k], ny = y + wave_dy[k];
            if (map.inside(nx, ny) && map.at(size_t(nx), size_t(ny))._passable)
                return std::make_pair(tx, ty);
        }
        return std::nullopt;
    }
    // Reached within the search's waves: the search succeeds, and its first step is the
    // neighbour the waves reached first. Cells reached after the start in a search that
    // stops there come later in the queue than the start's own discoverer, so the full
    // spread picks the same neighbour.
    if (order_[size_t(x) * h + size_t(y)] == none) return std::nullopt;
    uint32_t best = none;
    std::pair<int32_t, int32_t> step{0, 0};
    for (int32_t dx = -1; dx <= 1; ++dx) {
        for (int32_t dy = -1; dy <= 1; ++dy) {
            const int32_t nx = x + dx, ny = y + dy;
            if ((dx == 0 && dy == 0) || !map.inside(nx, ny)) continue;
            const uint32_t order = order_[size_t(nx) * h + size_t(ny)];
            if (order < best) best = order, step = {nx, ny};
        }
    }
    if (best == none) return std::nullopt;
    return step;
}
