/*
 * Checks the fixed village that make_town builds in the world_generator singleton. The expected
 * map is drawn as text and read through a symbol table, then compared cell by cell; other tests
 * check walking, tree halves, paths to the services and a second entry. Each test calls make_town
 * itself, because the singleton keeps whatever the test before it left behind.
 */
#include <gtest/gtest.h>

#include <map>

#include "system/PathFinder.h"
#include "system/world_generator.h"

using W = world_generator;

namespace {

// The village block, columns 8 to 23 and rows 6 to 22; everything else is grass that
// cannot be walked on.
const char* const VILLAGE[] = {
    ".......(c)......", ".......cnc......", ".....z.nDn......", ".,,,,t,s=s,z,,,.",
    ".,,,,,,,=,^t,,,.", ".,,RTRRm=,v,,,,.", ".,broWg,=z,x,,,.", ".,yq=sG,=t,,,,,.",
    ".,t,=====bRTR,,.", ".,TRRz=O==gwW,,.", ".,agWu===Lsss,,.", "yk=Hsx=,y,x,,,,y",
    "t,=====,u,,,,,,t", ".,z,,,,,,,,,z,,.", ".,u,,,,,,,,,t,,.", "......y.........",
    "......t.........",
};

const std::map<char, const Tile*>& legend() {
    // Built on the first call and then kept. It holds the addresses of the generator's own tile
    // kinds, so nothing is copied or owned.
    static const std::map<char, const Tile*> m{
        {'.', &W::town_tile_grass_no_walk}, {',', &W::town_tile_grass}, {'s', &W::town_tile_grass_shadow},
        {'=', &W::town_tile_road}, {'R', &W::town_tile_roof}, {'T', &W::town_tile_roof_tube},
        {'w', &W::town_tile_wall_wood}, {'g', &W::town_tile_wall_wood_green},
        {'W', &W::town_tile_wall_wood_window}, {'b', &W::town_tile_barrel},
        {'a', &W::town_tile_wall_adria_shop}, {'o', &W::town_tile_wall_griswold_shop},
        {'r', &W::town_tile_wall_rag_top}, {'q', &W::town_tile_wall_rag_down},
        {'m', &W::town_tile_wall_armor_sign}, {'k', &W::town_tile_wall_witch_boiler},
        {'v', &W::town_tile_grass_crack_down}, {'^', &W::town_tile_grass_crack_top},
        {'D', &W::town_tile_church_door}, {'c', &W::town_tile_church_wall},
        {'n', &W::town_tile_church_wall_window}, {'(', &W::town_tile_church_roof_left},
        {')', &W::town_tile_church_roof_right}, {'O', &W::town_tile_well}, {'x', &W::town_tile_stone},
        {'t', &W::town_tile_tree_down1}, {'u', &W::town_tile_tree_down2}, {'y', &W::town_tile_tree_up1},
        {'z', &W::town_tile_tree_up2}, {'L', &W::town_tile_lucius}, {'H', &W::town_tile_helen},
        {'G', &W::town_tile_gildrimm},
    };
    return m;
}

}  // namespace

TEST(Village, EveryCellAsDrawnUp) {
    auto& world = W::getInstance();
    world.make_town();
    ASSERT_EQ(world.TileMap.width(), 30u);
    ASSERT_EQ(world.TileMap.height(), 30u);
    for (uint32_t x = 0; x < 30; ++x) {
        for (uint32_t y = 0; y < 30; ++y) {
            const bool inBlock = x >= 8 && x <= 23 && y >= 6 && y <= 22;
            // The text is indexed only inside the block; outside it the unsigned subtraction could
            // wrap. The church door at (16,8) is VILLAGE[2][8], a 'D'.
            const char symbol = inBlock ? VILLAGE[y - 6][x - 8] : '.';
            // Whole-record equality: the two grass kinds differ only in walking.
            EXPECT_EQ(world.TileMap[x][y], *legend().at(symbol)) << x << "," << y << " '" << symbol << "'";
        }
    }
    // The start is a road cell just left of the well; END is the road cell right below the church
    // door.
    EXPECT_EQ(world.START_X, 14u);
    EXPECT_EQ(world.START_Y, 15u);
    EXPECT_EQ(world.END_X, 16u);
    EXPECT_EQ(world.END_Y, 9u);
    EXPECT_EQ(world.light_frame, "1");
}

