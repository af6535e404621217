/*
 * Checks the grid path search on small drawn maps, on a long winding corridor and on generated or
 * random grids, often against a plain reference search that must give the same path. A path lists
 * its nodes from start to target, with counter 1000 on the start and 0 on the target; a path of
 * just the start means that no way was found. The search keeps its queue and wave count in static
 * members, which can be read after a call. Levels come from the shared world generator and the
 * shared random generator, so the tests that use them seed first.
 */
#include "system/PathFinder.h"

#include <gtest/gtest.h>

#include "system/path_reference.h"

#include <cstdlib>
#include <sstream>
#include <string>

#include "system/MathExtra.h"
#include "system/world_generator.h"

using W = world_generator;
using Node = PathFinder::Node;

namespace {

// Rows of text, '.' floor, '#' wall, 'c' chest; returned indexed [x][y].
TileGrid gridOf(const std::vector<std::string>& rows) {
    // The first row sets the width, so there must be at least one row and none may be longer than
    // the first. A shorter row is padded with wall.
    auto g = TileGrid::make(rows[0].size(), rows.size(), W::tile_wall);
    for (size_t y = 0; y < rows.size(); ++y) {
        for (size_t x = 0; x < rows[y].size(); ++x) {
            const char c = rows[y][x];
            g[x][y] = c == '.' ? W::tile_floor : c == 'c' ? W::tile_chest : W::tile_wall;
        }
    }
    return g;
}

// Turns a path into text so that a failed comparison shows the route. Counters are left out and
// have to be checked separately.
std::string cells(const std::vector<Node>& path) {
    std::ostringstream s;
    for (const Node& n : path) s << "(" << n.x << "," << n.y << ")";
    return s.str();
}

// A corridor that winds down a grid, with its cells in order from its first end.
std::vector<std::pair<int32_t, int32_t>> carveSnake(TileGrid& g) {
    // Position in this list equals the number of sideways and up-or-down moves from the first
    // cell, which lets a test pick a cell at an exact distance. That holds because the corridor is
    // one cell wide and the list follows it without gaps.
    std::vector<std::pair<int32_t, int32_t>> order;
    const int32_t w = int32_t(g.width()), h = int32_t(g.height());
    for (int32_t y = 1; y < h - 1; y += 2) {
        // Carved rows are 1, 3, 5 and so on. Halving gives 0, 1, 2, so the direction alternates:
        // row 1 runs right, row 3 left, row 5 right.
        const bool rightward = (y / 2) % 2 == 0;
        for (int32_t i = 1; i < w - 1; ++i) {
            // With a width of 35, a leftward row starts at x = 33 (i = 1) and ends at x = 1 (i =
            // 33), staying off the outer wall.
            const int32_t x = rightward ? i : w - 1 - i;
            g[size_t(x)][size_t(y)] = W::tile_floor;
            order.push_back({x, y});
        }
        // The link down to the next row sits at the end where this row finished. The last carved
        // row gets none, as it would lead nowhere.
        if (y + 2 < h - 1) {
            const int32_t x = rightward ? w - 2 : 1;
            g[size_t(x)][size_t(y + 1)] = W::tile_floor;
            order.push_back({x, y + 1});
        }
    }
    return order;
}

}  // namespace

