#include "system/PathFinder.h"

#include <cstdlib>
#include <limits>

TileGrid PathFinder::_map;
std::vector<PathFinder::Node> PathFinder::_queue;
PathFinder::Node PathFinder::startCell;
PathFinder::Node PathFinder::endCell;
int32_t PathFinder::iterations = 0;

namespace {

constexpr uint32_t NONE = std::numeric_limits<uint32_t>::max();

// Which queue record a cell has, if any: an index per cell, valid when its stamp is
// the current search's, so a search never has to wipe the whole grid.
struct CellIndex {
    std::vector<uint32_t> stamp;
    std::vector<uint32_t> index;
    uint32_t current = 0;
    size_t height = 0;

    void begin(size_t w, size_t h) {
        if (stamp.size() != w * h || height != h) {
            stamp.assign(w * h, 0);
            index.assign(w * h, NONE);
            height = h;
            current = 0;
        }
        if (++current == 0) {  // stamps wrapped: start over
            stamp.assign(stamp.size(), 0);
            current = 1;
        }
    }
    uint32_t get(int32_t x, int32_t y) const {
        const size_t i = size_t(x) * height + size_t(y);
        return stamp[i] == current ? index[i] : NONE;
    }
    void set(int32_t x, int32_t y, uint32_t value) {
        const size_t i = size_t(x) * height + size_t(y);
        stamp[i] = current;
        index[i] = value;
    }
};

CellIndex& cellIndex() {
    static CellIndex index;
    return index;
}

constexpr int32_t WAVE_DX[4] = {0, 1, 0, -1};  // up, right, down, left
constexpr int32_t WAVE_DY[4] = {-1, 0, 1, 0};

}  // namespace

// Spreads the waves from the target; true as soon as one touches the start.
bool PathFinder::findPath() {
    CellIndex& seen = cellIndex();
    seen.begin(_map.width(), _map.height());
    _queue.clear();
    _queue.push_back(endCell);
    if (_map.inside(endCell.x, endCell.y)) seen.set(endCell.x, endCell.y, 0);
    size_t waveBegin = 0;
    for (iterations = 0; iterations < MAX_WAVES;) {
        const size_t waveEnd = _queue.size();
        if (waveBegin == waveEnd) break;  // nothing left to spread from: later waves add nothing
        const uint32_t counter = uint32_t(iterations + 1);
        for (size_t i = waveBegin; i < waveEnd; ++i) {
            const int32_t cx = _queue[i].x, cy = _queue[i].y;
            for (int k = 0; k < 4; ++k) {
                const int32_t nx = cx + WAVE_DX[k], ny = cy + WAVE_DY[k];
                if (!_map.inside(nx, ny) || !_map.at(size_t(nx), size_t(ny))._passable) continue;
                if (nx == startCell.x && ny == startCell.y) return true;
                if (seen.get(nx, ny) != NONE) continue;
                seen.set(nx, ny, uint32_t(_queue.size()));
                _queue.push_back({nx, ny, counter});
            }
        }
        waveBegin = waveEnd;
        ++iterations;
    }
    iterations = MAX_WAVES;
    _queue.clear();
    return false;
}

std::vector<PathFinder::Node> PathFinder::getBestPath(int32_t startX, int32_t startY,
                                                      int32_t endX, int32_t endY,
                                                      const TileGrid& map) {
    _map = map;
    startCell = {startX, startY, START_COUNTER};
    endCell = {endX, endY, 0};
    std::vector<Node> path{startCell};
    iterations = 0;
    // A start outside the grid or on an impassable cell is never reached by the wave.
    if (!map.inside(startX, startY) || !map.at(size_t(startX), size_t(startY))._passable) {
        _queue.clear();
        return path;
    }
    if (!findPath()) return path;

    // Walk back: the neighbour (diagonals included) with a lower counter that the wave
    // reached first. The queue is in wave order, so that is the lowest queue index.
    const CellIndex& seen = cellIndex();
    Node current = startCell;
    while (current.counter != 0) {
        if (std::abs(current.x - endX) <= 1 && std::abs(current.y - endY) <= 1) {
            path.push_back(endCell);  // the target is record 0: always first
            break;
        }
        uint32_t best = NONE;
        for (int32_t dx = -1; dx <= 1; ++dx) {
            for (int32_t dy = -1; dy <= 1; ++dy) {
                const int32_t nx = current.x + dx, ny = current.y + dy;
                if ((dx == 0 && dy == 0) || !map.inside(nx, ny)) continue;
                const uint32_t i = seen.get(nx, ny);
                if (i != NONE && i < best && _queue[i].counter < current.counter) best = i;
            }
        }
        if (best == NONE) break;  // cannot happen: the wave's own step back always exists
        current = _queue[best];
        path.push_back(current);
    }
    return path;
}
