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
constexpr uint32_t BORDER = std::numeric_limits<uint32_t>::max();  // stamp of the frame cells

// What the current search knows of each cell, on the grid framed by one cell on every
// side: a cell is known when its stamp is the search's own (or it is in the frame,
// outside the grid); `index` is then its queue record, or NONE for an impassable cell.
// Stamps spare a search from wiping the whole grid, so it costs what it reaches.
struct CellIndex {
    struct Entry {
        uint32_t stamp = 0;
        uint32_t index = NONE;
    };
    std::vector<Entry> cells;
    std::vector<uint32_t> wave;  // framed index of each queue record
    size_t width = 0, height = 0, stride = 0;  // stride: framed column length
    uint32_t current = 0;

    void begin(size_t w, size_t h) {
        if (w != width || h != height || ++current == BORDER) {
            width = w;
            height = h;
            stride = h + 2;
            cells.assign((w + 2) * stride, Entry{});
            for (size_t x = 0; x < w + 2; ++x) {
                for (size_t y = 0; y < stride; ++y) {
                    if (x == 0 || y == 0 || x == w + 1 || y == h + 1) cells[x * stride + y].stamp = BORDER;
                }
            }
            current = 1;
        }
    }
    size_t framed(int32_t x, int32_t y) const { return size_t(x + 1) * stride + size_t(y + 1); }
    bool known(size_t i) const { return cells[i].stamp == current || cells[i].stamp == BORDER; }
    // The queue record of a cell reached by this search, or NONE.
    uint32_t record(size_t i) const { return cells[i].stamp == current ? cells[i].index : NONE; }
    void mark(size_t i, uint32_t index) { cells[i] = {current, index}; }
};

CellIndex& cellIndex() {
    static CellIndex index;
    return index;
}

}  // namespace

// Spreads the waves from the target; true as soon as one touches the start.
bool PathFinder::findPath() {
    CellIndex& known = cellIndex();
    known.begin(_map.width(), _map.height());
    const Tile* tiles = _map.begin();
    const int32_t h = int32_t(_map.height());
    const int64_t stride = int64_t(known.stride);
    // Neighbours in wave order: up, right, down, left, as steps in the framed index
    // and in the grid's own cells.
    const int64_t framedStep[4] = {-1, stride, 1, -stride};
    const int64_t tileStep[4] = {-1, h, 1, -h};
    const int32_t dx[4] = {0, 1, 0, -1}, dy[4] = {-1, 0, 1, 0};
    const size_t start = known.framed(startCell.x, startCell.y);

    _queue.clear();
    known.wave.clear();
    _queue.push_back(endCell);
    known.wave.push_back(_map.inside(endCell.x, endCell.y) ? known.framed(endCell.x, endCell.y) : 0);
    if (_map.inside(endCell.x, endCell.y)) known.mark(known.wave[0], 0);
    size_t waveBegin = 0;
    for (iterations = 0; iterations < MAX_WAVES;) {
        const size_t waveEnd = _queue.size();
        if (waveBegin == waveEnd) break;  // nothing left to spread from: later waves add nothing
        const uint32_t counter = uint32_t(iterations + 1);
        for (size_t q = waveBegin; q < waveEnd; ++q) {
            const Node from = _queue[q];
            if (!_map.inside(from.x, from.y)) {
                // Only a target just outside the grid: look at its neighbours the slow way.
                for (int k = 0; k < 4; ++k) {
                    const int32_t nx = from.x + dx[k], ny = from.y + dy[k];
                    if (!_map.inside(nx, ny) || !_map.at(size_t(nx), size_t(ny))._passable) continue;
                    const size_t n = known.framed(nx, ny);
                    if (n == start) return true;
                    if (known.known(n)) continue;
                    known.mark(n, uint32_t(_queue.size()));
                    _queue.push_back({nx, ny, counter});
                    known.wave.push_back(n);
                }
                continue;
            }
            const size_t framedFrom = known.wave[q];
            const int64_t tileFrom = int64_t(from.x) * h + from.y;
            for (int k = 0; k < 4; ++k) {
                const size_t n = size_t(int64_t(framedFrom) + framedStep[k]);
                if (n == start) return true;  // the start is passable and inside the grid
                if (known.known(n)) continue;
                if (!tiles[tileFrom + tileStep[k]]._passable) {
                    known.mark(n, NONE);
                    continue;
                }
                known.mark(n, uint32_t(_queue.size()));
                _queue.push_back({from.x + dx[k], from.y + dy[k], counter});
                known.wave.push_back(n);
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
    // A start outside the grid or on an impassable cell is never reached by the wave,
    // and a target two cells or more outside the grid has no neighbour in it.
    const bool targetNear = endX >= -1 && endY >= -1 && int64_t(endX) <= int64_t(map.width()) &&
                            int64_t(endY) <= int64_t(map.height());
    if (!map.inside(startX, startY) || !map.at(size_t(startX), size_t(startY))._passable || !targetNear) {
        _queue.clear();
        if (!targetNear) iterations = MAX_WAVES;
        return path;
    }
    if (!findPath()) return path;

    // Walk back: the neighbour (diagonals included) with a lower counter that the wave
    // reached first. The queue is in wave order, so that is the lowest queue index.
    const CellIndex& known = cellIndex();
    const int64_t stride = int64_t(known.stride);
    const int64_t around[8] = {-stride - 1, -stride, -stride + 1, -1, 1, stride - 1, stride, stride + 1};
    Node current = startCell;
    size_t framedCurrent = known.framed(startX, startY);
    while (current.counter != 0) {
        if (std::abs(current.x - endX) <= 1 && std::abs(current.y - endY) <= 1) {
            path.push_back(endCell);  // the target is record 0: always first
            break;
        }
        uint32_t best = NONE;
        for (int64_t step : around) {
            const uint32_t i = known.record(size_t(int64_t(framedCurrent) + step));
            if (i < best && _queue[i].counter < current.counter) best = i;
        }
        if (best == NONE) break;  // cannot happen: the wave's own step back always exists
        current = _queue[best];
        framedCurrent = known.wave[best];
        path.push_back(current);
    }
    return path;
}