TEST(PathFinder, SmallCases) {
    const TileGrid open = gridOf({"#####", "#...#", "#...#", "#...#", "#####"});
    const TileGrid walled = gridOf({"#####", "#.#.#", "###.#", "#...#", "#####"});
    const TileGrid edgeToEdge = gridOf({"...", "...", "..."});
    struct Case {
        const char* what;
        // A reference, so the grids have to be declared before the table and outlive it.
        const TileGrid& map;
        int32_t sx, sy, ex, ey;
        const char* expected;
    };
    // A start must be a passable cell inside the grid, or the result is just the start. A target
    // may be a wall, or lie one cell outside the grid: x = -1 is reached, x = -2 is not. When
    // start and target are the same cell it appears twice, once with counter 1000 and once with 0.
    const Case cases[] = {
        {"next to the target", open, 1, 1, 2, 1, "(1,1)(2,1)"},
        {"diagonal to the target", open, 1, 1, 2, 2, "(1,1)(2,2)"},
        {"across the room, diagonals taken", open, 1, 1, 3, 3, "(1,1)(2,2)(3,3)"},
        {"target walled off", walled, 1, 1, 3, 3, "(1,1)"},
        {"start on a wall", open, 0, 0, 2, 2, "(0,0)"},
        {"start outside the grid", open, -1, 2, 2, 2, "(-1,2)"},
        {"target is a wall next to the room", open, 1, 2, 0, 2, "(1,2)(0,2)"},
        {"start on the target", open, 2, 2, 2, 2, "(2,2)(2,2)"},
        {"target just outside the grid", edgeToEdge, 2, 1, -1, 1, "(2,1)(1,1)(0,1)(-1,1)"},
        {"target far outside the grid", edgeToEdge, 2, 1, -2, 1, "(2,1)"},
    };
    for (const Case& c : cases) {
        const auto path = PathFinder::getBestPath(c.sx, c.sy, c.ex, c.ey, c.map);
        EXPECT_EQ(cells(path), c.expected) << c.what;
        EXPECT_EQ(path.front().counter, 1000u) << c.what;
        if (path.size() > 1) {
            EXPECT_EQ(path.back().counter, 0u) << c.what;
        }
        EXPECT_EQ(path, path_reference::literalPath(c.sx, c.sy, c.ex, c.ey, c.map)) << c.what;
    }
}

TEST(PathFinder, EqualWaysFollowTheWaveOrder) {
    // Around a pillar both ways are four moves long; the wave looks up, right, down,
    // left, so the way by the right-hand side of the target is reached first.
    const TileGrid pillar = gridOf({"...", ".#.", "..."});
    EXPECT_EQ(cells(PathFinder::getBestPath(2, 2, 0, 0, pillar)), "(2,2)(2,1)(1,0)(0,0)");
    // Now the target is the bottom right corner, so the cell above it, (2,1), is looked at first.
    // The route has the same cells as the one before, in reverse.
    EXPECT_EQ(cells(PathFinder::getBestPath(0, 0, 2, 2, pillar)), "(0,0)(1,0)(2,1)(2,2)");
}

TEST(PathFinder, GivesUpAfterAHundredWaves) {
    auto g = TileGrid::make(35, 35, W::tile_wall);
    const auto snake = carveSnake(g);
    // Guards the indexes 100 and 101 used below.
    ASSERT_GT(snake.size(), 102u);
    const auto [tx, ty] = snake[0];
    // A row and its link take 34 entries on this grid, so entry 100 is (33,5), the end of the
    // third row, and entry 101 is (33,6), the link below it. The limit counts steps of the wave,
    // which does not move diagonally; the returned path may still cut a bend and have fewer nodes.
    const auto [nearX, nearY] = snake[100];  // 100 moves along the corridor
    const auto [farX, farY] = snake[101];
    const auto found = PathFinder::getBestPath(nearX, nearY, tx, ty, g);
    ASSERT_GT(found.size(), 1u);
    EXPECT_EQ(found.back(), (Node{tx, ty, 0}));
    EXPECT_EQ(found, path_reference::literalPath(nearX, nearY, tx, ty, g));
    EXPECT_EQ(cells(PathFinder::getBestPath(farX, farY, tx, ty, g)), cells({Node{farX, farY, 1000}}));
    // These read the static state left by the last search, the one that failed: nothing may remain
    // queued for the next call, and the count stops at exactly 100.
    EXPECT_TRUE(PathFinder::_queue.empty());
    EXPECT_EQ(PathFinder::iterations, 100);
}

TEST(PathFinder, AChestAsTargetEndsOnTheChest) {
    const TileGrid room = gridOf({"#######", "#.....#", "#..c..#", "#.....#", "#######"});
    const auto path = PathFinder::getBestPath(1, 1, 3, 2, room);
    // Two nodes are needed before the second-last one can be read; with a lone start the index
    // below would wrap around.
    ASSERT_GE(path.size(), 2u);
    EXPECT_EQ(path.back(), (Node{3, 2, 0}));
    const Node& before = path[path.size() - 2];
    EXPECT_TRUE(room[size_t(before.x)][size_t(before.y)]._passable);
    EXPECT_LE(std::abs(before.x - 3), 1);
    EXPECT_LE(std::abs(before.y - 2), 1);
}

