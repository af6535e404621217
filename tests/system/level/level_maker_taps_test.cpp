/*
 * Plays single taps in small hand-built rooms and checks what each becomes: a wait, a step, a
 * blow, a shot, a walk, an opening, a leap or nothing. The usual order is room(), then tiles and
 * monsters, then a draw where sight matters, then the tap; walks need frames() as well, because
 * their steps are taken frame by frame. Food serves as the turn counter: one less means that a
 * turn passed, the same value that the tap was refused.
 */
#include <gtest/gtest.h>

#include "system/level/level_fixture.h"
#include "objects/effects/missile.h"
#include "ui/Inventory.h"
#include "session/game_session.h"

// Belongs to the shared fixture. It looks only at the level's direct children, and a missile
// counts for as long as it remains one, so a test that shoots repeatedly has to compare with an
// earlier count.
size_t LevelFixture::missiles() const {
    size_t n = 0;
    for (const auto& child : level->children()) n += dynamic_cast<missile*>(child.get()) != nullptr;
    return n;
}

using LevelTaps = LevelFixture;

TEST_F(LevelTaps, OwnCellIsAWaitThatSpringsAFoundTrap) {
    room(12, 12, 5, 5);
    put(5, 5, world_generator::tile_floor_trap);
    const int32_t food = hero().food;
    tap(5, 5);
    EXPECT_EQ(hero().X, 5u);
    EXPECT_EQ(hero().food, food - 1);
    // Unequal booleans work as an exclusive or: the check fails if both counters were set and also
    // if neither was.
    EXPECT_NE(hero().onfire == 18, hero().onpoisened == 18);  // one trap of one kind
    EXPECT_EQ(frame(5, 5), "grassstepped_");
}

// A hidden trap takes two moves: stepping on it turns traphided_ into trap_ without harm, and the
// next move away sets it off and leaves trampled grass.
TEST_F(LevelTaps, HiddenTrapIsFoundOnEntryAndSpringsOnLeaving) {
    room(12, 12, 5, 5);
    put(6, 5, world_generator::tile_floor_trap_notsee);
    tap(6, 5);
    EXPECT_EQ(hero().X, 6u);
    EXPECT_EQ(frame(6, 5), "trap_");
    // The counters run on below zero as turns pass, so "not burning" is zero or less, not exactly
    // zero.
    EXPECT_LE(hero().onfire, 0);
    EXPECT_LE(hero().onpoisened, 0);
    tap(7, 5);
    EXPECT_EQ(frame(6, 5), "grassstepped_");
    EXPECT_NE(hero().onfire == 18, hero().onpoisened == 18);  // one trap of one kind
}

TEST_F(LevelTaps, AnItemOnAFoundTrapKeepsItFromSpringing) {
    room(12, 12, 5, 5);
    put(5, 5, world_generator::tile_floor_trap);
    auto item = std::make_shared<ItemBase>(1);
    item->type = ItemBase::type_gold;
    level->items->dropItem(item, 5, 5, false);
    // Tries both occasions on which a found trap would spring: waiting on it, then stepping off
    // it.
    tap(5, 5);
    tap(6, 5);
    EXPECT_EQ(frame(5, 5), "trap_");
    EXPECT_LE(hero().onfire, 0);
    EXPECT_LE(hero().onpoisened, 0);
}

TEST_F(LevelTaps, SteppingOnTallGrassTramplesIt) {
    room(12, 12, 5, 5);
    put(6, 5, world_generator::tile_grass);
    tap(6, 5);
    EXPECT_EQ(frame(6, 5), "grassstepped_");
}

