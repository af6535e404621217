// The monkey: random input of every kind keeps the game's rules, and a broken rule stops it
// with a script that the game binary plays back to the very state where the rule broke.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/bot/monkey.h"
#include "cli_run.h"
#include "platform/debug_log.h"
#include "platform/test_folder.h"
#include "ui/ScreenStack.h"

using testing_support::readFile;
using testing_support::runCli;
using testing_support::TempFolder;
using testing_support::writeFile;

namespace {

TEST(Monkey, RandomInputOfEveryKindKeepsTheRules) {
    platform::DebugLogCapture quiet;
    uint64_t games = 0;
    for (uint64_t seed : {1u, 2u}) {
        bot::MonkeyOptions o;
        o.seed = seed;
        o.events = 4000;
        const bot::MonkeyResult r = bot::runMonkey(o);
        EXPECT_EQ(r.broken, "") << "seed " << seed << ", event " << r.broken_at << "\n" << r.script;
        EXPECT_EQ(r.events, 4000u);
        EXPECT_GT(r.frames, r.events) << "time passes between the events";
        games += r.games;
    }
    EXPECT_GT(games, 0u) << "random taps find their way into a game";
}

// A rule of the test's own breaks once the inventory is open; the script of the input up to
// there brings the game binary to an open inventory too.
TEST(Monkey, ABrokenRuleStopsItWithAScriptThatPlaysBack) {
    platform::DebugLogCapture quiet;
    bot::MonkeyOptions o;
    o.seed = 4;
    o.events = 200000;
    o.extraRule = [] { return ScreenStack::topName() == "Inventory" ? std::string("the inventory is open") : ""; };
    const bot::MonkeyResult r = bot::runMonkey(o);
    ASSERT_EQ(r.broken, "the inventory is open");
    EXPECT_EQ(r.events, r.broken_at);
    TempFolder dir;
    writeFile(dir / "s.txt", r.script + "dump d.json\n");
    const std::string cmd = "cd '" + dir.str() + "' && '" MORVATH_GAME_PATH "' --headless --quiet --seed " +
                            std::to_string(r.script_seed) + " --script s.txt";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    const auto dump = nlohmann::json::parse(readFile(dir / "d.json"));
    ASSERT_FALSE(dump["screens"].empty());
    EXPECT_EQ(dump["screens"][0]["name"], "Inventory");
}

TEST(Monkey, CommandPrintsWhatItSent) {
    const auto r = runCli("monkey --seed 9 --events 300");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["events"], 300);
    EXPECT_EQ(j["seed"], 9);
    EXPECT_FALSE(j.contains("broken"));
    EXPECT_EQ(runCli("monkey --events 0").status, 2);
}

}  // namespace
