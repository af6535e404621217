/*
 * Checks the map grids, the tile kinds, the picture atlases chosen by depth, and the rule that
 * only one map generator may exist. The generator, the asset store and TileSets are shared by the
 * whole process, so a test that reads their changeable state first sets it with init() or clear().
 * The tile kinds are fixed values and are read as they stand.
 */
#include <gtest/gtest.h>

#include "Game.h"
#include "objects/TileSets.h"
#include "system/world_generator.h"

using W = world_generator;

namespace {
platform::TextureAtlasPtr atlasNamed(const std::string& name) {
    return std::make_shared<platform::TextureAtlas>(name, std::make_shared<platform::Bitmap>(4, 4));
}
}  // namespace

TEST(Tile, NewGridsOfAnySizeAreAllWallAndUnseen) {
    auto& world = W::getInstance();
    // Width and height differ in 7 x 3, so swapped axes would show there.
    for (auto [w, h] : {std::pair{35u, 35u}, {30u, 30u}, {7u, 3u}, {1u, 1u}}) {
        world.init(w, h, 1);
        ASSERT_EQ(world.TileMap.width(), w);
        ASSERT_EQ(world.TileMap.height(), h);
        for (uint32_t x = 0; x < w; ++x) {
            for (uint32_t y = 0; y < h; ++y) {
                EXPECT_EQ(world.TileMap[x][y], W::tile_wall);
                EXPECT_EQ(world.FOVMap[x][y], 0u);
                EXPECT_EQ(world.MapDiscovered[x][y], 0u);
            }
        }
    }
}

TEST(Tile, ClearMakesNewGridsAndLeavesHeldOnesAlone) {
    auto& world = W::getInstance();
    world.init(35, 35, 1);
    TileGrid held = world.TileMap;
    ValueGrid heldDiscovered = world.MapDiscovered;
    // Marks made before clear() tell replacing from wiping: had clear() refilled these same cells,
    // held[3][4] would read as wall again.
    held[3][4] = W::tile_door_opened;
    heldDiscovered[3][4] = 1;
    world.clear();
    EXPECT_FALSE(world.TileMap.sameGridAs(held));
    EXPECT_EQ(world.TileMap[3][4], W::tile_wall);
    EXPECT_EQ(held[3][4], W::tile_door_opened);
    EXPECT_EQ(heldDiscovered[3][4], 1u);
}

TEST(Tile, PlainRecordsCountAsTheKindOfTheirFrame) {
    Tile loaded(false, "door_", true, false);  // as read back from a saved game
    EXPECT_TRUE(loaded.isKind(W::tile_door));
    EXPECT_FALSE(loaded.isKind(W::tile_door_opened));
    // The two village grass kinds share their pictures and differ in walking only.
    EXPECT_TRUE(W::town_tile_grass.isKind(W::town_tile_grass_no_walk));
    // Equality looks past the frame that isKind goes by, so isKind alone can't tell whether
    // village grass may be walked on.
    EXPECT_NE(W::town_tile_grass, W::town_tile_grass_no_walk);
}

TEST(Tile, KindsWalkAndSightAsTheyShould) {
    struct Case {
        const Tile& kind;
        bool passable, openable, see;
    };
    // The flags are independent: an open chest blocks the way but not the view, and untouched
    // grass does the reverse.
    const Case cases[] = {
        {W::tile_grass, true, true, false},         {W::tile_grass_stepped, true, false, true},
        {W::tile_door, false, true, false},         {W::tile_door_opened, true, false, true},
        {W::tile_wall, false, false, false},        {W::tile_statue_used, false, true, true},
        {W::tile_chest_open, false, false, true},   {W::tile_floor_trap_notsee, true, false, true},
        {W::town_tile_roof, false, false, false},   {W::town_tile_church_door, false, true, true},
        {W::town_tile_grass_crack_top, true, true, true}, {W::town_tile_church_wall, false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.kind._passable, c.passable) << c.kind._sprite_frame;
        EXPECT_EQ(c.kind._openable, c.openable) << c.kind._sprite_frame;
        EXPECT_EQ(c.kind._can_see_thru, c.see) << c.kind._sprite_frame;
        EXPECT_FALSE(c.kind._visible);
    }
}

TEST(Tile, NoFramePrefixBeginsAnother) {
    for (const auto* kinds : {&W::dungeonKinds(), &W::townKinds()}) {
        for (const Tile* a : *kinds) {
            // The closing underscore ends the word: "door" would begin "doorway_", while "door_"
            // does not.
            EXPECT_EQ(a->_sprite_frame.back(), '_');
            for (const Tile* b : *kinds) {
                // Equal frames, as when a kind meets itself, would otherwise fail the prefix
                // check.
                if (a->_sprite_frame == b->_sprite_frame) continue;
                // Searching back from position 0 can match only at the start, so a result of 0
                // means a prefix.
                EXPECT_NE(b->_sprite_frame.rfind(a->_sprite_frame, 0), 0u)
                    << a->_sprite_frame << " begins " << b->_sprite_frame;
            }
        }
    }
}

TEST(TileSets, SetAtlasSwitchesTiersAndIgnoresOtherNumbers) {
    TileSets::clear();
    Game::assets.clear();
    Game::assets.addTextureAtlas("lvl2", atlasNamed("lvl2"));
    Game::assets.addTextureAtlas("lvl5", atlasNamed("lvl5"));
    TileSets::SetAtlas(2);
    ASSERT_TRUE(TileSets::Atlas.atlas);
    EXPECT_EQ(TileSets::Atlas.atlas->name(), "lvl2");
    // Tiers run from 0 to 5; a number on either side must leave the current atlas in place.
    for (int32_t tier : {7, -1, 6}) {
        TileSets::SetAtlas(tier);
        ASSERT_TRUE(TileSets::Atlas.atlas);
        EXPECT_EQ(TileSets::Atlas.atlas->name(), "lvl2");
    }
    TileSets::SetAtlas(5);
    EXPECT_EQ(TileSets::Atlas.atlas->name(), "lvl5");
    Game::assets.clear();
    TileSets::clear();
}

TEST(TileSets, TiersAndHaloFramesByDepth) {
    // Both ends of each band of five are listed. The pairs fit (depth + 4) / 5 in whole numbers: 5
    // gives 9 / 5 = 1, and 6 gives 10 / 5 = 2.
    const std::pair<uint32_t, int32_t> tiers[] = {{0, 0}, {1, 1}, {5, 1}, {6, 2}, {10, 2},
                                                  {11, 3}, {15, 3}, {16, 4}, {20, 4}, {21, 5}, {25, 5}};
    for (auto [depth, tier] : tiers) EXPECT_EQ(TileSets::tierForDepth(depth), tier) << depth;
    const char* halos[] = {"1", "1", "1", "4", "2", "3"};
    for (int32_t tier = 0; tier < 6; ++tier) EXPECT_EQ(TileSets::lightFrameForTier(tier), halos[tier]);
}

TEST(world_generator, SecondConstructionIsRefused) {
    // Makes sure one instance exists, so that the construction below really is the second.
    W::getInstance();
    try {
        W second;
        FAIL() << "a second map generator was made";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Error: Use world_generator.getInstance() instead of the new keyword.");
    }
}
