/*
 * Checks level generation from two sides: whole levels built through the world_generator
 * singleton, and single world_decor passes run on small grids drawn as text. Whole-level tests
 * seed MathExtra, then call init, then generate, and read the result from the singleton's rooms,
 * TileMap and START/END fields. Both the singleton and the random source are shared state, so a
 * test that reads a level first seeds and builds its own. The expect helpers state the rules a
 * finished level keeps, while the last test compares complete levels with those of
 * world_reference.
 */
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "platform/debug_log.h"
#include "system/MathExtra.h"
#include "system/world_decor.h"
#include "system/world_generator.h"
#include "system/world_reference.h"

using W = world_generator;
using world_decor::KindGrid;

namespace {

bool is(const Tile& cell, const Tile& kind) { return cell.isKind(kind); }

// Generation swaps plain walls for torch and alt variants, so a finished level must be tested
// against all five kinds. Doors are not in the list, so a door standing in a corridor does not
// count as a blockage.
bool isWallKind(const Tile& cell) {
    for (const Tile* k : {&W::tile_wall, &W::tile_wall_fire, &W::tile_wall_alt2, &W::tile_wall_alt3,
                          &W::tile_wall_alt4}) {
        if (cell.isKind(*k)) return true;
    }
    return false;
}

bool isStairs(const Tile& cell) { return is(cell, W::tile_up) || is(cell, W::tile_down); }

// Rows of symbols into a grid of kinds indexed [x][y]:
// '#' wall, '.' floor, ',' light floor, 'D' door, '<' up, '>' down, 'C' chest, 'R' relic, '^' hidden trap.
KindGrid kindsOf(const std::vector<std::string>& rows) {
    // The first row sets the width, so there must be at least one row and no row may be longer
    // than the first. Cells start as wall, which is also what '#' and any unlisted symbol give.
    auto g = KindGrid::make(rows[0].size(), rows.size(), &W::tile_wall);
    for (size_t y = 0; y < rows.size(); ++y) {
        for (size_t x = 0; x < rows[y].size(); ++x) {
            const Tile* k = &W::tile_wall;
            switch (rows[y][x]) {
                case '.': k = &W::tile_floor; break;
                case ',': k = &W::tile_floor_light; break;
                case 'D': k = &W::tile_door; break;
                case '<': k = &W::tile_up; break;
                case '>': k = &W::tile_down; break;
                case 'C': k = &W::tile_chest; break;
                case 'R': k = &W::tile_statue; break;
                case '^': k = &W::tile_floor_trap_notsee; break;
                default: break;
            }
            // Text rows are y and characters are x, so the indices swap here: rows[1][2] lands in
            // g[2][1].
            g[x][y] = k;
        }
    }
    return g;
}

std::string where(uint64_t seed, size_t x, size_t y) {
    std::ostringstream s;
    s << "seed " << seed << " cell " << x << "," << y;
    return s.str();
}

}  // namespace