// The chance that a drop gives an item at all belongs to the item draw; the share of
// steps that ask for a drop is the grass rule. Both are measured on the same generator.
TEST_F(LevelTaps, GrassDropsTenInHundredAndOneOnATapAndSixOnAWalk) {
    room(12, 12, 5, 5);
    // A fixed seed makes the shares measured below the same on every run.
    MathExtra::seed(21);
    const int n = 12000;
    size_t made = 0;
    for (int i = 0; i < n; ++i) {
        // Starts each round with an empty list, so its size afterwards is what this one drop gave.
        level->items->init(1);
        level->items->dropNewItem(3, 3);
        made += level->items->ItemsList.size();
    }
    const double someItem = made / double(n);
    // Guards the measurement: if drops hardly ever gave an item, the expected shares would vanish
    // within the tolerances below.
    ASSERT_GT(someItem, 0.2);

    size_t tapDrops = 0;
    for (int i = 0; i < n; ++i) {
        hero().food = 330;  // thousands of turns: keep the hero fed
        level->items->init(1);
        // The last step trampled this grass, so it is planted anew each round; the second tap
        // takes the hero back to 5, 5.
        put(6, 5, world_generator::tile_grass);
        tap(6, 5);
        tapDrops += level->items->ItemsList.size();
        tap(5, 5);
    }
    // Chance of a drop times chance that a drop gives something. If half the drops gave an item,
    // this would be 0.5 * 10 / 101, about 0.050, and the walk below 0.5 * 6 / 101, about 0.030.
    EXPECT_NEAR(tapDrops / double(n), someItem * 10 / 101, 0.012);

    size_t walkDrops = 0;
    for (int i = 0; i < n; ++i) {
        hero().food = 330;
        level->items->init(1);
        hero().X = 6;
        // The picture's position in pixels is kept apart from the cell, at 48 pixels a cell, so
        // both are moved back together.
        hero().x = 6 * 48.0;
        put(8, 5, world_generator::tile_grass);
        map().draw(6, 5, GameSession::current().fov);
        tap(8, 5);  // a walk of two steps onto the grass
        // With a step every eighth frame, 20 frames are enough for two steps even if the first has
        // to wait its turn.
        frames(20);
        walkDrops += level->items->ItemsList.size();
        ASSERT_EQ(hero().X, 8u);
        ASSERT_EQ(frame(8, 5), "grassstepped_");
    }
    EXPECT_NEAR(walkDrops / double(n), someItem * 6 / 101, 0.01);
    EXPECT_LT(walkDrops, tapDrops);
}

TEST_F(LevelTaps, AdjacentMonsterIsFoughtInMeleeEvenWithABow) {
    room(12, 12, 5, 5);
    hero().weapon_range = 4;
    hero().weapon_damage_bonus = 1;
    auto rat = addMonster(6, 6);
    map().draw(5, 5, GameSession::current().fov);
    const int32_t food = hero().food;
    tap(6, 6);
    EXPECT_EQ(missiles(), 0u);
    EXPECT_EQ(hero().X, 5u);
    EXPECT_EQ(hero().food, food - 1);
    EXPECT_EQ(hero().look_side, "right");
}

TEST_F(LevelTaps, RangedReachIsOneLessThanTheWeaponRange) {
    struct Case {
        uint32_t mx, my;
        bool shot;
    };
    // With range 4 the reach is 3, counted along the longer axis: 8, 2 is three away on both axes
    // and is shot at, although its straight distance is about 4.2; 9, 5 is four columns away and
    // is not.
    const Case cases[] = {{8, 2, true}, {9, 5, false}, {7, 7, true}};
    for (const Case& c : cases) {
        room(14, 14, 5, 5);
        hero().weapon_range = 4;
        addMonster(c.mx, c.my);
        map().draw(5, 5, GameSession::current().fov);
        if (map().FOVMap[c.mx][c.my] == 0) {
            // make sure the target is seen: sight values come from the view, force it here
            map().FOVMap[c.mx][c.my] = 2;
        }
        level->monsters->is_any_monster_visible = true;
        // Missiles from earlier cases may still be on the level, so only the difference counts.
        const size_t before = missiles();
        const int32_t food = hero().food;
        tap(c.mx, c.my);
        EXPECT_EQ(missiles() - before, c.shot ? 1u : 0u) << c.mx << "," << c.my;
        // A target out of reach costs no turn.
        EXPECT_EQ(hero().food, c.shot ? food - 1 : food) << c.mx << "," << c.my;
        EXPECT_EQ(hero().X, 5u);
    }
}

