/*
 * Moves the hero between depths by direct MakeLevel calls, stairs, the church door, the portal
 * scroll and a saved game, and checks where he lands and what the level still remembers. Depth 0
 * is the village, with fixed arrival cells; deeper arrivals are measured against START and END of
 * the current map. A change of depth replaces the grid, the monsters and the items behind the same
 * level object, so values to be compared later are copied before the next MakeLevel. Tests that
 * begin another game tear the running one down first and then assign the new level to the
 * fixture's member.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "objects/TileSets.h"
#include "platform/debug_log.h"
#include "system/level/level_fixture.h"
#include "system/save_game.h"
#include "session/game_session.h"
#include "ui/menu/game_assembly.h"

using LevelChanges = LevelFixture;

namespace {

// Counts the cells of a grid with a given frame.
size_t countFrame(const TileGrid& grid, const std::string& frame) {
    size_t n = 0;
    for (const Tile& t : grid) n += t._sprite_frame == frame;
    return n;
}

}  // namespace

TEST_F(LevelChanges, ANewGameStartsInTheVillageOnTheRoadByTheWell) {
    EXPECT_EQ(level->level_counter, 0);
    EXPECT_EQ(level->level_counter_max, 0);
    EXPECT_EQ(hero().X, 14u);
    EXPECT_EQ(hero().Y, 15u);
    EXPECT_EQ(map().TileMap.width(), 30u);
    EXPECT_EQ(hero().food, 329);  // entering counts as a move
    EXPECT_TRUE(level->monsters->MonsterList.empty());
}

// The visit runs village, depth 1, village, depth 1. The second descent must take its grid from
// saved_levels instead of generating one, so the opened door is still there, while monsters are
// made anew and items are gone.
TEST_F(LevelChanges, DownUpAndDownAgainShowsTheSameLevelAsLeft) {
    level->MakeLevel(true);  // depth 1
    ASSERT_EQ(level->level_counter, 1);
    ASSERT_TRUE(map().TileMap.sameGridAs(level->saved_levels[1]));
    const uint32_t sx = hero().X, sy = hero().Y;
    // Open a door (or make one) and drop something on the floor.
    put(sx, sy - 1, world_generator::tile_door_opened);
    level->items->dropNewItem(sx, sy);
    // Copying the list keeps the first monsters alive. Otherwise a new monster could be allocated
    // at a freed address, and the pointer comparison further down would fail by chance.
    const auto firstMonsters = level->monsters->MonsterList;
    // Cloned because the comparison needs the values of this moment, not those of a grid that the
    // game goes on changing.
    const ValueGrid discovered = map().MapDiscovered.clone();
    const TileGrid grid = map().TileMap;

    level->MakeLevel(false);  // back to the village
    EXPECT_EQ(level->level_counter, 0);
    EXPECT_EQ(hero().X, 16u);
    EXPECT_EQ(hero().Y, 9u);

    level->MakeLevel(true);  // depth 1 again, from memory
    EXPECT_EQ(level->level_counter, 1);
    EXPECT_EQ(level->level_counter_max, 1);
    EXPECT_TRUE(map().TileMap.sameGridAs(grid));
    EXPECT_EQ(frame(sx, sy - 1), "dooropened_");
    EXPECT_EQ(hero().X, sx);
    EXPECT_EQ(hero().Y, sy);
    // Items are not remembered with the level: the floor is empty whether or not the drop above
    // produced something.
    EXPECT_TRUE(level->items->ItemsList.empty());
    // Has to hold before the loop below, which would pass without comparing anything if the list
    // were empty.
    ASSERT_FALSE(level->monsters->MonsterList.empty());
    for (const auto& m : level->monsters->MonsterList)
        for (const auto& old : firstMonsters) EXPECT_NE(m.get(), old.get());
    // What was discovered on the first visit is discovered still.
    for (uint32_t x = 0; x < discovered.width(); ++x) {
        for (uint32_t y = 0; y < discovered.height(); ++y) {
            // Checked in one direction only. Cells seen on the first visit must still be 1, but
            // the new arrival may have uncovered more.
            if (discovered[x][y]) {
                EXPECT_EQ(map().MapDiscovered[x][y], 1u) << x << "," << y;
            }
        }
    }
}

TEST_F(LevelChanges, ComingUpFromDepthOneLandsInFrontOfTheChurch) {
    level->MakeLevel(true);
    // The log is emptied here so that the welcome checked below must come from this return and not
    // from the start of the game.
    Log::getInstance().clear();
    level->MakeLevel(false);
    EXPECT_EQ(level->level_counter, 0);
    EXPECT_EQ(hero().X, 16u);
    EXPECT_EQ(hero().Y, 9u);
    EXPECT_TRUE(logHas("Welcome to the Village"));
}

// Two descents and one ascent end on depth 1, so this covers the ordinary way up and not the
// special arrival in the village. END is the cell of the down stairs itself, hence the column
// END_X + 1 for the hero.
TEST_F(LevelChanges, GoingUpInTheDungeonLandsRightOfTheDownStairs) {
    level->MakeLevel(true);
    level->MakeLevel(true);
    level->MakeLevel(false);
    EXPECT_EQ(level->level_counter, 1);
    EXPECT_EQ(hero().X, map().END_X + 1);
    EXPECT_EQ(hero().Y, map().END_Y);
    EXPECT_EQ(frame(map().END_X, map().END_Y), "stairdown_");
}

TEST_F(LevelChanges, DepthTwentyFiveHasNoWayDown) {
    // Setting both counters lets a single MakeLevel(true) build depth 25 without generating the 24
    // levels above it.
    level->level_counter = 24;
    level->level_counter_max = 24;
    level->MakeLevel(true);
    EXPECT_EQ(level->level_counter, 25);
    EXPECT_EQ(countFrame(map().TileMap, "stairdown_"), 0u);
    EXPECT_EQ(countFrame(map().TileMap, "stairup_"), 1u);
    EXPECT_EQ(level->level_counter_max, 25);
}

TEST_F(LevelChanges, StairsTakenWhileStunnedStillBringTheHeroToTheEntry) {
    level->MakeLevel(true);
    // A stunned hero has his next move refused, and the arrival is itself a move. He must be put
    // on the entry all the same; the refusal uses up the stun, and the unchanged food shows that
    // no turn was counted.
    hero().stunned = true;
    const int32_t food = hero().food;
    level->MakeLevel(true);
    EXPECT_EQ(level->level_counter, 2);
    EXPECT_EQ(hero().X, map().START_X);
    EXPECT_EQ(hero().Y, map().START_Y);
    EXPECT_FALSE(hero().stunned);
    EXPECT_EQ(hero().food, food);  // the refused move ticks nothing
}

TEST_F(LevelChanges, ThePortalLeadsBackToTheExactCellWithTheDiscoveryOfThen) {
    level->MakeLevel(true);
    level->MakeLevel(true);  // depth 2
    // The scroll refuses while this flag is up, and a generated level may have put a monster in
    // view of the entry.
    level->monsters->is_any_monster_visible = false;
    const uint32_t cx = hero().X, cy = hero().Y;
    const ValueGrid discovered = map().MapDiscovered.clone();
    // Two different values that must both end at -2: reset to 0, then two moves. Had they only
    // been counted down, they would end at 3 and 5.
    hero().onfire = 5;
    hero().onpoisened = 7;
    bool usedUp = false;
    ASSERT_TRUE(level->usePortalScroll([&] { usedUp = true; }));
    EXPECT_TRUE(usedUp);
    EXPECT_EQ(level->level_counter, 0);
    EXPECT_EQ(level->level_counter_portal, 2);
    // Both cured, then counted down by the two moves of the arrival (into the village, onto 15, 20).
    EXPECT_EQ(hero().onfire, -2);
    EXPECT_EQ(hero().onpoisened, -2);
    EXPECT_EQ(hero().X, 15u);
    EXPECT_EQ(hero().Y, 20u);
    EXPECT_EQ(frame(15, 19), "32_");

    // Set again so that the portal is next to the hero for the tap even if one of the expectations
    // above has failed, since those do not end the test.
    hero().X = 15;
    hero().Y = 20;
    tap(15, 19);  // the portal next to the hero
    EXPECT_EQ(level->level_counter, 2);
    EXPECT_EQ(hero().X, cx);
    EXPECT_EQ(hero().Y, cy);
    EXPECT_TRUE(map().MapDiscovered == discovered);
}

// Both refusals share one usedUp flag, so the single check after them shows that neither called
// back. A scroll that did not work must not be consumed.
TEST_F(LevelChanges, TheScrollRefusesInTheVillageAndWithAMonsterInSight) {
    bool usedUp = false;
    EXPECT_FALSE(level->usePortalScroll([&] { usedUp = true; }));
    level->MakeLevel(true);
    level->monsters->is_any_monster_visible = true;
    EXPECT_FALSE(level->usePortalScroll([&] { usedUp = true; }));
    EXPECT_FALSE(usedUp);
    EXPECT_EQ(level->level_counter, 1);
    EXPECT_TRUE(logHas("Scroll can't be used now"));
}

// Starts on the cell where a return from depth 1 puts the hero; the door is directly above it.
TEST_F(LevelChanges, TheChurchDoorLeadsDown) {
    hero().X = 16;
    hero().Y = 9;
    tap(16, 8);
    EXPECT_EQ(level->level_counter, 1);
    EXPECT_EQ(hero().X, map().START_X);
}

TEST_F(LevelChanges, StairsNextToTheHeroLeadDownAndUp) {
    struct Case {
        const Tile* stairs;
        int32_t depth;
    };
    // Each case starts on depth 1, which room() sets again for the second one: down gives 1 + 1 =
    // 2, up gives 1 - 1 = 0. The stairs at 6, 4 touch the hero at 5, 5 only diagonally, and that
    // is near enough.
    const Case cases[] = {{&world_generator::tile_down, 2}, {&world_generator::tile_up, 0}};
    for (const Case& c : cases) {
        room(12, 12, 5, 5);
        put(6, 4, *c.stairs);
        tap(6, 4);
        EXPECT_EQ(level->level_counter, c.depth) << c.stairs->_sprite_frame;
        if (c.depth == 0) {
            EXPECT_EQ(hero().X, 16u);
            EXPECT_EQ(hero().Y, 9u);
        }
    }
}

TEST_F(LevelChanges, AWalkToFarStairsStopsNextToThem) {
    room(14, 8, 2, 3);
    put(6, 3, world_generator::tile_down);
    // The stairs were put in after the room was built, so the view is drawn again before the tap
    // that depends on it.
    map().draw(2, 3, GameSession::current().fov);
    tap(6, 3);
    level->timer = 100;
    // The three steps from 2 to 5 take far fewer than 60 frames. The rest shows that the hero
    // stays beside the stairs and does not take them; the depth changes only with a tap from the
    // next cell.
    frames(60);
    EXPECT_EQ(level->level_counter, 1);
    EXPECT_EQ(hero().X, 5u);
    EXPECT_EQ(hero().Y, 3u);
}

TEST_F(LevelChanges, NoWayToAChestStartsNoWalk) {
    room(14, 8, 2, 3);
    // The wall fills column 4 over all 8 rows and cuts the room in two. With the chest's cell
    // marked as seen, the missing path is what has to prevent the walk, and no opening may be left
    // pending either.
    for (uint32_t y = 0; y < 8; ++y) put(4, y, world_generator::tile_wall);
    put(6, 3, world_generator::tile_chest);
    map().draw(2, 3, GameSession::current().fov);
    map().FOVMap[6][3] = 2;  // seen, say through a window
    tap(6, 3);
    EXPECT_FALSE(level->player_running);
    EXPECT_FALSE(level->player_need_to_open.has_value());
}

TEST_F(LevelChanges, ALoadWithNothingReadableStartsInTheVillage) {
    // A game saved on depth 1; then the same load with that save, with its text spoilt and
    // with nothing stored. Only the good save is continued.
    level->MakeLevel(true);
    save_game::SAVE(*level);
    auto& store = static_cast<platform::MemoryRecordStore&>(platform::recordStore());
    const std::string good = store.storedText("morvath").value_or("");
    ASSERT_FALSE(good.empty());
    struct Case {
        const char* what;
        std::optional<std::string> saved;
        int32_t depth;
    };
    const Case cases[] = {{"a good save", good, 1},
                          {"a spoilt save", std::string("{\"level\": [[[ not a saved game"), 0},
                          {"nothing stored", std::nullopt, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game_assembly::tearDown();
        // Every case gets an empty store. It is swapped in after the teardown, so anything the
        // teardown might write cannot reach it.
        platform::setRecordStore(std::make_unique<platform::MemoryRecordStore>());
        auto& fresh = static_cast<platform::MemoryRecordStore&>(platform::recordStore());
        if (c.saved) fresh.setStoredText("morvath", *c.saved);
        // This record says canload in all three cases, even with no save stored, so it cannot
        // decide alone whether a game is continued.
        fresh.setStoredText("morvath_save_2", "{\"canload\":true}");
        platform::DebugLogCapture diagnostics;
        level = game_assembly::makeLevel(true, Player::class_huntress, 1);
        EXPECT_EQ(level->level_counter, c.depth);
        // Compares two booleans: the message must appear in both failing cases and must be absent
        // for the good save.
        EXPECT_EQ(diagnostics.contains("No saved game to continue"), c.depth == 0);
        if (c.depth == 0) {
            EXPECT_EQ(hero().X, 14u);  // on the road by the well, as a new game
            EXPECT_EQ(GameSession::current().difficulty, 1u);
        }
    }
}

// A game ends in two stages. clear() detaches the level, its world and its handlers but leaves the
// hero to the session; tearDown() then releases the hero, after which a game with another class
// can be made.
TEST_F(LevelChanges, ClearingTheLevelTakesItOffTheStageAndTheTeardownAllowsTheNextHero) {
    auto root = std::make_shared<platform::Sprite>();
    // Gives the level a parent, without which the null check after clear() would prove nothing.
    root->addChild(level);
    world_generator& world = map();
    level->clear();
    EXPECT_EQ(level->parent(), nullptr);
    EXPECT_EQ(level_maker::getInstance(), nullptr);
    EXPECT_FALSE(level->player);
    EXPECT_FALSE(level->onEnterFrame);
    EXPECT_FALSE(level->onTouch);
    EXPECT_EQ(world.parent(), nullptr);
    EXPECT_TRUE(GameSession::current().hero_made) << "the hero is the session's until the game ends";
    game_assembly::tearDown();
    EXPECT_FALSE(GameSession::current().hero_made);
    level = game_assembly::makeLevel(false, Player::class_rogue, 0);
    EXPECT_TRUE(hero().isGameHero());
    EXPECT_EQ(GameSession::current().hero_class, Player::class_rogue);
}

TEST_F(LevelChanges, AMonsterOnTheHerosTileIsMovedAwayFromTheHero) {
    room(20, 20, 3, 3);
    auto stray = addMonster(3, 3);
    auto neighbour = addMonster(4, 3);
    level->monsters->clearHeroTile();
    // The hero is at 3, 3, so a coordinate above 7 means at least five cells away along one axis.
    EXPECT_TRUE(stray->X > 7 || stray->Y > 7) << stray->X << ";" << stray->Y;
    EXPECT_TRUE(map().TileMap[stray->X][stray->Y]._passable);
    EXPECT_EQ(neighbour->X, 4u) << "only the hero's own tile is cleared";
}

TEST_F(LevelChanges, BackThroughThePortalNoMonsterStandsOnTheHero) {
    // The population keeps only the level's entry clear; a cell read far from it must be
    // cleared too. Over these seeds a monster would land on the hero's cell several times.
    for (uint64_t seed = 0; seed < 80; ++seed) {
        game_assembly::tearDown();
        // Seeded before the level is made, so that its generation follows from the seed and a
        // failure can be repeated from the number in the message.
        MathExtra::seed(seed);
        level = game_assembly::makeLevel(false, Player::class_cleric, 0);
        level->MakeLevel(true);
        // The hero reads the scroll on the floor cell farthest from the entry.
        uint32_t fx = hero().X, fy = hero().Y, best = 0;
        for (uint32_t x = 1; x + 1 < map().TileMap.width(); ++x)
            for (uint32_t y = 1; y + 1 < map().TileMap.height(); ++y) {
                // Distance as the sum of both axes. The larger value always comes first because
                // the coordinates are unsigned: 3 - 5 would wrap to a huge number and win the
                // search.
                const uint32_t d = (x > hero().X ? x - hero().X : hero().X - x) +
                                   (y > hero().Y ? y - hero().Y : hero().Y - y);
                if (map().TileMap[x][y]._passable && d > best) best = d, fx = x, fy = y;
            }
        hero().X = fx;
        hero().Y = fy;
        level->monsters->is_any_monster_visible = false;
        // The callback may be empty: the scroll works without one.
        ASSERT_TRUE(level->usePortalScroll(nullptr));
        hero().X = 15;
        hero().Y = 20;
        tap(15, 19);
        ASSERT_EQ(hero().X, fx);
        auto on = level->monsters->GetMonsterInTile(fx, fy);
        // A dead monster on the cell is accepted; only a living one would share the hero's place.
        EXPECT_FALSE(on && on->alive) << "seed " << seed;
    }
}

TEST_F(LevelChanges, EveryDepthIsSetUpWithTheAtlasHaloAndGridOfItsTier) {
    struct Row {
        int32_t first, last, atlas;
        const char* halo;
        uint32_t size;
    };
    // Below the village a tier spans five depths, so atlas = (depth + 4) / 5 in whole numbers: 5
    // gives 1, 6 gives 2, 25 gives 5. The halo follows no such rule and has to be listed.
    const Row tiers[] = {{0, 0, 0, "1", 30},    {1, 5, 1, "1", 35},   {6, 10, 2, "1", 35},
                         {11, 15, 3, "4", 35},  {16, 20, 4, "2", 35}, {21, 25, 5, "3", 35}};
    for (const Row& row : tiers) {
        for (int32_t depth = row.first; depth <= row.last; ++depth) {
            SCOPED_TRACE("depth " + std::to_string(depth));
            // Selects an atlas other than the expected one, so a setUpGrid that left the atlas
            // alone would be noticed.
            TileSets::SetAtlas(row.atlas == 0 ? 1 : 0);  // something else first
            level->setUpGrid(depth);
            EXPECT_EQ(TileSets::Atlas.tier, row.atlas);
            EXPECT_EQ(map().light_frame, row.halo);
            EXPECT_EQ(map().TileMap.width(), row.size);
            EXPECT_EQ(map().TileMap.height(), row.size);
        }
    }
}