namespace {

// The up stairs with the entry cell on its left; the down stairs (or, on the last level,
// only its cell) in the second-to-last room.
void expectStairs(const W& world, uint64_t seed, bool last) {
    const TileGrid& map = world.TileMap;
    const auto up = world.rooms.front().center();
    EXPECT_TRUE(is(map[up.x][up.y], W::tile_up)) << seed;
    // The entry cell is the one left of the stairs. Adding on the START_X side avoids an unsigned
    // subtraction that could wrap.
    EXPECT_EQ(world.START_X + 1, up.x) << seed;
    EXPECT_EQ(world.START_Y, up.y) << seed;
    EXPECT_TRUE(map[world.START_X][world.START_Y]._passable) << seed;
    // Needs at least three rooms, which the caller asserts first. With three rooms this is index
    // 1; with two it would be index 0, the room that already holds the up stairs.
    const auto down = world.rooms[world.rooms.size() - 2].center();
    EXPECT_EQ(world.END_X, down.x) << seed;
    EXPECT_EQ(world.END_Y, down.y) << seed;
    // On the last level END_X and END_Y still name this cell, but it must not hold down stairs.
    EXPECT_EQ(is(map[down.x][down.y], W::tile_down), !last) << seed;
}

// What every cell must keep to: nothing to walk on or open in the two outer rows and
// columns, relics and chests away from stairs and doors, no two doors side by side; and
// the counts of traps and stairs.
void expectCells(const TileGrid& map, uint64_t seed, bool last) {
    // The bounds below are fixed for a 35 x 35 grid. Each comparison adds 0 or 1 to its count.
    uint32_t hidden = 0, ups = 0, downs = 0;
    for (size_t x = 0; x < 35; ++x) {
        for (size_t y = 0; y < 35; ++y) {
            const Tile& cell = map[x][y];
            hidden += is(cell, W::tile_floor_trap_notsee);
            ups += is(cell, W::tile_up);
            downs += is(cell, W::tile_down);
            if (x < 2 || y < 2 || x > 32 || y > 32) {
                EXPECT_FALSE(cell._passable || cell._openable) << where(seed, x, y);
                // Leaving here keeps the neighbour lookups in range: x and y run from 2 to 32
                // below, so the neighbours lie between 1 and 33. The counting comes earlier so
                // that stairs or a trap in the outer rows would still be counted.
                continue;
            }
            const Tile &left = map[x - 1][y], &right = map[x + 1][y], &above = map[x][y - 1], &below = map[x][y + 1];
            if (is(cell, W::tile_statue) || is(cell, W::tile_chest)) {
                EXPECT_FALSE(isStairs(left) || isStairs(right) || isStairs(above) || isStairs(below))
                    << where(seed, x, y);
                EXPECT_FALSE(is(above, W::tile_door) || is(below, W::tile_door)) << where(seed, x, y);
            }
            if (is(cell, W::tile_door)) {
                EXPECT_FALSE(is(left, W::tile_door) || is(right, W::tile_door) || is(above, W::tile_door) ||
                             is(below, W::tile_door))
                    << where(seed, x, y);
            }
        }
    }
    EXPECT_LE(hidden, 3u) << seed;
    EXPECT_EQ(ups, 1u) << seed;
    EXPECT_EQ(downs, last ? 0u : 1u) << seed;
}

// Rooms whose centres share a row or a column are joined by a straight corridor, and
// every room keeps off the two outer rows and columns.
void expectRoomsAndCorridors(const W& world, uint64_t seed) {
    const TileGrid& map = world.TileMap;
    // Corridors join a room to the one accepted just before it, so only consecutive pairs are
    // compared. A pair whose centres differ in both axes has a bent corridor and is passed over
    // here; CorridorsTurnAtTheNewColumnAndOldRow covers the bend.
    for (size_t i = 1; i < world.rooms.size(); ++i) {
        const auto a = world.rooms[i - 1].center(), b = world.rooms[i].center();
        if (a.y == b.y) {
            // The later room may lie on either side, hence min and max; both centres are part of
            // the run.
            for (uint32_t x = std::min(a.x, b.x); x <= std::max(a.x, b.x); ++x) {
                EXPECT_FALSE(isWallKind(map[x][a.y])) << where(seed, x, a.y);
            }
        }
        if (a.x == b.x) {
            for (uint32_t y = std::min(a.y, b.y); y <= std::max(a.y, b.y); ++y) {
                EXPECT_FALSE(isWallKind(map[a.x][y])) << where(seed, a.x, y);
            }
        }
    }
    for (const Room& room : world.rooms) {
        EXPECT_GE(room.x, 2) << seed;
        EXPECT_GE(room.y, 2) << seed;
        // With x2 = x + width the bound is one past the last floor column. A 4-wide room starts at
        // column 29 at most (35 - 4 - 2), so x2 is at most 33 and its floor ends at column 32.
        EXPECT_LE(room.x2, 33) << seed;
        EXPECT_LE(room.y2, 33) << seed;
    }
}

}  // namespace

TEST(Generation, LevelsKeepTheirRulesOverManySeeds) {
    auto& world = W::getInstance();
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        MathExtra::seed(seed);
        // One seed in five builds a last level, so the same loop covers levels with and without
        // down stairs.
        const bool last = seed % 5 == 0;
        world.init(35, 35, 1);
        world.generate(last);
        // This must stop the test, not just record a failure, because expectStairs indexes the
        // rooms from both ends.
        ASSERT_GE(world.rooms.size(), 3u) << seed;
        expectStairs(world, seed, last);
        expectCells(world.TileMap, seed, last);
        expectRoomsAndCorridors(world, seed);
    }
}