TEST_F(LevelTaps, WallsAndUnseenFarCellsPassNoTurn) {
    room(20, 12, 2, 5);
    const int32_t food = hero().food;
    tap(0, 5);    // wall two cells away
    tap(30, 30);  // outside the grid
    tap(18, 5);   // floor out of sight
    EXPECT_EQ(hero().food, food);
    EXPECT_FALSE(level->player_running);
}

TEST_F(LevelTaps, AWalkGoesOneStepEveryEighthFrame) {
    room(12, 12, 2, 5);
    level->timer = 100;
    tap(5, 5);
    ASSERT_TRUE(level->player_running);
    // Three steps but four cells: the path 2, 3, 4, 5 begins with the hero's own.
    ASSERT_EQ(level->player_path.size(), 4u);
    frames(1);  // the first step comes at once
    EXPECT_EQ(hero().X, 3u);
    // The steps fall on frames 1, 9 and 17. These seven frames reach frame 8, where nothing may
    // move yet; by frame 18 the walk has ended.
    frames(7);
    EXPECT_EQ(hero().X, 3u);
    frames(1);
    EXPECT_EQ(hero().X, 4u);
    frames(8);
    EXPECT_EQ(hero().X, 5u);
    frames(1);
    EXPECT_FALSE(level->player_running);
}

TEST_F(LevelTaps, AWalkStopsOnTheStepAfterWhichAMonsterIsSeen) {
    room(30, 7, 2, 3);
    addMonster(8, 3)->can_move = false;  // it waits where the walk will first see it
    map().draw(2, 3, GameSession::current().fov);
    // Brings is_any_monster_visible up to date for the starting cell. The walk has to begin
    // unseen, or it would not show what interrupts it.
    level->monsters->Update();
    ASSERT_FALSE(level->monsters->is_any_monster_visible);
    tap(5, 3);  // seen floor three cells away
    ASSERT_TRUE(level->player_running);
    level->timer = 100;
    frames(40);
    EXPECT_FALSE(level->player_running);
    EXPECT_TRUE(level->monsters->is_any_monster_visible);
    EXPECT_EQ(hero().X, 4u);  // from (4, 3) the monster four cells away is at the edge of sight
    // Part of the path is still unplayed: the walk was cut short and did not simply arrive.
    EXPECT_LT(level->player_path_id, level->player_path.size());
}

TEST_F(LevelTaps, ATapDuringAWalkStopsItAndCancelsTheOpening) {
    room(14, 8, 2, 3);
    put(8, 3, world_generator::tile_chest);
    map().draw(2, 3, GameSession::current().fov);
    // Marks the chest as seen, so that the tap is accepted whatever the view gives at six cells.
    map().FOVMap[8][3] = 2;
    tap(8, 3);
    ASSERT_TRUE(level->player_running);
    ASSERT_TRUE(level->player_need_to_open.has_value());
    level->timer = 100;
    frames(1);
    const uint32_t reached = hero().X;
    platform::TouchEvent lift({platform::Touch{0, platform::TouchPhase::Ended, 300, 200, 300, 200, level}});
    // During a walk a lift is no new order. It sets the path index to walk_stopped, and the chest
    // stays shut because the pending opening is dropped as well.
    level->Click(lift);
    EXPECT_EQ(level->player_path_id, level_maker::walk_stopped);
    frames(40);
    EXPECT_EQ(hero().X, reached);
    EXPECT_EQ(frame(8, 3), "chest_");
}

TEST_F(LevelTaps, AChestFarAwayIsWalkedToAndOpenedOnArrival) {
    room(14, 8, 2, 3);
    put(7, 3, world_generator::tile_chest);
    map().draw(2, 3, GameSession::current().fov);
    map().FOVMap[7][3] = 2;
    tap(7, 3);
    ASSERT_TRUE(level->player_running);
    level->timer = 100;
    frames(60);
    // The walk ends beside the chest and opens it without a second tap, unlike stairs, which wait
    // for one.
    EXPECT_EQ(hero().X, 6u);
    EXPECT_EQ(frame(7, 3), "chestopened_");
}

TEST_F(LevelTaps, TapsAreIgnoredAfterDeath) {
    room(12, 12, 5, 5);
    hero().health = 1;
    hero().GoDamage(100, false);
    ASSERT_FALSE(hero().alive);
    platform::TouchEvent lift({platform::Touch{0, platform::TouchPhase::Ended, 324, 204, 324, 204, level}});
    level->Click(lift);
    EXPECT_EQ(hero().X, 5u);
}

