/*
 * Draws the map into its display tree with tiny made-up atlases and checks which cells get tile
 * pictures and halos, how opaque they are and which cells become discovered. The world is one
 * shared object: init or make_town starts a level, a test may then change TileMap, and draw(x, y,
 * radius) works out FOVMap, which the pictures, halos and MapDiscovered follow. Pictures and
 * discovery carry over from one draw to the next, so the order of the draws within a test matters.
 * The fixture refills the global assets before each of its tests and leaves the world with a fresh
 * level.
 */
#include <gtest/gtest.h>

#include "Game.h"
#include "objects/TileSets.h"
#include "objects/effects/Lights.h"
#include "platform/display/Stage.h"
#include "system/MathExtra.h"
#include "system/PathFinder.h"
#include "system/world_generator.h"

using W = world_generator;

namespace {

// A tiny tile atlas with a few kinds (floor has two animation frames) and a halo atlas.
class MapDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        // Assets and tile sets outlive a test, so whatever an earlier one left goes first.
        Game::assets.clear();
        TileSets::clear();
        auto bitmap = std::make_shared<const platform::Bitmap>(8, 8);
        auto tiles = std::make_shared<platform::TextureAtlas>("lvl1", bitmap);
        for (const char* frame : {"floor_0", "floor_1", "wall_0", "door_0", "dooropened_0", "walllight_0"}) {
            // A region is named by kind and number: a cell whose frame is "floor_" is animated
            // with floor_0 and floor_1.
            tiles->addRegion(frame, {0, 0, 4, 4});
        }
        Game::assets.addTextureAtlas("lvl1", tiles);
        auto lights = std::make_shared<platform::TextureAtlas>("lights", bitmap);
        lights->addRegion("1", {0, 0, 8, 8});
        Game::assets.addTextureAtlas("lights", lights);
    }
    void TearDown() override {
        // The world outlives the test too. A new level drops the pictures made from this test's
        // atlases before the atlases themselves are cleared.
        W::getInstance().init(35, 35, 1);
        Game::assets.clear();
        TileSets::clear();
    }

    // Starts a new level and turns its whole grid into floor, the border included, so that no wall
    // or door limits sight and the tests can reckon with distance alone.
    W& openFloor() {
        auto& world = W::getInstance();
        world.init(35, 35, 1);
        for (auto& cell : world.TileMap) cell = W::tile_floor;
        return world;
    }

    static size_t tilePictures(const W& world) {
        size_t n = 0;
        // Counted by type, because the lights layer and effects are children of the same world.
        for (const auto& child : world.children()) n += std::dynamic_pointer_cast<TileSprite>(child) != nullptr;
        return n;
    }
};

}  // namespace

TEST_F(MapDrawing, PicturesOnlyForCellsInSightWithTheirOpacity) {
    auto& world = openFloor();
    world.draw(17, 17, 5);
    EXPECT_EQ(world.FOV_last, 5u);
    size_t inSight = 0;
    for (uint32_t x = 0; x < 35; ++x) {
        for (uint32_t y = 0; y < 35; ++y) {
            const auto sprite = world.tileSpriteAt(x, y);
            // 0 is out of sight, 1 the dim edge of sight (alpha 0.3) and 2 clear sight (alpha 1).
            const uint32_t seen = world.FOVMap[x][y];
            ASSERT_EQ(sprite != nullptr, seen != 0) << x << "," << y;
            if (!sprite) continue;
            ++inSight;
            EXPECT_DOUBLE_EQ(sprite->alpha, seen == 2 ? 1.0 : 0.3);
            EXPECT_EQ(world.getChildByName(W::cellName(x, y)), sprite);
        }
    }
    // Equal totals show that there are no tile pictures besides those found cell by cell.
    EXPECT_EQ(tilePictures(world), inSight);
    const auto sprite = world.tileSpriteAt(20, 17);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->name, "20;17");
    // A cell is 48 pixels wide and high: 20 * 48 = 960 and 17 * 48 = 816.
    EXPECT_DOUBLE_EQ(sprite->x, 960);
    EXPECT_DOUBLE_EQ(sprite->y, 816);
    EXPECT_EQ(sprite->currentFrame, "floor_");
    ASSERT_TRUE(sprite->clip());
    EXPECT_EQ(sprite->clip()->numFrames(), 2u);
    EXPECT_DOUBLE_EQ(sprite->clip()->fps(), 5);
}