TEST(Generation, RoomsFollowTheDrawOrder) {
    // The first room is the first four draws: width, height, column, row.
    MathExtra::seed(77);
    // Declarators in one declaration are evaluated left to right, so width is drawn before height.
    // As arguments of one call the two draws would have no fixed order.
    const uint32_t w = MathExtra::getRandom(3, 4), h = MathExtra::getRandom(3, 4);
    // The ranges depend on the size already drawn: for w = 3 the column lies in 2 to 30. The match
    // with rooms.front() also needs the level to be kept on its first try, since a remade level
    // would start from later draws.
    const uint32_t x = MathExtra::getRandom(2, 35 - w - 2), y = MathExtra::getRandom(2, 35 - h - 2);
    auto& world = W::getInstance();
    MathExtra::seed(77);
    world.init(35, 35, 1);
    world.generate(false);
    const Room& first = world.rooms.front();
    EXPECT_EQ(first.x, int32_t(x));
    EXPECT_EQ(first.y, int32_t(y));
    EXPECT_EQ(first.width, w);
    EXPECT_EQ(first.height, h);
    // Accepted rooms stay apart and close to the one before them.
    for (size_t i = 1; i < world.rooms.size(); ++i) {
        const auto a = world.rooms[i - 1].center(), b = world.rooms[i].center();
        // The casts keep the difference signed, so 3 against 8 gives 5 whichever centre comes
        // first; an unsigned difference would wrap.
        EXPECT_LE(std::abs(int32_t(a.x) - int32_t(b.x)), 9);
        EXPECT_LE(std::abs(int32_t(a.y) - int32_t(b.y)), 9);
        for (size_t j = 0; j < i; ++j) EXPECT_FALSE(world.rooms[i].intersects(world.rooms[j]));
    }
}

TEST(Generation, SameSeedSameLevel) {
    auto& world = W::getInstance();
    MathExtra::seed(9);
    world.init(35, 35, 2);
    world.generate(false);
    // Copying a TileGrid shares its cells instead of duplicating them. The check that the grids
    // are not the same one therefore matters: if init reused the old cells, the equality check
    // would compare a grid with itself.
    const TileGrid first = world.TileMap;
    MathExtra::seed(9);
    world.init(35, 35, 2);
    world.generate(false);
    EXPECT_EQ(world.TileMap, first);
    EXPECT_FALSE(world.TileMap.sameGridAs(first));
}

TEST(Generation, SmallGridsAreMadeAgainUntilThreeRoomsFit) {
    auto& world = W::getInstance();
    uint32_t remade = 0;
    for (uint64_t seed = 1; seed <= 100; ++seed) {
        MathExtra::seed(seed);
        world.init(13, 13, 1);
        world.generate(false);
        ASSERT_GE(world.rooms.size(), 3u) << seed;
        remade += world.generation_tries > 1;
    }
    // Proves that the retry path really ran for at least one of the seeds; without it the room
    // count above could pass on first tries alone.
    EXPECT_GT(remade, 0u);
}

TEST(Generation, GridsTooSmallForThreeRoomsGiveUpAfterAHundredTries) {
    // 16 x 8 holds two rooms at most, 10 x 10 a single one. The up stairs always stay; the
    // way down goes to the other room when there is one, else there is none.
    struct Case {
        uint32_t w, h;
        size_t rooms;
    };
    auto& world = W::getInstance();
    // Height 8 is the least that still leaves a row to draw for a 4-high room: 8 - 4 - 2 = 2, so
    // the range is 2 to 2.
    for (const Case& c : {Case{16, 8, 2}, Case{10, 10, 1}}) {
        // Made anew for each case and before generate runs, so that the message from the first
        // case cannot satisfy the second.
        platform::DebugLogCapture log;
        MathExtra::seed(3);
        world.init(c.w, c.h, 1);
        world.generate(false);
        EXPECT_TRUE(log.contains("could not place three rooms")) << c.w;
        EXPECT_EQ(world.generation_tries, 100u) << c.w;
        ASSERT_EQ(world.rooms.size(), c.rooms) << c.w;
        // With two rooms the way down is in the last one, unlike the second-to-last on a full
        // level. With one room front and back are the same, so END is the cell of the up stairs.
        const auto up = world.rooms.front().center(), down = world.rooms.back().center();
        EXPECT_TRUE(is(world.TileMap[up.x][up.y], W::tile_up)) << c.w;
        uint32_t downs = 0;
        for (const Tile& cell : world.TileMap) downs += is(cell, W::tile_down);
        // Two rooms give one down stairs, a single room gives none.
        EXPECT_EQ(downs, c.rooms - 1) << c.w;
        EXPECT_EQ(world.END_X, down.x) << c.w;
        EXPECT_EQ(world.END_Y, down.y) << c.w;
    }
}

