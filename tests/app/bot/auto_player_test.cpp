// The automatic player: short whole games of every class and difficulty keep every rule, and
// what it did is nothing but input: its transcript, played back by the game binary, brings
// the game to the very same state.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "app/bot/bot_player.h"
#include "app/bot/playback_check.h"
#include "cli_run.h"
#include "objects/creatures/Player.h"
#include "platform/debug_log.h"
#include "platform/test_folder.h"
#include "objects/items/ItemBase.h"
#include "system/level_maker.h"
#include "ui/Dialog.h"
#include "ui/Inventory.h"
#include "ui/Log.h"

using testing_support::readFile;
using testing_support::runCli;
using testing_support::TempFolder;
using testing_support::writeFile;

namespace {

TEST(AutoPlayer, ShortGamesOfEveryClassAndDifficultyKeepTheRules) {
    platform::DebugLogCapture quiet;
    for (uint32_t cls = 0; cls < 3; ++cls) {
        for (uint32_t difficulty = 0; difficulty < 2; ++difficulty) {
            SCOPED_TRACE("class " + std::to_string(cls) + ", difficulty " + std::to_string(difficulty));
            bot::PlayOptions o{.seed = 11, .cls = cls, .difficulty = difficulty, .turns = 400};
            bot::AutoPlayer player(o);
            const bot::GameRecord r = player.play();
            EXPECT_TRUE(r.broken.empty()) << r.broken << "\n" << player.transcript();
            EXPECT_GT(r.turns, 20u) << r.end;
            EXPECT_GE(r.deepest, 1) << "the player goes down from the village";
            EXPECT_TRUE(r.end == "turn limit" || r.end.rfind("killed by ", 0) == 0 || r.end == "hunger" ||
                        r.end == "fire" || r.end == "poison")
                << r.end;
            EXPECT_GE(r.turn_ms_worst, r.turn_ms_median);
        }
    }
}

TEST(AutoPlayer, ItsTranscriptPlaysBackToTheSameGame) {
    platform::DebugLogCapture quiet;
    bot::PlayOptions o{.seed = 5, .cls = 1, .difficulty = 0, .turns = 250};
    bot::AutoPlayer player(o);
    const bot::GameRecord r = player.play();
    ASSERT_TRUE(r.broken.empty()) << r.broken;
    TempFolder dir;
    testing_support::expectPlaybackEndsAsHere(player.transcript(), "--seed 5 --new-game 1 0", dir);
}

// In a test process the single instances outlive a test: a game played in-process after
// another test starts as in a fresh process, not in what that test left behind (a cursed
// armour worn, a dialog layer with a dialog up, log lines, a hero made outside a game).
TEST(AutoPlayer, PlaysFromNothingOfAnEarlierTest) {
    platform::DebugLogCapture quiet;
    auto cursed = std::make_shared<ItemBase>(1);
    cursed->type = ItemBase::type_armor;
    cursed->curced = true;
    Inventory::getInstance().EquipedList[0] = cursed;
    Dialog::getInstance().dialog(-1, "left over", "from an earlier test");
    Log::getInstance().AddMessage("left over");
    const auto earlier_hero = std::make_shared<Player>(Player::class_rogue, 48);

    bot::PlayOptions o{.seed = 5, .cls = 1, .difficulty = 0, .turns = 30};
    bot::AutoPlayer player(o);
    const bot::GameRecord r = player.play();
    EXPECT_TRUE(r.broken.empty()) << r.broken;
    const level_maker* level = level_maker::getInstance();
    ASSERT_TRUE(level && level->player) << "the game has its own hero";
    ASSERT_TRUE(Inventory::getInstance().EquipedList[0]);
    EXPECT_FALSE(Inventory::getInstance().EquipedList[0]->curced) << "the Huntress wears her own armour";
}

TEST(AutoPlayer, PlayPrintsOneLinePerGameAcrossClassesAndDifficulties) {
    const auto r = runCli("play --seed 3 --games 3 --turns 60");
    ASSERT_EQ(r.status, 0) << r.err;
    std::set<std::pair<int, int>> kinds;
    size_t lines = 0;
    // Cuts the output at each newline and parses every piece by itself, so a line that is not JSON
    // makes the parse throw and fails the test. Text after the last newline would be ignored.
    for (size_t start = 0, end; (end = r.out.find('\n', start)) != std::string::npos; start = end + 1) {
        const auto j = nlohmann::json::parse(r.out.substr(start, end - start));
        for (const char* key : {"seed", "class", "difficulty", "turns", "deepest", "hero_level", "kills", "gold", "end",
                                "turn_ms_median", "turn_ms_worst"})
            EXPECT_TRUE(j.contains(key)) << key;
        // The games differ in class and difficulty but share the seed.
        EXPECT_EQ(j["seed"], 3);
        kinds.insert({j["class"].get<int>(), j["difficulty"].get<int>()});
        ++lines;
    }
    EXPECT_EQ(lines, 3u);
    // The difficulty changes faster than the class: game 1 is 0 and 0, game 2 is 0 and 1, game 3
    // is 1 and 0.
    EXPECT_EQ(kinds, (std::set<std::pair<int, int>>{{0, 0}, {0, 1}, {1, 0}}));
    // Progress goes to standard error, which keeps standard output to one JSON object a line.
    EXPECT_NE(r.err.find("game 3 of 3"), std::string::npos) << "a progress line for each game";
}

TEST(AutoPlayer, PlayRejectsOptionsOutOfRange) {
    // Classes end at 2 and difficulties at 1, so the first two are just past the range; then a
    // count of zero and a value that is not a number.
    for (const char* args : {"play --class 3", "play --difficulty 2", "play --games 0", "play --turns x"}) {
        const auto r = runCli(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.err.find("morvath-cli play: "), std::string::npos) << r.err;
    }
}

}  // namespace

