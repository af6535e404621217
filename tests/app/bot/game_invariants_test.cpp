// The invariant checks that the automatic player and the monkey run after every input: each
// broken rule of a small table is seen and named, on a real game put together as --new-game does.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/bot/bot_program.h"
#include "app/bot/game_invariants.h"
#include "objects/creatures/MonsterBase.h"
#include "objects/creatures/Player.h"
#include "platform/debug_log.h"
#include "system/items_generator.h"
#include "system/level_maker.h"
#include "system/monster_generator.h"
#include "system/world_generator.h"
#include "ui/Inventory.h"
#include "ui/menu/game_assembly.h"

namespace {

// Each test gets a whole program with a running game at depth 1. The game's state lives in single
// instances, so two programs must not exist at once. The log capture is declared first and so
// outlives the program.
class GameInvariants : public ::testing::Test {
protected:
    platform::DebugLogCapture quiet;
    std::unique_ptr<bot::Program> program;

    void SetUp() override {
        program = std::make_unique<bot::Program>(bot::ProgramOptions{3, "", std::make_pair(2u, 0u)});
        // Advances one frame at a time and stops as soon as the game runs; the limit of 200 turns
        // a game that never starts into a failure instead of an endless loop.
        for (int i = 0; i < 200 && !game_assembly::gameRunning(); ++i) program->frames(1);
        ASSERT_TRUE(game_assembly::gameRunning());
        program->frames(10);
        // Straight down to depth 1, where monsters live.
        level_maker::getInstance()->MakeLevel(true);
        program->frames(4);
    }
    // Destroys the program explicitly. Assigning a new one in SetUp over a live one would
    // construct the second before the first is gone.
    void TearDown() override { program.reset(); }
    // Looked up at each call, so that no reference is kept across a rebuild of the game.
    level_maker& level() { return *level_maker::getInstance(); }
};

TEST_F(GameInvariants, AFreshGameKeepsEveryRule) {
    // An empty string means that no rule is broken. This is the baseline for the table below: what
    // is named there comes from the change made, not from the fixture.
    EXPECT_EQ(bot::brokenRule(program->host().stage()), "");
}

TEST_F(GameInvariants, EachBrokenRuleIsNamed) {
    struct Case {
        const char* what;
        // Changes the state directly, without input. Entries that touch only the inventory ignore
        // the level, since they reach it through its single instance.
        std::function<void(level_maker&)> breakIt;
        const char* named;
    };
    const Case cases[] = {
        {"health above its maximum", [](level_maker& l) { l.player->health = l.player->health_max + 1; },
         "above health_max"},
        {"hero on a wall",
         [](level_maker& l) {
             // Looks along the top row for the first impassable cell. If there were none, the hero
             // would stay put and the case would fail for want of a message.
             for (uint32_t x = 0; x < l.world->TileMap.width(); ++x)
                 if (!l.world->TileMap[x][0]._passable) {
                     l.player->X = x;
                     l.player->Y = 0;
                     return;
                 }
         },
         "hero on an impassable cell"},
        {"monster on the hero",
         [](level_maker& l) {
             // Marked alive so that the case does not depend on the state the monster was
             // generated in.
             MonsterBase& m = *l.monsters->MonsterList.at(0);
             m.alive = true;
             m.X = l.player->X;
             m.Y = l.player->Y;
         },
         "stands on the hero"},
        {"two monsters on one cell",
         [](level_maker& l) {
             MonsterBase& a = *l.monsters->MonsterList.at(0);
             MonsterBase& b = *l.monsters->MonsterList.at(1);
             a.alive = b.alive = true;
             b.X = a.X;
             b.Y = a.Y;
         },
         "shares its cell"},
        {"an item carried twice",
         [](level_maker&) {
             // Adds the same object, not a copy, so one item is both in hand and in the bag. This
             // relies on the new hero holding a weapon.
             Inventory& inv = Inventory::getInstance();
             inv.LootList.push_back(inv.EquipedList[Inventory::slot_weapon]);
         },
         "in two places"},
        {"the inventory open but not listed", [](level_maker&) { Inventory::getInstance().opened = true; },
         "the inventory is open but not listed"},
        {"a depth beyond its deepest", [](level_maker& l) { l.level_counter = l.level_counter_max + 1; },
         "of deepest"},
    };
    for (const Case& c : cases) {
        TearDown();  // a fresh game for each broken rule
        SetUp();
        // The entries use monsters 0 and 1, so both must exist before the change is made.
        ASSERT_GE(level().monsters->MonsterList.size(), 2u);
        c.breakIt(level());
        // No frame runs between the change and the check, so the game has no chance to alter the
        // broken state first.
        const std::string broken = bot::brokenRule(program->host().stage());
        EXPECT_NE(broken.find(c.named), std::string::npos) << c.what << ": " << broken;
        // The inventory outlives the program, so the flag is cleared by hand; otherwise it would
        // still be set when the next game is put together.
        Inventory::getInstance().opened = false;
    }
}

}  // namespace

