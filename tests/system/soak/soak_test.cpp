// Whole games played by a restless player for every class and difficulty, checking the
// state of the game after every turn. The normal run is short; set MORVATH_SOAK_TURNS
// (turns per game) and MORVATH_SOAK_SEEDS (seeds per class and difficulty) for deep runs:
//   MORVATH_SOAK_TURNS=20000 MORVATH_SOAK_SEEDS=4 build/morvath_tests --gtest_filter='Soak*'
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/debug_log.h"
#include "system/soak/soak_driver.h"

namespace {

uint64_t fromEnv(const char* name, uint64_t otherwise) {
    const char* text = std::getenv(name);
    if (!text || !*text) return otherwise;
    char* end = nullptr;
    const unsigned long long v = std::strtoull(text, &end, 10);
    return end && *end == '\0' && v > 0 ? v : otherwise;
}

struct Case {
    uint32_t cls;
    uint32_t difficulty;
};

constexpr Case kCases[] = {{Player::class_rogue, 0},    {Player::class_rogue, 1},  {Player::class_huntress, 0},
                           {Player::class_huntress, 1}, {Player::class_cleric, 0}, {Player::class_cleric, 1}};

void playAll(bool sturdy, uint64_t turns, uint64_t seeds, uint64_t first_seed) {
    platform::DebugLogCapture quiet;  // missing pictures of a test run without assets
    soak::Figures all;
    const auto start = std::chrono::steady_clock::now();
    for (const Case& c : kCases) {
        for (uint64_t s = 0; s < seeds; ++s) {
            const uint64_t seed = first_seed + s;
            SCOPED_TRACE("class " + std::to_string(c.cls) + ", difficulty " + std::to_string(c.difficulty) +
                         ", seed " + std::to_string(seed));
            soak::Session game(seed, c.cls, c.difficulty, sturdy);
            EXPECT_TRUE(game.play(turns)) << game.failure;
            all.turns += game.figures.turns;
            all.frames += game.figures.frames;
            all.games += game.figures.games;
            all.deaths += game.figures.deaths;
            all.level_changes += game.figures.level_changes;
            all.portals += game.figures.portals;
            all.wounded_turns += game.figures.wounded_turns;
            all.kills += game.figures.kills;
            all.largest_tree = std::max(all.largest_tree, game.figures.largest_tree);
            all.deepest = std::max(all.deepest, game.figures.deepest);
            if (sturdy) {
                EXPECT_EQ(game.figures.deepest, 25) << "a healed hero gets to the bottom";
            }
            EXPECT_GT(game.figures.level_changes, 2u);
            EXPECT_GT(game.figures.kills, 0u) << "the player fights";
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("soak: %llu turns, %llu frames, %u games, %u deaths, %u level changes, %u portal trips, %u kills, %u turns wounded, deepest %d, display tree up to %zu objects, %.1f s\n",
                static_cast<unsigned long long>(all.turns), static_cast<unsigned long long>(all.frames), all.games,
                all.deaths, all.level_changes, all.portals, all.kills, all.wounded_turns, all.deepest, all.largest_tree, seconds);
}

// Mortal heroes: they fight, die and start again.
TEST(Soak, EveryClassAndDifficultyKeepsTheRulesTurnAfterTurn) {
    playAll(false, fromEnv("MORVATH_SOAK_TURNS", 1500), fromEnv("MORVATH_SOAK_SEEDS", 1), 1);
}

// Healed heroes: they go down to the bottom of the dungeon and up and down on the way.
TEST(Soak, AHealedHeroGetsToTheBottomKeepingTheRules) {
    playAll(true, fromEnv("MORVATH_SOAK_TURNS", 1500), fromEnv("MORVATH_SOAK_SEEDS", 1), 101);
}

}  // namespace