namespace {

// A Huntress of this seed once came to stand starving at depth 3 beside a cell under the
// skill bar, and tapped it 19,370 times: the tap reached the bar, not the map, and the
// player took the tap for a turn because nothing it looked at could change at food 0.
TEST(AutoPlayer, ATapThatChangesNothingIsNotTriedForever) {
    platform::DebugLogCapture quiet;
    bot::PlayOptions o{.seed = 777006, .cls = 1, .difficulty = 0, .turns = 3000};
    bot::AutoPlayer player(o);
    const bot::GameRecord r = player.play();
    EXPECT_TRUE(r.broken.empty()) << r.broken;
    const std::string script = player.transcript();
    size_t longest = 0, run = 0;
    std::string previous;
    for (size_t start = 0, end; (end = script.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = script.substr(start, end - start);
        if (line.rfind("tap ", 0) != 0) continue;
        run = line == previous ? run + 1 : 1;
        longest = std::max(longest, run);
        previous = line;
    }
    EXPECT_LT(longest, 50u) << "one tap given again and again";
}

}  // namespace

namespace {

uint32_t foodCarried() {
    uint32_t n = 0;
    for (const ItemPtr& item : Inventory::getInstance().LootList)
        if (item && item->type == ItemBase::type_food) n += item->amount;
    return n;
}

// A new hero carries one meal and 15 gold; before the church the player spends the gold on
// food at Gildrim's, with taps on his stock.
TEST(AutoPlayer, BuysFoodAtGildrimsBeforeGoingDown) {
    platform::DebugLogCapture quiet;
    bot::PlayOptions o{.seed = 5, .cls = 1, .difficulty = 0, .turns = 40};
    bot::AutoPlayer player(o);
    const bot::GameRecord r = player.play();
    ASSERT_TRUE(r.broken.empty()) << r.broken;
    EXPECT_GE(r.deepest, 1);
    EXPECT_GT(foodCarried(), 1u) << "more than the starting meal";
    EXPECT_LT(Inventory::getInstance().gold, Inventory::gold_start) << "paid for";
}

// Hurt with nothing to drink and no scroll, the player climbs back to the village, where
// Lucius heals it (this Berserker of seed 2 goes down to depth 2 and back up more than once).
TEST(AutoPlayer, AWoundedHeroWithNothingToHealGoesUpToLucius) {
    platform::DebugLogCapture quiet;
    bot::PlayOptions o{.seed = 2, .cls = 0, .difficulty = 0, .turns = 2000};
    bot::AutoPlayer player(o);
    const bot::GameRecord r = player.play();
    ASSERT_TRUE(r.broken.empty()) << r.broken;
    EXPECT_GE(r.deepest, 2);
    EXPECT_GE(r.lucius_visits, 1u) << r.json();
}

}  // namespace