TEST(PathFinder, EveryStepGoesToANeighbourOverPassableCells) {
    MathExtra::seed(11);
    auto& world = W::getInstance();
    world.init(35, 35, 1);
    world.generate(false);
    const TileGrid& map = world.TileMap;
    std::vector<std::pair<int32_t, int32_t>> floor;
    for (int32_t x = 0; x < 35; ++x) {
        for (int32_t y = 0; y < 35; ++y) {
            // Starts and targets are later drawn from this list, so neither is ever a wall.
            if (map[size_t(x)][size_t(y)]._passable) floor.push_back({x, y});
        }
    }
    const uint32_t last = uint32_t(floor.size() - 1);
    int walks = 0;
    for (int i = 0; i < 300; ++i) {
        const auto [sx, sy] = floor[MathExtra::getRandom(0, last)];
        const auto [ex, ey] = floor[MathExtra::getRandom(0, last)];
        const auto path = PathFinder::getBestPath(sx, sy, ex, ey, map);
        // Paths of one or two nodes are a failed search or a single step and have no inner cell to
        // check.
        if (path.size() < 3) continue;
        ++walks;
        for (size_t k = 1; k < path.size(); ++k) {
            EXPECT_LE(std::abs(path[k].x - path[k - 1].x), 1);
            EXPECT_LE(std::abs(path[k].y - path[k - 1].y), 1);
            // Strictly falling counters also prove that a path cannot visit the same step twice or
            // walk in a circle.
            EXPECT_LT(path[k].counter, path[k - 1].counter);
            // The last node is exempt because the search accepts a target that is not passable, as
            // SmallCases shows with a wall.
            if (k + 1 < path.size()) {
                EXPECT_TRUE(map[size_t(path[k].x)][size_t(path[k].y)]._passable);
            }
        }
    }
    // Without a minimum, the test would pass even if each search had been skipped.
    EXPECT_GT(walks, 10);
}

TEST(PathFinder, SameAsThePlainSearchOnRandomGrids) {
    MathExtra::seed(2024);
    auto& world = W::getInstance();
    int compared = 0, found = 0;
    for (int round = 0; round < 400; ++round) {
        TileGrid map;
        // Even rounds use a generated level, and every fifth of those (rounds 0, 10, 20 and so on)
        // passes true to generate(). Odd rounds scatter floor at random over a grid of 2 to 35
        // cells a side.
        if (round % 2 == 0) {
            world.init(35, 35, 1);
            world.generate(round % 10 == 0);
            map = world.TileMap;
        } else {
            const uint32_t w = MathExtra::getRandom(2, 35), h = MathExtra::getRandom(2, 35);
            const uint32_t openness = MathExtra::getRandom(40, 95);
            map = TileGrid::make(w, h, W::tile_wall);
            for (auto& cell : map) {
                // The draw has 100 possible values, so openness is a percentage: 40 opens about 40
                // cells in 100.
                if (MathExtra::getRandom(0, 99) < openness) cell = W::tile_floor;
            }
        }
        for (int pair = 0; pair < 8; ++pair) {
            const int32_t sx = int32_t(MathExtra::getRandom(0, uint32_t(map.width() - 1)));
            const int32_t sy = int32_t(MathExtra::getRandom(0, uint32_t(map.height() - 1)));
            // Now and then a target on the ring just outside the grid.
            const uint32_t out = pair == 7 ? 1 : 0;
            // For a width of 10 the usual draw is 0..9. With out = 1 it is 0..11 less 1, which
            // gives -1..10 and so includes the ring. The cast comes before the subtraction so that
            // -1 stays negative.
            const int32_t ex = int32_t(MathExtra::getRandom(0, uint32_t(map.width() - 1) + 2 * out)) - int32_t(out);
            const int32_t ey = int32_t(MathExtra::getRandom(0, uint32_t(map.height() - 1) + 2 * out)) - int32_t(out);
            const auto fast = PathFinder::getBestPath(sx, sy, ex, ey, map);
            // Stops at the first difference. The fixed seed means the printed round and cells come
            // up again on the next run.
            ASSERT_EQ(fast, path_reference::literalPath(sx, sy, ex, ey, map))
                << "round " << round << " from " << sx << "," << sy << " to " << ex << "," << ey;
            ++compared;
            found += fast.size() > 1;
        }
    }
    // Both outcomes must have been exercised for the comparison to mean anything.
    EXPECT_GT(found, compared / 10);
    // The first bound alone would hold if each search succeeded; this one requires at least one
    // pair without a way.
    EXPECT_LT(found, compared);
}
