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

inline std::vector<Node> literalPath(int32_t sx, int32_t sy, int32_t ex, int32_t ey, const TileGrid& map) {
    const Node start{sx, sy, 1000};
    std::vector<Node> queue{{ex, ey, 0}};
    const int32_t dxs[4] = {0, 1, 0, -1}, dys[4] = {-1, 0, 1, 0};
    bool found = false;
    for (int32_t waves = 0; waves < 100 && !found;) {
        const uint32_t k = uint32_t(waves + 1);
        std::vector<Node> previous;
        for (const Node& n : queue) {
            if (n.counter == k - 1) previous.push_back(n);
        }
        for (const Node& n : previous) {
            for (int d = 0; d < 4 && !found; ++d) {
                const int32_t x = n.x + dxs[d], y = n.y + dys[d];
                if (!map.inside(x, y) || !map[size_t(x)][size_t(y)]._passable) continue;
                if (x == sx && y == sy) {
                    found = true;
                    break;
                }
                bool has = false;
                for (size_t i = 0; i < queue.size(); ++i) {
                    if (queue[i].x == x && queue[i].y == y) {
                        has = true;
                        if (queue[i].counter > k) {
                            queue.erase(queue.begin() + long(i));
                            queue.push_back({x, y, k});
                        }
                        break;
                    }
                }
                if (!has) queue.push_back({x, y, k});
            }
            if (found) break;
        }
        if (!found) ++waves;
    }
    std::vector<Node> path{start};
    if (!found) return path;
    Node current = start;
    while (current.counter != 0) {
        bool stepped = false;
        for (const Node& q : queue) {
            if (q.counter < current.counter && std::abs(q.x - current.x) <= 1 &&
                std::abs(q.y - current.y) <= 1) {
                current = q;
                path.push_back(q);
                stepped = true;
                break;
            }
        }
        if (!stepped) break;
    }
    return path;
}

}  // namespace path_reference