TEST(Generation, CorridorsTurnAtTheNewColumnAndOldRow) {
    struct Case {
        Room::Point from, to;
        // Here '#' marks carved floor, the opposite of the symbols that kindsOf reads.
        std::vector<std::string> carved;  // 8 x 6
    };
    const Case cases[] = {
        {{1, 2}, {6, 2}, {"........", "........", ".######.", "........", "........", "........"}},
        {{3, 0}, {3, 5}, {"...#....", "...#....", "...#....", "...#....", "...#....", "...#...."}},
        {{1, 1}, {5, 4}, {"........", ".#####..", ".....#..", ".....#..", ".....#..", "........"}},
        {{6, 4}, {2, 1}, {"........", "..#.....", "..#.....", "..#.....", "..#####.", "........"}},
    };
    for (const Case& c : cases) {
        auto g = KindGrid::make(8, 6, &W::tile_wall);
        // The first leg follows the old row to the new column, the second follows the new column.
        // From (6,4) to (2,1) that is row 4 over columns 2 to 6, then column 2 over rows 1 to 4.
        world_decor::carveCorridor(g, c.from, c.to);
        for (size_t y = 0; y < 6; ++y) {
            for (size_t x = 0; x < 8; ++x) {
                EXPECT_EQ(g[x][y] != &W::tile_wall, c.carved[y][x] == '#')
                    << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y << " at " << x
                    << "," << y;
            }
        }
    }
}

TEST(Generation, CarvedFloorIsACheckerboard) {
    auto g = KindGrid::make(8, 8, &W::tile_wall);
    // Column 2, row 3, 4 wide and 3 high: columns 2 to 5 and rows 3 to 5. The corner (2,3) has an
    // odd sum and so is light floor, (3,3) is plain.
    world_decor::carveRoom(g, Room(2, 3, 4, 3));
    for (int32_t x = 2; x < 6; ++x) {
        for (int32_t y = 3; y < 6; ++y) {
            EXPECT_EQ(g[size_t(x)][size_t(y)], (x + y) % 2 == 0 ? &W::tile_floor : &W::tile_floor_light);
        }
    }
    // The cells just past the left, right and lower edges must stay wall, which catches a loop
    // that runs one too far.
    EXPECT_EQ(g[1][3], &W::tile_wall);
    EXPECT_EQ(g[6][3], &W::tile_wall);
    EXPECT_EQ(g[2][6], &W::tile_wall);
}

TEST(Generation, DoorsAtCorridorMouths) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        int32_t x, y;
        bool door;
    };
    const Case cases[] = {
        {"left-right corridor, room to the right", {"#####", "###..", "#....", "###..", "#####"}, 2, 2, true},
        {"left-right corridor, room to the left", {"#####", "..###", "....#", "..###", "#####"}, 2, 2, true},
        {"up-down corridor, room below", {"##.##", "##.##", "#...#", "#...#", "#####"}, 2, 1, true},
        {"up-down corridor, room above", {"#####", "#...#", "#...#", "##.##", "##.##"}, 2, 3, true},
        {"corridor through open floor", {"#####", "#...#", "#...#", "#...#", "#####"}, 2, 2, false},
        {"plain corridor", {"#####", "#####", ".....", "#####", "#####"}, 2, 2, false},
        {"one room corner missing", {"#####", "###..", "#....", "####.", "#####"}, 2, 2, false},
    };
    for (const Case& c : cases) {
        auto g = kindsOf(c.rows);
        world_decor::placeDoors(g);
        // Only the named cell is checked, though the pass covers the whole grid. A door needs
        // walls on two opposite sides, floor on the other two, and both corners of one floor side
        // open. In the last case (3,1) is floor but (3,3) is wall, so no door is set.
        EXPECT_EQ(g[size_t(c.x)][size_t(c.y)] == &W::tile_door, c.door) << c.what;
    }
}

TEST(Generation, RelicsAndChestsStandAgainstAWallAwayFromDoorsAndStairs) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        bool fits;
    };
    // The cell tested is always (2, 1).
    const Case cases[] = {
        {"against a wall in open floor", {"#####", "#...#", "#...#", "#####"}, true},
        {"light floor counts as floor", {"#####", "#,.,#", "#,,,#", "#####"}, true},
        {"door above", {"##D##", "#...#", "#...#", "#####"}, false},
        {"open floor above", {"#...#", "#...#", "#...#", "#####"}, false},
        {"door below", {"#####", "#...#", "#.D.#", "#####"}, false},
        {"wall on the left", {"#####", "##..#", "#...#", "#####"}, false},
        {"stairs below", {"#####", "#...#", "#.<.#", "#####"}, false},
        {"stairs on the right", {"#####", "#..>#", "#...#", "#####"}, false},
        {"lower corner not floor", {"#####", "#...#", "#C..#", "#####"}, false},
        {"a trap is not floor", {"#####", "#.^.#", "#...#", "#####"}, false},
    };
    for (const Case& c : cases) {
        const auto g = kindsOf(c.rows);
        // The cell above must block sight without being a door, and the two lower corners must be
        // floor. The chest case fails because the chest stands on the lower left corner, (1,2).
        EXPECT_EQ(world_decor::fitsRelic(g, 2, 1), c.fits) << c.what;
    }
}