namespace {

// Cells by [x][y], for what the tests expect of the whole map.
using Flags = std::vector<std::vector<bool>>;

// After a draw: a picture (and a halo on torch walls) exactly for the cells in sight, with
// their opacity and frames; discovery adds the cells in clear sight and the cells at the
// edge of sight that kept their picture from the draw before.
void expectDrawnAfter(const W& world, Flags& hadPicture, Flags& discovered, const std::string& where) {
    for (uint32_t x = 0; x < 35; ++x) {
        for (uint32_t y = 0; y < 35; ++y) {
            const uint32_t seen = world.FOVMap[x][y];
            const auto sprite = world.tileSpriteAt(x, y);
            ASSERT_EQ(sprite != nullptr, seen != 0) << where << " cell " << x << "," << y;
            // Uses hadPicture as the previous draw left it, so it has to run before the next line
            // overwrites it. A cell with seen == 1 counts on the second draw in a row that shows
            // it, not on the first. Nothing resets discovered, as discovery outlasts sight.
            if (seen == 2 || (seen == 1 && hadPicture[x][y])) discovered[x][y] = true;
            hadPicture[x][y] = sprite != nullptr;
            ASSERT_EQ(world.MapDiscovered[x][y] == 1, discovered[x][y]) << where << " cell " << x << "," << y;
            const bool torch = world.TileMap[x][y].isKind(W::tile_wall_fire);
            // Checked for cells out of sight as well, so a halo left behind by an earlier draw
            // fails here.
            EXPECT_EQ(world.lights_layer->getChildByName(W::cellName(x, y)) != nullptr, torch && sprite)
                << where << " cell " << x << "," << y;
            if (!sprite) continue;
            ASSERT_EQ(sprite->currentFrame, world.TileMap[x][y]._sprite_frame);
            EXPECT_DOUBLE_EQ(sprite->alpha, seen == 2 ? 1.0 : 0.3);
        }
    }
}

}  // namespace

TEST_F(MapDrawing, AfterEveryDrawThePicturesAreTheCellsInSight) {
    MathExtra::seed(21);
    auto& world = W::getInstance();
    world.init(35, 35, 1);
    world.generate(false);
    // Done before the path is sought, so that the walk and the view both meet opened doors.
    for (auto& cell : world.TileMap) {
        if (cell.isKind(W::tile_door)) cell = W::tile_door_opened;
    }
    // A walk through the level, a jump across it, a viewer off the grid and back.
    std::vector<std::pair<uint32_t, uint32_t>> stops;
    const auto up = world.rooms.front().center(), down = world.rooms.back().center();
    for (const auto& n : PathFinder::getBestPath(int32_t(world.START_X), int32_t(world.START_Y),
                                                 int32_t(down.x), int32_t(down.y), world.TileMap)) {
        stops.push_back({uint32_t(n.x), uint32_t(n.y)});
    }
    // A very short path would hardly move the view, and the carry-over between draws would go
    // untested.
    ASSERT_GT(stops.size(), 5u);
    stops.push_back({up.x - 1, up.y});
    stops.push_back({99, 99});
    stops.push_back({1, 33});
    // Both start all false, matching a new level that has no pictures and no discovered cells.
    // They are passed by reference and carry the history from stop to stop.
    Flags hadPicture(35, std::vector<bool>(35, false)), discovered = hadPicture;
    size_t halos = 0;
    for (auto [vx, vy] : stops) {
        world.draw(vx, vy, 5);
        halos += world.lights_layer->numChildren();
        expectDrawnAfter(world, hadPicture, discovered, std::to_string(vx) + "," + std::to_string(vy));
        size_t seen = 0;
        // Compares totals as well, which catches a tile picture that is still a child of the world
        // but no longer belongs to a cell.
        for (uint32_t v : world.FOVMap) seen += v != 0;
        EXPECT_EQ(tilePictures(world), seen) << vx << "," << vy;
    }
    EXPECT_GT(halos, 0u);  // the walk passed torches
}

