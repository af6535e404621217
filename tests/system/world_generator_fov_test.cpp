#include <gtest/gtest.h>

#include <sstream>

#include "system/MathExtra.h"
#include "system/world_generator.h"
#include "system/world_reference.h"

using W = world_generator;

namespace {

// An open floor grid of the given size with walls at the listed cells.
W& openFloor(uint32_t w, uint32_t h, std::initializer_list<std::pair<uint32_t, uint32_t>> walls = {}) {
    auto& world = W::getInstance();
    world.init(w, h, 1);
    for (auto& cell : world.TileMap) cell = W::tile_floor;
    for (auto [x, y] : walls) world.TileMap[x][y] = W::tile_wall;
    return world;
}

}  // namespace

TEST(FieldOfView, OpenFloorAtRadiusFive) {
    auto& world = openFloor(35, 35);
    world.TrueSight(17, 17, 5);
    const uint32_t right[] = {2, 2, 2, 2, 1, 0, 0};  // offsets 0 to 6
    for (uint32_t d = 0; d < 7; ++d) {
        EXPECT_EQ(world.FOVMap[17 + d][17], right[d]) << "right " << d;
        EXPECT_EQ(world.FOVMap[17 - d][17], right[d]) << "left " << d;
        EXPECT_EQ(world.FOVMap[17][17 + d], right[d]) << "down " << d;
        EXPECT_EQ(world.FOVMap[17][17 - d], right[d]) << "up " << d;
    }
    // Reach counts single-axis moves: a diagonal neighbour two steps out is already at the edge.
    EXPECT_EQ(world.FOVMap[18][18], 2u);
    EXPECT_EQ(world.FOVMap[19][19], 1u);
    // Nothing outside the box.
    for (uint32_t x = 0; x < 35; ++x) {
        for (uint32_t y = 0; y < 35; ++y) {
            if (x < 12 || x > 22 || y < 12 || y > 22) {
                EXPECT_EQ(world.FOVMap[x][y], 0u) << x << "," << y;
            }
        }
    }
}

TEST(FieldOfView, TheBoxIsClippedAtTheGridEdge) {
    auto& world = openFloor(35, 35);
    // Four moves away, but the last cell of its line and at the grid's edge: seen clearly.
    world.TrueSight(4, 17, 5);
    EXPECT_EQ(world.FOVMap[0][17], 2u);
    EXPECT_EQ(world.FOVMap[8][17], 1u);  // the same distance away from the edge
    world.TrueSight(17, 1, 5);
    EXPECT_EQ(world.FOVMap[17][0], 2u);
    EXPECT_EQ(world.FOVMap[17][4], 2u);
    EXPECT_EQ(world.FOVMap[17][5], 1u);
    // A viewer in the corner.
    world.TrueSight(0, 0, 5);
    EXPECT_EQ(world.FOVMap[0][0], 2u);
    EXPECT_EQ(world.FOVMap[3][0], 2u);
    EXPECT_EQ(world.FOVMap[4][0], 1u);
}

TEST(FieldOfView, WallsBesideClearFloorAreLitExceptAtTheFarEdgeOfTheBox) {
    struct Case {
        const char* what;
        uint32_t w, h;
        std::pair<uint32_t, uint32_t> shield, wall;  // the shield hides the wall from every line
        uint32_t expected;
    };
    const Case cases[] = {
        {"lower left", 11, 11, {4, 6}, {3, 7}, 2},
        {"upper left", 11, 11, {4, 4}, {3, 3}, 2},
        {"upper right", 11, 11, {6, 4}, {7, 3}, 2},
        {"lower right", 11, 11, {6, 6}, {7, 7}, 2},
        {"second-to-last column of the box", 9, 11, {6, 6}, {7, 7}, 0},
        {"second-to-last row of the box", 11, 9, {6, 6}, {7, 7}, 0},
    };
    for (const Case& c : cases) {
        auto& world = openFloor(c.w, c.h, {c.shield, c.wall});
        world.TrueSight(5, 5, 5);
        EXPECT_EQ(world.FOVMap[c.shield.first][c.shield.second], 2u) << c.what;
        EXPECT_EQ(world.FOVMap[c.wall.first][c.wall.second], c.expected) << c.what;
    }
}