namespace {

TEST(StallWatch, ReportsOnlyTheSameInputLeavingTheSameStateTheLimitOfTimes) {
    struct Case {
        const char* what;
        // Each pair is the text of an input and the fingerprint of the state it left.
        std::vector<std::pair<std::string, uint64_t>> inputs;  // all but the last observed first
        bool reported;                                         // by the last one
    };
    auto repeat = [](const std::string& input, uint64_t state, size_t n) {
        return std::vector<std::pair<std::string, uint64_t>>(n, {input, state});
    };
    auto then = [](std::vector<std::pair<std::string, uint64_t>> a, std::vector<std::pair<std::string, uint64_t>> b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const Case cases[] = {
        {"the first input and four repeats", repeat("tap 1 2", 7, 5), true},
        {"the first input and three repeats", repeat("tap 1 2", 7, 4), false},
        {"a change of state starts the count again", then(repeat("tap 1 2", 7, 3), repeat("tap 1 2", 8, 4)), false},
        {"another input starts the count again", then(repeat("tap 1 2", 7, 3), repeat("tap 2 2", 7, 4)), false},
        {"counted anew after a change", then(repeat("tap 1 2", 7, 3), repeat("tap 1 2", 8, 5)), true},
    };
    for (const Case& c : cases) {
        // With a limit of 4 the first observation only sets what is compared, and the fourth
        // repeat reports: five equal pairs are a stall, four are not. Three at state 7 and then
        // four at state 8 make only three repeats of the latter.
        bot::StallWatch watch(4);
        std::string last;
        for (const auto& [input, state] : c.inputs) {
            // Looks at the previous answer before each new observation, so a report that comes too
            // early fails here, while the answer to the last input is left for the check after the
            // loop.
            EXPECT_EQ(last, "") << c.what << ": reported before the last input";
            last = watch.observe(input, state);
        }
        EXPECT_EQ(!last.empty(), c.reported) << c.what << ": " << last;
        if (c.reported) {
            EXPECT_NE(last.find("tap 1 2"), std::string::npos) << last;
        }
    }
}

// The whole program: a tap on a spot of the map's frame that does nothing, given a thousand
// times, is a stall; tapping the hero, who waits and eats each time, never is.
TEST_F(GameInvariants, TheSameDeadTapAThousandTimesIsAStall) {
    // Returns the number of the tap at which the stall was reported, counting from 1, or 0 if
    // there was none. The dead spot gives 1001: the first tap and a thousand repeats.
    auto tapAgainAndAgain = [&](double x, double y, int times) {
        // A new watch with the default limit for each call, so the dead taps do not count towards
        // those on the hero.
        bot::StallWatch watch;
        for (int i = 0; i < times; ++i) {
            program->tap(x, y);
            // Lets the tap take effect before the state is fingerprinted; otherwise a slow change
            // could look like none.
            program->frames(10);
            const std::string broken = watch.observe(program->lastInput(), bot::stateFingerprint());
            if (!broken.empty()) return i + 1;
        }
        return 0;
    };
    // The level's name in the top left corner takes no tap.
    EXPECT_EQ(tapAgainAndAgain(4, 4, 1100), 1001);
    program->frames(10);
    const level_maker& l = level();
    // The side of a map cell on the stage, after scaling.
    const double cell = l.tile_size * l.scale;
    // Starts the hero on full food, because waiting uses it up and at food 0 a wait may change
    // nothing.
    l.player->food = l.player->food_max;
    // Adding 0.5 aims at the middle of the hero's cell: at X 10 the tap lands 10.5 cells right of
    // the map's left edge.
    EXPECT_EQ(tapAgainAndAgain(l.x + (l.player->X + 0.5) * cell, l.y + (l.player->Y + 0.5) * cell, 300), 0);
}

}  // namespace
