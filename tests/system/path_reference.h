#pragma once
// The path search written the plain way, as the rules state it: every "has the queue a
// record for this cell" and every step back scans the whole queue. The tests hold the
// fast search to it and the benchmarks measure against it.
#include <cstdlib>
#include <vector>

#include "objects/TileGrid.h"
#include "system/PathFinder.h"

namespace path_reference {

using Node = PathFinder::Node;

// The waves from the target: true when one touches the start, with the queue as it
// stands at that moment.
inline bool literalWaves(int32_t sx, int32_t sy, int32_t ex, int32_t ey, const TileGrid& map,
                         std::vector<Node>& queue) {
    queue.assign(1, Node{ex, ey, 0});
    const int32_t dxs[4] = {0, 1, 0, -1}, dys[4] = {-1, 0, 1, 0};
    for (uint32_t k = 1; k <= 100; ++k) {
        std::vector<Node> previous;
        for (const Node& n : queue) {
            if (n.counter == k - 1) previous.push_back(n);
        }
        for (const Node& n : previous) {
            for (int d = 0; d < 4; ++d) {
                const int32_t x = n.x + dxs[d], y = n.y + dys[d];
                if (!map.inside(x, y) || !map[size_t(x)][size_t(y)]._passable) continue;
                if (x == sx && y == sy) return true;
                bool has = false;
                for (size_t i = 0; i < queue.size() && !has; ++i) {
                    if (queue[i].x != x || queue[i].y != y) continue;
                    has = true;
                    if (queue[i].counter > k) {
                        queue.erase(queue.begin() + long(i));
                        queue.push_back({x, y, k});
                    }
                }
                if (!has) queue.push_back({x, y, k});
            }
        }
    }
    return false;
}

inline std::vector<Node> literalPath(int32_t sx, int32_t sy, int32_t ex, int32_t ey, const TileGrid& map) {
    const Node start{sx, sy, 1000};
    std::vector<Node> path{start};
    std::vector<Node> queue;
    if (!literalWaves(sx, sy, ex, ey, map, queue)) return path;
    // The walk back: each time the first record in queue order that is lower and next to
    // the current one (diagonals included).
    Node current = start;
    while (current.counter != 0) {
        const Node* next = nullptr;
        for (size_t i = 0; i < queue.size() && !next; ++i) {
            const Node& q = queue[i];
            if (q.counter < current.counter && std::abs(q.x - current.x) <= 1 && std::abs(q.y - current.y) <= 1) {
                next = &q;
            }
        }
        if (!next) break;
        current = *next;
        path.push_back(current);
    }
    return path;
}

}  // namespace path_reference
