#include "system/PathFinder.h"

#include <cstdlib>
#include <limits>

TileGrid PathFinder::_map;
std::vector<PathFinder::Node> PathFinder::_queue;
PathFinder::Node PathFinder::startCell;
PathFinder::Node PathFinder::endCell;
int32_t PathFinder::iterations = 0;

namespace {

using Node = PathFinder::Node;

constexpr uint32_t NONE = std::numeric_limits<uint32_t>::max();
constexpr uint32_t BORDER = std::numeric_limits<uint32_t>::max();  // stamp of the frame cells

// What the current search knows of each cell, on the grid framed by one cell on every
// side (columns by x, like the grid). A cell is known when its stamp is at least the
// search's own: reached or found impassable by this search, or in the frame outside
// the grid. `index` is then its record in `nodes`, or NONE for an impassable cell.
// Stamps spare a search from wiping the grid, so that it costs what it reaches.
struct SearchState {
    struct Entry {
        uint32_t stamp = 0;
        uint32_t index = NONE;
    };
    std::vector<Entry> cells;
    std::vector<Node> nodes;       // the wave's records, in the order added
    std::vector<uint32_t> framed;  // framed index of each record
    size_t count = 0;              // records in use
    size_t width = 0, height = 0, stride = 0;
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
            // Room for every cell, the target and one spare slot for unconditional writes.
            nodes.assign(w * h + 2, Node{});
            framed.assign(w * h + 2, 0);
            current = 1;
        }
        count = 0;
    }
    size_t framedOf(int32_t x, int32_t y) const { return size_t(x + 1) * stride + size_t(y + 1); }
    bool known(size_t i) const { return cells[i].stamp >= current; }
    // The record of a cell reached by this search, or NONE.
    uint32_t record(size_t i) const { return cells[i].stamp == current ? cells[i].index : NONE; }
    void append(size_t i, Node node) {
        cells[i] = {current, uint32_t(count)};
        nodes[count] = node;
        framed[count] = uint32_t(i);
        ++count;
    }
};

SearchState& state() {
    static SearchState s;
    return s;
}

constexpr int32_t DX[4] = {0, 1, 0, -1};  // wave order: up, right, down, left
constexpr int32_t DY[4] = {-1, 0, 1, 0};

// A target on the ring just outside the grid: its neighbours the plain way.
bool spreadFromOutside(SearchState& s, const TileGrid& map, Node from, uint32_t counter, size_t start) {
    for (int k = 0; k < 4; ++k) {
        const int32_t nx = from.x + DX[k], ny = from.y + DY[k];
        if (!map.inside(nx, ny) || !map.at(size_t(nx), size_t(ny))._passable) continue;
        const size_t n = s.framedOf(nx, ny);
        if (n == start) return true;
        if (!s.known(n)) s.append(n, {nx, ny, counter});
    }
    return false;
}

// Looks at a record's four neighbours in wave order and appends the passable ones not
// reached before; true when a neighbour is the start. The common case runs without
// branches on the cells' contents (they are what the wave cannot predict).
bool spread(SearchState& s, const TileGrid& map, size_t q, uint32_t counter, size_t start) {
    const Node from = s.nodes[q];
    if (!map.inside(from.x, from.y)) return spreadFromOutside(s, map, from, counter, start);
    const Tile* tiles = map.begin();
    const int64_t h = int64_t(map.height()), stride = int64_t(s.stride);
    const int64_t framedStep[4] = {-1, stride, 1, -stride};
    const int64_t tileStep[4] = {-1, h, 1, -h};
    const size_t framedFrom = s.framed[q];
    const int64_t tileFrom = int64_t(from.x) * h + from.y;
    for (int k = 0; k < 4; ++k) {
        const size_t n = size_t(int64_t(framedFrom) + framedStep[k]);
        if (n == start) return true;  // the start is passable and inside the grid
        SearchState::Entry& cell = s.cells[n];
        const bool fresh = cell.stamp < s.current;  // frame cells are never fresh
        // Only a fresh cell's tile is read: a known one may lie outside the grid.
        const bool open = fresh && tiles[fresh ? tileFrom + tileStep[k] : tileFrom]._passable;
        if (fresh) cell = {s.current, open ? uint32_t(s.count) : NONE};
        s.nodes[s.count] = {from.x + DX[k], from.y + DY[k], counter};
        s.framed[s.count] = uint32_t(n);
        s.count += open;
    }
    return false;
}

}  // namespace

// Spreads the waves from the target; true as soon as one touches the start.
bool PathFinder::findPath() {
    SearchState& s = state();
    s.begin(_map.width(), _map.height());
    const size_t start = s.framedOf(startCell.x, startCell.y);
    if (_map.inside(endCell.x, endCell.y)) {
        s.append(s.framedOf(endCell.x, endCell.y), endCell);
    } else {
        s.nodes[0] = endCell;
        s.count = 1;
    }
    size_t waveBegin = 0;
    for (iterations = 0; iterations < MAX_WAVES; ++iterations) {
        const size_t waveEnd = s.count;
        if (waveBegin == waveEnd) break;  // nothing left to spread from: later waves add nothing
        for (size_t q = waveBegin; q < waveEnd; ++q) {
            if (spread(s, _map, q, uint32_t(iterations + 1), start)) {
                _queue.assign(s.nodes.begin(), s.nodes.begin() + long(s.count));
                return true;
            }
        }
        waveBegin = waveEnd;
    }
    iterations = MAX_WAVES;
    _queue.clear();
    return false;
}

// The step back from a record: the neighbour (diagonals included) with a lower counter
// that the wave reached first, which is the lowest queue index since the queue is in
// wave order. The target (record 0) is always first when it is a neighbour.
uint32_t PathFinder::stepBack(const Node& current, size_t framedCurrent) {
    if (std::abs(current.x - endCell.x) <= 1 && std::abs(current.y - endCell.y) <= 1) return 0;
    const SearchState& s = state();
    const int64_t stride = int64_t(s.stride);
    const int64_t around[8] = {-stride - 1, -stride, -stride + 1, -1, 1, stride - 1, stride, stride + 1};
    uint32_t best = NONE;
    for (int64_t step : around) {
        const uint32_t i = s.record(size_t(int64_t(framedCurrent) + step));
        if (i < best && s.nodes[i].counter < current.counter) best = i;
    }
    return best;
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
    const SearchState& s = state();
    path.reserve(size_t(iterations) + 3);  // the start was reached in wave iterations + 1
    size_t framed = s.framedOf(startX, startY);
    for (Node current = startCell; current.counter != 0;) {
        const uint32_t next = stepBack(current, framed);
        if (next == NONE) break;  // cannot happen: the wave's own step back always exists
        current = s.nodes[next];
        framed = s.framed[next];
        path.push_back(current);
    }
    return path;
}
