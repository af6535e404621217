/*
 * Checks what the level controller does when the hero meets traps, relics, chests, doors and
 * villagers. Dungeon tests build a bare room, put one tile of interest in it and then tap it or
 * call the controller directly; village tests use the level that the fixture starts with. Results
 * are read from the tile frames, the hero's state, the items on the map, the log and the dialog.
 * Where an outcome is random, the seed is set just before the action, since any draw in between
 * would shift the result.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "system/level/level_fixture.h"
#include "objects/effects/TrapEffect.h"
#include "ui/menu/game_assembly.h"

using LevelFeatures = LevelFixture;

namespace {

// The cells that trap clouds stand on (a cloud sits 10 px lower, a fire cloud 10 px more).
std::set<std::pair<int, int>> cloudCells(world_generator& map) {
    std::set<std::pair<int, int>> cells;
    for (const auto& child : map.children()) {
        if (!dynamic_cast<TrapEffect*>(child.get())) continue;
        // Taking off 10 px brings both kinds of cloud back to their row: for row 8 the tops are
        // 394 and 404, which give 384 / 48 = 8 and 394 / 48 = 8. Clouds on the same cell count
        // once, as the result is a set.
        cells.insert({static_cast<int>(child->x) / 48, static_cast<int>(child->y - 10) / 48});
    }
    return cells;
}

void removeClouds(world_generator& map) {
    // The clouds are collected first because removing a child changes the list that the loop walks
    // over.
    std::vector<platform::DisplayObject*> clouds;
    for (const auto& child : map.children())
        if (dynamic_cast<TrapEffect*>(child.get())) clouds.push_back(child.get());
    for (auto* c : clouds) map.removeChild(c);
}

// A seed whose first draw of getRandom(0, 100) falls in [lo, hi].
uint64_t seedForDraw(uint32_t lo, uint32_t hi) {
    // Both ends of the range count. There is no upper limit on seeds, so a range that cannot be
    // drawn would never return. The search uses up draws, so callers must seed again with the
    // result.
    for (uint64_t s = 0;; ++s) {
        MathExtra::seed(s);
        const uint32_t r = MathExtra::getRandom(0, 100);
        if (r >= lo && r <= hi) return s;
    }
}

}  // namespace

TEST_F(LevelFeatures, TrapCloudsCoverThreeCellsBeforeAndTwoAfterOnSeenFloor) {
    room(35, 35, 10, 10);
    for (uint32_t x = 0; x < 35; ++x)
        for (uint32_t y = 0; y < 35; ++y) map().FOVMap[x][y] = 2;
    // Two cells inside the cloud's area are spoiled, a wall and a cell at the edge of sight, so
    // each rule takes away one cloud.
    put(12, 12, world_generator::tile_wall);
    map().FOVMap[7][8] = 1;  // only clear sight gets a cloud
    removeClouds(map());
    uint64_t fire = 0;  // a seed whose trap draw is 2: fire
    for (MathExtra::seed(fire); MathExtra::getRandom(1, 2) != 2; MathExtra::seed(++fire)) {}
    // The search has already used the draw of this seed, so it is set again for the trap to get
    // it.
    MathExtra::seed(fire);
    level->TrapActivation(10, 10);
    const auto cells = cloudCells(map());
    // From 10 - 3 to 10 + 2 is six cells each way, so 36 in all, less the two spoiled ones.
    EXPECT_EQ(cells.size(), 36u - 2u);
    for (const auto& [cx, cy] : cells) {
        EXPECT_GE(cx, 7);
        EXPECT_LE(cx, 12);
        EXPECT_GE(cy, 7);
        EXPECT_LE(cy, 12);
    }
    EXPECT_FALSE(cells.count({12, 12}));
    EXPECT_FALSE(cells.count({7, 8}));
    EXPECT_EQ(hero().onfire, 18);
    EXPECT_LE(hero().onpoisened, 0);
}

TEST_F(LevelFeatures, TrapCloudsStayOffTheGridsEdge) {
    room(35, 35, 1, 1);
    for (uint32_t x = 0; x < 35; ++x)
        for (uint32_t y = 0; y < 35; ++y) {
            // The outer frame becomes floor too, so that only the limit of the grid, and not a
            // wall, can hold clouds back.
            map().TileMap[x][y] = world_generator::tile_floor;
            map().FOVMap[x][y] = 2;
        }
    struct Case {
        uint32_t x, y;
        size_t clouds;
    };
    // Top left: columns and rows 1 to 3 only; right edge: column 34 left out; bottom: rows up to 34.
    const Case cases[] = {{1, 1, 9}, {33, 10, 4 * 6}, {33, 34, 4 * 4}};
    // For (33, 10) the columns 30 to 35 shrink to 30 to 33 and the rows 7 to 12 all stay, which
    // gives 24. For (33, 34) only rows 31 to 34 remain, which gives 16.
    for (const Case& c : cases) {
        removeClouds(map());
        level->TrapActivation(c.x, c.y);
        const auto cells = cloudCells(map());
        EXPECT_EQ(cells.size(), c.clouds) << c.x << "," << c.y;
        for (const auto& [cx, cy] : cells) {
            EXPECT_GT(cx, 0);
            EXPECT_LT(cx, 34);
            // Rows get no upper check, because the last row, 34, may hold clouds while the last
            // column may not.
            EXPECT_GT(cy, 0);
        }
    }
}

TEST_F(LevelFeatures, RelicGoldAtDepthSevenIsTwentyFour) {
    room(12, 12, 5, 6);
    // Has to follow room(), which sets the depth back to 1.
    level->level_counter = 7;
    put(5, 4, world_generator::tile_statue);
    MathExtra::seed(seedForDraw(35, 69));
    level->OpenStatue(5, 4);
    EXPECT_EQ(frame(5, 4), "relictused_");
    // The find lies on the tile below the relic, between it and the hero, and is only looked at
    // here.
    ItemPtr gold = level->items->GetItem(5, 5, false);
    ASSERT_TRUE(gold);
    EXPECT_EQ(gold->type, ItemBase::type_gold);
    ASSERT_EQ(gold->STATS.size(), 1u);
    EXPECT_EQ(gold->STATS[0].stat_value, 24u);
    EXPECT_EQ(gold->frame, 68u);
}

TEST_F(LevelFeatures, RelicOutcomesByTheirDraw) {
    struct Case {
        uint32_t lo, hi;
        const char* line;
    };
    // The ranges join up and cover 0 to 100 without a gap. The last two share their log line but
    // are tried separately.
    const Case cases[] = {{0, 29, "Hero was healed"},
                          {30, 34, "Hero was injured"},
                          {35, 69, "Yes, there is hiding!"},
                          {70, 84, "It's a trap!"},
                          {85, 100, "It's a trap!"}};
    for (const Case& c : cases) {
        room(12, 12, 5, 6);
        put(5, 4, world_generator::tile_statue);
        hero().health = 10;
        // Without this, a line from the case before could satisfy the check, as with the two trap
        // cases.
        Log::getInstance().clear();
        MathExtra::seed(seedForDraw(c.lo, c.hi));
        level->OpenStatue(5, 4);
        EXPECT_TRUE(logHas(c.line)) << c.line;
    }
}

TEST_F(LevelFeatures, AUsedRelicDoesNothing) {
    room(12, 12, 4, 5);
    put(5, 4, world_generator::tile_statue_used);
    map().FOVMap[5][4] = 2;
    const int32_t food = hero().food;
    tap(5, 4);
    // Unchanged food shows that the tap passed no turn.
    EXPECT_EQ(hero().food, food);
    EXPECT_EQ(frame(5, 4), "relictused_");
    EXPECT_TRUE(level->items->ItemsList.empty());
}

TEST_F(LevelFeatures, AChestMakesTwoDropsBelowIt) {
    size_t most = 0;
    // One chest may yield fewer than two items, since a drop can come to nothing. Over 40 seeds
    // none may exceed two, and at least one must reach it.
    for (uint64_t s = 0; s < 40; ++s) {
        room(12, 12, 4, 5);
        put(5, 4, world_generator::tile_chest);
        MathExtra::seed(s);
        tap(5, 4);
        EXPECT_EQ(frame(5, 4), "chestopened_");
        size_t below = 0;
        for (const auto& item : level->items->ItemsList) {
            EXPECT_EQ(item->X, 5u);
            EXPECT_EQ(item->Y, 5u);
            ++below;
        }
        EXPECT_LE(below, 2u);
        most = std::max(most, below);
    }
    EXPECT_EQ(most, 2u);
}

TEST_F(LevelFeatures, ADoorOpensAndTakesTheTurn) {
    room(12, 12, 5, 5);
    put(6, 5, world_generator::tile_door);
    tap(6, 5);
    EXPECT_EQ(frame(6, 5), "dooropened_");
    // The tap opens the door instead of moving the hero; he can walk through afterwards.
    EXPECT_EQ(hero().X, 5u);
    EXPECT_TRUE(map().TileMap[6][5]._passable);
}

TEST_F(LevelFeatures, LuciusHealsOnlyAWoundedHero) {
    // In the village, Lucius stands on (17, 16); the hero next to him on (16, 16).
    hero().X = 16;
    hero().Y = 16;
    // Fire and poison alone do not count as wounds: at full health he gets only the greeting and
    // both stay. Once health is low, the healing removes them as well.
    hero().onfire = 5;
    hero().onpoisened = 5;
    tap(17, 16);
    EXPECT_EQ(Dialog::getInstance().shown_text, "If you cripple, you know where to find me.");
    EXPECT_EQ(Dialog::getInstance().shown_image_frame, 41);
    EXPECT_EQ(hero().onfire, 5);
    EXPECT_EQ(hero().onpoisened, 5);

    hero().health = 3;
    const int32_t food = hero().food;
    tap(17, 16);
    EXPECT_EQ(hero().health, hero().health_max);
    EXPECT_EQ(hero().onfire, 0);
    EXPECT_EQ(hero().onpoisened, 0);
    EXPECT_EQ(Dialog::getInstance().shown_title, "Lucius");
    EXPECT_EQ(Dialog::getInstance().shown_text, "You're hurt! Let me heal you.");
    EXPECT_EQ(hero().food, food);  // the healer passes no turn
}

TEST_F(LevelFeatures, VillageCountersAnswerOnlyFromNextToThem) {
    hero().X = 14;
    hero().Y = 15;  // Gildrim is on (14, 13), two rows up
    // Closes whatever may be open, so that the check below speaks only of this tap.
    Dialog::getInstance().closedialog();
    tap(14, 13);
    EXPECT_FALSE(Dialog::getInstance().shown);
}

// Dialogs stack: a game left with a greeting over another dialog leaves neither to the next.
TEST_F(LevelFeatures, TheNextGameStartsWithNoDialogShown) {
    Dialog::getInstance().dialog(7, "Butcher", "FRESH MEAT...");
    Dialog::getInstance().dialog(-1, "Oops", "This item does not suit you.");
    game_assembly::tearDown();
    level = game_assembly::makeLevel(false, Player::class_cleric, 0);
    EXPECT_EQ(Dialog::getInstance().count(), 0u);
    EXPECT_FALSE(Dialog::getInstance().shown);
    // The new game has a new hero, so he must be placed again.
    hero().X = 14;
    hero().Y = 15;
    tap(14, 13);  // Gildrim, two rows up: no answer
    EXPECT_FALSE(Dialog::getInstance().shown);
}