TEST(Village, GrassLooksTheSameInsideAndOutsideTheGreen) {
    auto& world = W::getInstance();
    world.make_town();
    // The first two cells are inside the green, the last two on its rim one column further out.
    // They must differ in walking but share the frame.
    for (auto [x, y, walk] : {std::tuple{9u, 9u, true}, {22u, 20u, true}, {8u, 9u, false}, {23u, 20u, false}}) {
        EXPECT_EQ(world.TileMap[x][y]._passable, walk) << x << "," << y;
        EXPECT_EQ(world.TileMap[x][y]._sprite_frame, "1_") << x << "," << y;
    }
}

TEST(Village, TreesStandOnTwoCells) {
    auto& world = W::getInstance();
    world.make_town();
    for (uint32_t x = 0; x < 30; ++x) {
        for (uint32_t y = 0; y + 1 < 30; ++y) {
            const Tile& cell = world.TileMap[x][y];
            const bool upper = cell.isKind(W::town_tile_tree_up1) || cell.isKind(W::town_tile_tree_up2);
            const Tile& below = world.TileMap[x][y + 1];
            const bool lower = below.isKind(W::town_tile_tree_down1) || below.isKind(W::town_tile_tree_down2);
            // Equality works both ways: an upper half needs a lower half below it, and a lower
            // half needs an upper one above. The numbers need not match: the village has 'z' over
            // both 't' and 'u'.
            EXPECT_EQ(upper, lower) << x << "," << y;
        }
    }
}

TEST(Village, ServicesCanBeReachedOnFoot) {
    auto& world = W::getInstance();
    world.make_town();
    struct Case {
        const char* what;
        int32_t fromX, fromY, toX, toY;
        const Tile& kind;
    };
    const Case cases[] = {
        {"Lucius", 14, 15, 17, 16, W::town_tile_lucius},
        {"Gildrim", 14, 15, 14, 13, W::town_tile_gildrimm},
        {"Helen", 14, 15, 11, 17, W::town_tile_helen},
        {"church door", 16, 9, 16, 8, W::town_tile_church_door},
        {"well", 14, 15, 15, 15, W::town_tile_well},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(world.TileMap[size_t(c.toX)][size_t(c.toY)].isKind(c.kind)) << c.what;
        const auto path = PathFinder::getBestPath(c.fromX, c.fromY, c.toX, c.toY, world.TileMap);
        // Guards the back() calls below, which need a path that is not empty. The church door is a
        // single step from its start, (16,9) to (16,8), and must still give at least two entries.
        ASSERT_GE(path.size(), 2u) << c.what;
        EXPECT_EQ(path.back().x, c.toX) << c.what;
        EXPECT_EQ(path.back().y, c.toY) << c.what;
    }
}

TEST(Village, EveryEntryMakesTheSameVillage) {
    auto& world = W::getInstance();
    world.make_town();
    // The clone has cells of its own, so it keeps the untouched village. The plain copy held
    // shares the live cells, so the write through it marks the village itself.
    const TileGrid first = world.TileMap.clone();
    const TileGrid held = world.TileMap;
    held[15][19] = W::town_tile_portal;  // a portal scroll was read
    // Stands for a dungeon visit between two entries. If make_town wrote into the old cells again,
    // held would lose its portal.
    world.init(35, 35, 3);
    world.make_town();
    EXPECT_EQ(world.TileMap, first);
    EXPECT_TRUE(world.TileMap[15][19].isKind(W::town_tile_grass));
    EXPECT_TRUE(held[15][19].isKind(W::town_tile_portal));  // the old grid was left alone
}