TEST_F(MapDrawing, DiscoveryOnTheFirstAndLaterDraws) {
    auto& world = openFloor();
    // With radius 5 on open floor, a cell three steps away in a straight line, (20, 17), is in
    // clear sight, and one four steps away, (21, 17) or (17, 21), is at the edge. From (18, 17)
    // the first of these two is three steps away and the second falls out of sight.
    world.draw(17, 17, 5);
    EXPECT_EQ(world.MapDiscovered[20][17], 1u);  // clear sight
    EXPECT_EQ(world.MapDiscovered[21][17], 0u);  // edge of sight, new picture: not yet
    EXPECT_EQ(world.MapDiscovered[17][21], 0u);

    world.draw(18, 17, 5);
    EXPECT_EQ(world.MapDiscovered[21][17], 1u);  // now in clear sight
    EXPECT_FALSE(world.tileSpriteAt(17, 21));    // out of sight again, never marked
    EXPECT_EQ(world.MapDiscovered[17][21], 0u);

    // The draw from (18, 17) removed the picture at (17, 21), so this one makes a new picture and
    // the cell doesn't count yet. The repeat from the same place finds that picture and marks the
    // cell.
    world.draw(17, 17, 5);
    EXPECT_EQ(world.MapDiscovered[17][21], 0u);  // at the edge with a new picture
    world.draw(17, 17, 5);
    EXPECT_EQ(world.MapDiscovered[17][21], 1u);  // at the edge with its earlier picture

    // Leaving: pictures go, discovery stays.
    world.draw(5, 5, 5);
    EXPECT_FALSE(world.tileSpriteAt(20, 17));
    EXPECT_FALSE(world.getChildByName("20;17"));
    EXPECT_EQ(world.MapDiscovered[20][17], 1u);
}

TEST_F(MapDrawing, PicturesThatStayInSightAreKept) {
    auto& world = openFloor();
    world.draw(17, 17, 5);
    // Holding the pointer keeps the sprite alive, so a replacement couldn't turn up at the same
    // address and pass for it.
    const auto kept = world.tileSpriteAt(18, 17);
    world.draw(18, 17, 5);
    EXPECT_EQ(world.tileSpriteAt(18, 17), kept);
}

TEST_F(MapDrawing, AnOpenedDoorSwitchesItsPicture) {
    auto& world = openFloor();
    world.TileMap[18][17] = W::tile_door;
    world.draw(17, 17, 5);
    auto door = world.tileSpriteAt(18, 17);
    ASSERT_TRUE(door);
    EXPECT_EQ(door->currentFrame, "door_");
    world.TileMap[18][17] = W::tile_door_opened;
    world.draw(17, 17, 5);
    // The sprite is the same object as before; draw notices the cell's changed frame and swaps the
    // animation inside it.
    EXPECT_EQ(world.tileSpriteAt(18, 17), door);
    EXPECT_EQ(door->currentFrame, "dooropened_");
    ASSERT_TRUE(door->clip());
    ASSERT_EQ(door->clip()->numFrames(), 1u);
    EXPECT_EQ(door->clip()->texture()->name(), "dooropened_0");
    EXPECT_EQ(door->numChildren(), 1u);  // the old animation is gone
}

TEST_F(MapDrawing, TorchesGetAHaloWhileInSight) {
    auto& world = openFloor();
    world.TileMap[17][15] = W::tile_wall_fire;
    world.draw(17, 17, 5);
    ASSERT_TRUE(world.lights_layer);
    auto halo = std::dynamic_pointer_cast<Lights>(world.lights_layer->getChildByName("17;15"));
    ASSERT_TRUE(halo);
    // The halo is placed at the corner of its cell, 17 * 48 = 816 and 15 * 48 = 720.
    EXPECT_DOUBLE_EQ(halo->x, 816);
    EXPECT_DOUBLE_EQ(halo->y, 720);
    EXPECT_FALSE(halo->touchable);
    EXPECT_EQ(world.children().back(), world.lights_layer);  // above every tile picture
    // The torch is still in sight from one row nearer, so the draw has to find the existing halo
    // by name and not add another.
    world.draw(17, 16, 5);
    EXPECT_EQ(world.lights_layer->numChildren(), 1u);  // not doubled
    // Twelve columns and fifteen rows away, far beyond radius 5, so the halo must go.
    world.draw(5, 30, 5);
    EXPECT_EQ(world.lights_layer->numChildren(), 0u);
}

TEST_F(MapDrawing, LitVillageWindowsGetAHaloWhileInSight) {
    auto& world = W::getInstance();
    world.make_town();
    size_t halos = 0;
    // Along the road from the well to the church, past the three lit windows.
    for (auto [vx, vy] : {std::pair{14u, 15u}, {14u, 14u}, {18u, 14u}, {19u, 16u}, {16u, 11u}, {16u, 9u}}) {
        world.draw(vx, vy, 5);
        for (uint32_t x = 0; x < 30; ++x) {
            for (uint32_t y = 0; y < 30; ++y) {
                const bool window = world.TileMap[x][y].isKind(W::town_tile_wall_wood_window);
                const bool halo = world.lights_layer->getChildByName(W::cellName(x, y)) != nullptr;
                // Works both ways: a lit window in sight needs its halo, and other cells, or
                // windows out of sight, must have none.
                EXPECT_EQ(halo, window && world.tileSpriteAt(x, y)) << vx << "," << vy << " cell " << x << "," << y;
                halos += halo;
            }
        }
    }
    EXPECT_GT(halos, 0u);
}