TEST_F(LevelTaps, TapPositionBecomesACellByTheCameraAndTheZoom) {
    room(12, 12, 5, 5);
    level->scale = 2;
    level->x = -100;
    level->y = -50;
    int32_t tx = 0, ty = 0;
    // The cell is (tap - level position) / (48 * scale) with the fraction dropped: (100 + 100) /
    // 96 gives 2, (50 + 50) / 96 gives 1.
    level->tapToCell(100, 50, tx, ty);  // 200 / 96, 100 / 96
    EXPECT_EQ(tx, 2);
    EXPECT_EQ(ty, 1);
}

TEST_F(LevelTaps, WithHasteATapOnASeenCellIsOneLeap) {
    room(12, 12, 2, 5);
    put(4, 5, world_generator::tile_grass_stepped);
    put(5, 5, world_generator::tile_floor_trap_notsee);  // a leap finds no trap
    skillholder::getInstance().skl_haste = true;
    const int32_t food = hero().food;
    tap(5, 5);
    // The skill holder is shared by the whole program, so the skill is switched off right after
    // the tap, before any check, and does not leak into later tests.
    skillholder::getInstance().skl_haste = false;
    EXPECT_EQ(hero().X, 5u);
    EXPECT_TRUE(hero().jump);
    EXPECT_FALSE(level->player_running);
    // Three cells for the price of one turn.
    EXPECT_EQ(hero().food, food - 1);
    EXPECT_EQ(frame(5, 5), "traphided_");
}

TEST_F(LevelTaps, AHasteLeapNeverLandsOnAMonsterBeyondReach) {
    room(12, 12, 2, 5);
    const MonsterPtr rat = addMonster(5, 5);  // in sight, beyond a melee weapon's reach
    map().draw(2, 5, GameSession::current().fov);
    // Makes sure the cell is in sight, so that the monster on it is what forbids the leap.
    ASSERT_GT(map().FOVMap[5][5], 0u);
    skillholder::getInstance().skl_haste = true;
    const int32_t food = hero().food;
    tap(5, 5);
    skillholder::getInstance().skl_haste = false;
    EXPECT_EQ(hero().X, 2u);
    EXPECT_EQ(hero().Y, 5u);
    EXPECT_EQ(hero().food, food);  // nothing happened, no turn passed
    EXPECT_EQ(rat->X, 5u);
}

TEST_F(LevelTaps, AHeroWhoFallsDuringAWalkStopsWhereHeFell) {
    room(14, 8, 2, 3);
    tap(5, 3);
    ASSERT_TRUE(level->player_running);
    level->timer = 100;
    frames(1);
    ASSERT_EQ(hero().X, 3u);
    hero().health = 1;
    hero().GoDamage(100, false);  // starved or poisoned, with no monster in sight
    ASSERT_FALSE(hero().alive);
    // Long enough for the two steps that were left, had the walk gone on.
    frames(40);
    EXPECT_EQ(hero().X, 3u);
    EXPECT_FALSE(level->player_running);
}

// Opening a screen is a tap that misses the map: the walk stops there, and no step (a turn
// with the monsters' actions) is played behind the inventory, a shop or a dialog.
TEST_F(LevelTaps, AWalkStopsWhenAScreenOpensOverTheMap) {
    room(14, 8, 2, 3);
    tap(6, 3);
    ASSERT_TRUE(level->player_running);
    level->timer = 100;
    frames(1);
    ASSERT_EQ(hero().X, 3u);
    const int32_t food = hero().food;
    Inventory::getInstance().openInv();
    // The three remaining steps would need 24 frames, so 40 show that the walk stands still; the
    // second run after closing shows that it is not resumed either.
    frames(40);
    EXPECT_EQ(hero().X, 3u);
    EXPECT_EQ(hero().food, food);
    Inventory::getInstance().CloseInv();
    frames(40);
    EXPECT_EQ(hero().X, 3u);
    EXPECT_FALSE(level->player_running);
}