TEST(Generation, GrassGrowsOnlyOnFloor) {
    // Floor all round, with one of each feature that grass must leave alone.
    const std::vector<std::string> rows{"##########", "#........#", "#.D.<.>..#", "#..C.R.^.#",
                                        "#........#", "##########"};
    for (uint64_t seed = 1; seed <= 50; ++seed) {
        MathExtra::seed(seed);
        auto g = kindsOf(rows);
        // Seeding must come first, as spreading starts from grass that is already there.
        world_decor::seedGrass(g);
        world_decor::spreadGrass(g);
        // Built afresh from the text, because both passes changed g in place.
        const auto before = kindsOf(rows);
        for (size_t x = 0; x < g.width(); ++x) {
            for (size_t y = 0; y < g.height(); ++y) {
                if (g[x][y] == &W::tile_grass) {
                    EXPECT_TRUE(world_decor::isFloor(before[x][y])) << where(seed, x, y);
                } else {
                    // Kinds are compared by address, so a door, stairs, chest, relic or trap
                    // replaced by anything other than grass fails here.
                    EXPECT_EQ(g[x][y], before[x][y]) << where(seed, x, y);
                }
            }
        }
    }
}

TEST(Generation, AtMostThreeHiddenTraps) {
    // A long corridor offers many trap places; the fourth is never laid.
    MathExtra::seed(5);
    uint32_t most = 0;
    for (int round = 0; round < 40; ++round) {
        auto g = KindGrid::make(60, 3, &W::tile_wall);
        // Carves row 1 from column 1 to 58. Each of these cells has wall above and below, which
        // makes it a place for a trap, and no relic fits because the lower corners are wall.
        for (int32_t x = 1; x < 59; ++x) world_decor::carveFloor(g, x, 1);
        world_decor::placeRelicsAndTraps(g);
        uint32_t traps = 0;
        for (const Tile* k : g) traps += k == &W::tile_floor_trap_notsee;
        EXPECT_LE(traps, 3u);
        most = std::max(most, traps);
    }
    // Shows that the limit was reached in some round; otherwise the upper bound would say little.
    EXPECT_EQ(most, 3u);
}

TEST(Generation, DrawForDrawAsThePlainRules) {
    // Rooms, corridors, stairs and every decoration pass with its draws in rule order;
    // the small grid is often made again, drawing on from the same source.
    auto& world = W::getInstance();
    uint32_t remade = 0;
    for (auto [w, h] : {std::pair{35, 35}, {13, 13}}) {
        for (uint64_t seed = 1; seed <= 200; ++seed) {
            const bool last = seed % 4 == 0;
            MathExtra::seed(seed);
            world_reference::Level expected = world_reference::generate(w, h, last);
            uint32_t tries = 1;
            // A retry draws on without seeding again, just as the game does, and the first making
            // counts towards the hundred.
            for (; !expected.threeRooms && tries < 100; ++tries) expected = world_reference::generate(w, h, last);
            ASSERT_TRUE(expected.threeRooms) << seed;
            remade += tries > 1;
            // Back to the same seed, so that the generator sees the very sequence the reference
            // consumed.
            MathExtra::seed(seed);
            world.init(uint32_t(w), uint32_t(h), 1);
            world.generate(last);
            EXPECT_EQ(world.generation_tries, tries) << seed;
            EXPECT_EQ(world.START_X, expected.startX) << seed;
            EXPECT_EQ(world.START_Y, expected.startY) << seed;
            EXPECT_EQ(world.END_X, expected.endX) << seed;
            EXPECT_EQ(world.END_Y, expected.endY) << seed;
            for (size_t x = 0; x < size_t(w); ++x) {
                for (size_t y = 0; y < size_t(h); ++y) {
                    // Compares whole Tile records with the kind the reference points to. It stops
                    // at the first difference, since one draw out of step shifts the cells that
                    // follow.
                    ASSERT_EQ(world.TileMap[x][y], *expected.cells[x][y]) << where(seed, x, y) << " grid " << w;
                }
            }
        }
    }
    EXPECT_GT(remade, 0u);
}