TEST(Lights, FadesInCentredOnItsCell) {
    // This test doesn't use the fixture, so it clears and fills the global assets itself and
    // clears them again at the end.
    Game::assets.clear();
    auto lights = std::make_shared<platform::TextureAtlas>("lights", std::make_shared<const platform::Bitmap>(4, 4));
    lights->addRegion("4", {0, 0, 4, 4});
    Game::assets.addTextureAtlas("lights", lights);
    auto stage = std::make_shared<platform::Stage>(648, 408);
    auto halo = std::make_shared<Lights>("4");
    stage->addChild(halo);
    // Two opacities are involved: the halo stays a container at 0.3 while the picture inside it
    // starts at 0 and fades in.
    EXPECT_DOUBLE_EQ(halo->alpha, 0.3);
    ASSERT_TRUE(halo->picture()->texture());
    EXPECT_DOUBLE_EQ(halo->picture()->x, -103);
    EXPECT_DOUBLE_EQ(halo->picture()->y, -103);
    EXPECT_DOUBLE_EQ(halo->picture()->alpha, 0);
    stage->advanceFrame(1.0 / 32);
    EXPECT_NEAR(halo->picture()->alpha, 0.05, 1e-9);
    // The first frame added 0.05. At that rate 41 frames would add up to 2.05, so the bounds below
    // show that the fade stops by itself just short of 1.
    for (int i = 0; i < 40; ++i) stage->advanceFrame(1.0 / 32);
    EXPECT_GE(halo->picture()->alpha, 0.95);
    EXPECT_LT(halo->picture()->alpha, 1.0);
    // The test still holds a pointer to the halo, so it is Destroy that takes it off the stage,
    // not the end of its life.
    halo->Destroy();
    EXPECT_EQ(stage->numChildren(), 0u);
    Game::assets.clear();
}

TEST_F(MapDrawing, MissingArtNeverBreaksTheMap) {
    auto& world = openFloor();
    world.TileMap[18][17] = W::tile_chest;  // no frames in the test atlas
    world.draw(17, 17, 5);
    auto chest = world.tileSpriteAt(18, 17);
    ASSERT_TRUE(chest);
    // A kind without art still gets its sprite and a clip, only with no frames in it.
    EXPECT_EQ(chest->clip()->numFrames(), 0u);
    // No tile atlas and no halo atlas at all.
    Game::assets.clear();
    // A new level, so that the draw below has to make every picture without an atlas.
    world.init(35, 35, 1);
    // The viewer then stands on a wall cell itself, and that cell must still be drawn.
    for (auto& cell : world.TileMap) cell = W::tile_wall_fire;
    world.draw(3, 3, 5);
    EXPECT_TRUE(world.tileSpriteAt(3, 3));
    EXPECT_GT(world.lights_layer->numChildren(), 0u);
}

TEST_F(MapDrawing, ANewLevelLeavesNoPictureBehind) {
    auto& world = openFloor();
    world.TileMap[17][15] = W::tile_wall_fire;
    world.draw(30, 30, 6);
    world.draw(17, 17, 5);  // two draws: pictures at both ends of the grid
    // The grid shrinks from 35 to 30 cells a side, so old cells may have no counterpart in the new
    // one. The check counts the world's children and doesn't look cells up, since a leftover
    // picture might belong to no cell.
    world.make_town();
    EXPECT_EQ(tilePictures(world), 0u);
    ASSERT_TRUE(world.lights_layer);
    EXPECT_EQ(world.lights_layer->numChildren(), 0u);
    EXPECT_EQ(world.TileMap.width(), 30u);
    world.draw(14, 15, 5);
    EXPECT_GT(tilePictures(world), 0u);
    // Tile pictures added after the change of level must still go below the lights layer.
    EXPECT_EQ(world.children().back(), world.lights_layer);
}

TEST_F(MapDrawing, EffectsStillPlayingGoWithTheLevelTheyWereOn) {
    auto& world = openFloor();
    world.draw(17, 17, 5);
    // Blood and a trap cloud on the map layer, as a blow and a trap leave them.
    auto blood = world.addChild(std::make_shared<platform::Sprite>());
    auto cloud = world.addChild(std::make_shared<platform::Sprite>());
    world.init(35, 35, 1);
    EXPECT_FALSE(blood->parent());
    EXPECT_FALSE(cloud->parent());
    // The lights layer is the one child a new level starts with.
    ASSERT_EQ(world.numChildren(), 1u);
    EXPECT_EQ(world.childAt(0), world.lights_layer);
}
