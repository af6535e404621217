#include <gtest/gtest.h>

#include <optional>

#include "objects/creatures/MonsterChaseField.h"
#include "system/MathExtra.h"
#include "system/PathFinder.h"
#include "system/world_generator.h"

namespace {

std::optional<std::pair<int32_t, int32_t>> searched(int32_t x, int32_t y, int32_t tx, int32_t ty,
                                                    const TileGrid& map) {
    const auto path = PathFinder::getBestPath(x, y, tx, ty, map);
    if (path.size() < 2) return std::nullopt;
    return std::make_pair(path[1].x, path[1].y);
}

// One spread must give, from every cell, the very step the path search gives: on generated
// levels with their doors shut (few ways) and open (long ways, some past 100 waves).
TEST(MonsterChaseField, FirstStepIsThePathSearchsSecondElementFromEveryCell) {
    auto& world = world_generator::getInstance();
    for (uint64_t seed = 1; seed <= 4; ++seed) {
        for (bool open_doors : {false, true}) {
            MathExtra::seed(seed);
            world.init(35, 35, 1, "1");
            world.generate(false);
            if (open_doors)
                for (auto& cell : world.TileMap)
                    if (cell.isKind(world_generator::tile_door)) cell = world_generator::tile_door_opened;
            const auto& map = world.TileMap;
            const std::pair<int32_t, int32_t> targets[] = {
                {int32_t(world.START_X), int32_t(world.START_Y)},
                {int32_t(world.END_X), int32_t(world.END_Y)},  // the stairs: not passable
                {17, 17}};
            size_t ways = 0;
            for (const auto& [tx, ty] : targets) {
                MonsterChaseField field;
                for (int32_t x = 0; x < 35; ++x) {
                    for (int32_t y = 0; y < 35; ++y) {
                        const auto expected = searched(x, y, tx, ty, map);
                        ways += expected.has_value();
                        ASSERT_EQ(field.firstStep(x, y, tx, ty, map), expected)
                            << "seed " << seed << " doors " << open_doors << " from " << x << ","
                            << y << " to " << tx << "," << ty;
                    }
                }
            }
            EXPECT_GT(ways, open_doors ? 300u : 10u);
        }
    }
}

TEST(MonsterChaseField, WaysLongerThanAHundredWavesAreNotFound) {
    // A corridor folded three times across a 40 x 7 grid: from (1, 1) the way to (x, 5)
    // is 77 + x moves long.
    auto& world = world_generator::getInstance();
    world.init(40, 7, 1, "1");
    auto& map = world.TileMap;
    for (int32_t x = 1; x < 39; ++x) map[x][1] = map[x][3] = map[x][5] = world_generator::tile_floor;
    map[38][2] = map[1][4] = world_generator::tile_floor;
    MonsterChaseField field;
    for (int32_t x = 0; x < 40; ++x)
        for (int32_t y = 0; y < 7; ++y)
            EXPECT_EQ(field.firstStep(x, y, 1, 1, map), searched(x, y, 1, 1, map)) << x << "," << y;
    EXPECT_TRUE(field.firstStep(23, 5, 1, 1, map).has_value());  // 100 moves
    EXPECT_FALSE(field.firstStep(24, 5, 1, 1, map).has_value());  // 101 moves
}

}  // namespace