TEST(FieldOfView, TallGrass) {
    const Tile* blockers[] = {&W::tile_door, &W::tile_wall, &W::tile_chest, &W::tile_statue,
                              &W::tile_up, &W::tile_down};
    const Tile* open[] = {&W::tile_grass, &W::tile_floor, &W::tile_door_opened};
    auto look = [](const Tile& beside) {
        auto& world = openFloor(11, 11);
        world.TileMap[5][5] = W::tile_grass;
        world.TileMap[6][5] = beside;
        world.TrueSight(5, 5, 5);
        return world.FOVMap[7][5];
    };
    // From inside grass only impassable cells block, and the reach is a single move.
    for (const Tile* k : blockers) EXPECT_EQ(look(*k), 0u) << k->_sprite_frame;
    for (const Tile* k : open) EXPECT_EQ(look(*k), 1u) << k->_sprite_frame;

    auto& world = openFloor(11, 11);
    world.TileMap[5][5] = W::tile_grass;
    world.TrueSight(5, 5, 5);
    EXPECT_EQ(world.FOVMap[5][5], 2u);
    for (auto [x, y] : {std::pair{6u, 5u}, {4u, 5u}, {5u, 4u}, {5u, 6u}}) EXPECT_EQ(world.FOVMap[x][y], 2u);
    for (auto [x, y] : {std::pair{6u, 6u}, {4u, 4u}, {6u, 4u}, {4u, 6u}}) EXPECT_EQ(world.FOVMap[x][y], 1u);
    EXPECT_EQ(world.FOVMap[8][5], 0u);  // the box shrinks to radius 3

    // From open floor, grass hides what lies behind it but is itself seen.
    auto& again = openFloor(11, 11);
    again.TileMap[6][5] = W::tile_grass;
    again.TrueSight(5, 5, 5);
    EXPECT_EQ(again.FOVMap[6][5], 2u);
    EXPECT_EQ(again.FOVMap[7][5], 0u);
}

TEST(FieldOfView, TheViewerAlwaysSeesItsOwnCell) {
    MathExtra::seed(3);
    auto& world = W::getInstance();
    world.init(35, 35, 1);
    world.generate(false);
    for (uint32_t radius : {0u, 1u, 3u, 5u, 6u}) {
        world.TrueSight(world.START_X, world.START_Y, radius);
        EXPECT_EQ(world.FOVMap[world.START_X][world.START_Y], 2u) << radius;
    }
    // Even when the viewer stands in a wall (a tool asking about any cell).
    world.TrueSight(0, 0, 5);
    EXPECT_EQ(world.FOVMap[0][0], 2u);
}

TEST(FieldOfView, EachSightRecomputesFromScratch) {
    auto& world = openFloor(35, 35);
    world.TrueSight(5, 5, 5);
    world.TrueSight(25, 25, 5);
    EXPECT_EQ(world.FOVMap[5][5], 0u);
    EXPECT_EQ(world.FOVMap[25][25], 2u);
}

TEST(FieldOfView, AsThePlainRulesFromEveryCell) {
    // Generated levels (one with its doors open, one trampled through its grass) and the
    // village, seen from every cell at the radii in use and at the smallest box.
    auto& world = W::getInstance();
    for (int level = 0; level < 7; ++level) {
        if (level < 6) {
            MathExtra::seed(uint64_t(40 + level));
            world.init(35, 35, 1);
            world.generate(false);
        } else {
            world.make_town();
        }
        for (auto& cell : world.TileMap) {
            if (level == 1 && cell.isKind(W::tile_door)) cell = W::tile_door_opened;
            if (level == 2 && cell.isKind(W::tile_grass)) cell = W::tile_grass_stepped;
        }
        const TileGrid& map = world.TileMap;
        for (uint32_t vx = 0; vx < map.width(); ++vx) {
            for (uint32_t vy = 0; vy < map.height(); ++vy) {
                for (uint32_t r : {3u, 5u, 6u}) {
                    world.TrueSight(vx, vy, r);
                    const auto expected = world_reference::trueSight(map, int(vx), int(vy), int(r));
                    for (size_t x = 0; x < map.width(); ++x) {
                        for (size_t y = 0; y < map.height(); ++y) {
                            ASSERT_EQ(world.FOVMap[x][y], expected[x][y])
                                << "level " << level << " viewer " << vx << "," << vy << " radius " << r
                                << " cell " << x << "," << y;
                        }
                    }
                }
            }
        }
    }
}

TEST(FieldOfView, AViewerOffTheGridSeesNothing) {
    auto& world = openFloor(11, 11);
    world.TrueSight(5, 5, 5);
    for (auto [x, y] : {std::pair{11u, 5u}, {5u, 11u}, {4000000000u, 0u}}) {
        world.TrueSight(x, y, 5);
        for (uint32_t v : world.FOVMap) EXPECT_EQ(v, 0u) << x << "," << y;
    }
}
