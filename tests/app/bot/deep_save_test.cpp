// deep-save and the games that start from it: the records are a saved game the game itself
// continues at the depth asked for, with the hero an average run would bring there, and a
// game played from them is still nothing but input that plays back to the same state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "app/bot/bot_player.h"
#include "app/bot/deep_save.h"
#include "app/bot/monkey.h"
#include "app/bot/playback_check.h"
#include "cli_run.h"
#include "platform/debug_log.h"
#include "platform/test_folder.h"
#include "system/level_maker.h"
#include "objects/creatures/Player.h"

using testing_support::readFile;
using testing_support::runCli;
using testing_support::TempFolder;
using testing_support::writeFile;

namespace {

// The dump of the game that --continue makes of a data folder, after a few frames.
nlohmann::json continued(const TempFolder& dir, const std::string& extra = "") {
    // EXTRA goes between the wait and the dump, so each command in it must end with its own
    // newline, and the dump shows the state after them.
    writeFile(dir / "s.txt", "wait 40\n" + extra + "dump d.json\n");
    // The shell first enters the temporary folder, so data, s.txt and d.json are all relative to
    // it. Seed 9 differs from the seed 4 the save is made with, so matching figures must come from
    // the records.
    const std::string cmd = "cd '" + dir.str() + "' && '" MORVATH_GAME_PATH
                            "' --headless --quiet --seed 9 --data-dir data --continue --script s.txt";
    // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void.
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    return nlohmann::json::parse(readFile(dir / "d.json"));
}

TEST(DeepSave, TheGameContinuesAtTheDepthWithTheHeroItDescribes) {
    struct Case {
        int depth, cls, difficulty;
    };
    // The two ends of the allowed depths and one between; together the three cases take in classes
    // 0 to 2 and both difficulties.
    for (const Case c : {Case{1, 0, 0}, Case{7, 2, 1}, Case{25, 1, 0}}) {
        SCOPED_TRACE("depth " + std::to_string(c.depth));
        TempFolder dir;
        // Nothing here makes the data folder beforehand, so the command has to. Its name must stay
        // "data", which continued() passes to the game.
        const auto r = runCli("deep-save --depth " + std::to_string(c.depth) + " --class " + std::to_string(c.cls) +
                              " --difficulty " + std::to_string(c.difficulty) + " --seed 4 --data-dir " +
                              (dir / "data").string());
        ASSERT_EQ(r.status, 0) << r.err;
        const auto hero = nlohmann::json::parse(r.out);
        // The hero printed by the command and the dump of the continued game are two separate
        // accounts of the same records; the checks below hold one against the other.
        const auto dump = continued(dir);
        // Screens are listed from the top down, so the last entry is the one at the bottom of the
        // stack. Class and difficulty are read from that entry, hence the fatal check.
        ASSERT_EQ(dump["screens"].back()["name"], "Game") << dump["screens"];
        EXPECT_EQ(dump["depth"], c.depth);
        EXPECT_EQ(dump["screens"].back()["class"], c.cls);
        EXPECT_EQ(dump["screens"].back()["difficulty"], c.difficulty);
        EXPECT_EQ(dump["hero"]["lvl"], hero["hero_level"]);
        EXPECT_EQ(dump["hero"]["exp"], hero["experience"]);
        EXPECT_EQ(dump["hero"]["health"], dump["hero"]["health_max"]) << "arrives healed";
        EXPECT_EQ(dump["hero"]["health_max"], hero["health_max"]);
        EXPECT_EQ(dump["inventory"]["gold"], hero["gold"]);
        EXPECT_EQ(dump["inventory"]["equip"].size(), hero["worn"].size());
        // Only the number of skills is compared here, not which ones they are.
        EXPECT_EQ(dump["skills"]["learned"].size(), hero["skills"].size()) << dump["skills"];
        // Every depth from the village down is remembered, those above explored.
        EXPECT_EQ(dump["memory"]["remembered_depths"].size(), size_t(c.depth + 1));
        // At depth 7 that makes eight remembered, 0 to 7, and seven discovered, 0 to 6: the depth
        // the hero arrives at is still unexplored.
        EXPECT_EQ(dump["memory"]["discovered_depths"].size(), size_t(c.depth)) << dump["memory"];
        if (c.depth == 1) {
            EXPECT_EQ(dump["hero"]["lvl"], 1) << "nothing killed yet";
        } else {
            EXPECT_GT(dump["hero"]["lvl"], 1);
            EXPECT_FALSE(hero["skills"].empty());
        }
        if (c.depth == 25) {
            EXPECT_EQ(dump["hero"]["lvl"], 10) << "the whole way down makes the highest level";
        }
    }
}

TEST(DeepSave, TheSameSeedWritesTheSameRecordsAnotherSeedOthers) {
    // Only the seed varies between calls; depth and class are fixed and the difficulty keeps its
    // default. The records are compared in memory, with no folder written.
    auto records = [](uint64_t seed) {
        bot::DeepSaveOptions o;
        o.depth = 6;
        o.cls = 1;
        o.seed = seed;
        return bot::makeDeepSave(o).records;
    };
    platform::DebugLogCapture quiet;
    // The runs for a and b follow each other in one process, so their equality also shows that the
    // first leaves nothing behind that changes the second.
    const auto a = records(8), b = records(8), c = records(9);
    // With the four names looked up below, a size of four leaves no room for a record under
    // another name.
    ASSERT_EQ(a.size(), 4u);
    for (const char* name : {"morvath", "morvath_save_2", "morvath_settings", "morvath_ach"}) {
        ASSERT_TRUE(a.count(name)) << name;
        EXPECT_EQ(a.at(name), b.at(name)) << name;
    }
    // Only this record has to differ between seeds; the other three may come out equal.
    EXPECT_NE(a.at("morvath"), c.at("morvath"));
}

TEST(DeepSave, RejectsWhatItCannotMake) {
    // Each line has a single fault: a depth below 1, a depth above 25, a class above 2, no data
    // folder. The rest of it is valid, so the refusal can be put down to that fault.
    for (const char* args : {"deep-save --depth 0 --class 0 --difficulty 0 --seed 1 --data-dir x",
                             "deep-save --depth 26 --class 0 --difficulty 0 --seed 1 --data-dir x",
                             "deep-save --depth 3 --class 3 --difficulty 0 --seed 1 --data-dir x",
                             "deep-save --depth 3 --class 0 --difficulty 0 --seed 1"}) {
        const auto r = runCli(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.err.find("morvath-cli deep-save: "), std::string::npos) << r.err;
    }
    // A data folder that is a file: one line, the usage status, and the file untouched.
    TempFolder dir;
    writeFile(dir / "file", "kept");
    const auto r = runCli("deep-save --depth 3 --class 0 --difficulty 0 --seed 1 --data-dir '" + (dir / "file").string() + "'");
    EXPECT_EQ(r.status, 2);
    // Position 0 means that nothing is printed before the message; with the single newline checked
    // next, the message is all there is.
    EXPECT_EQ(r.err.find("morvath-cli deep-save: "), 0u) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(readFile(dir / "file"), "kept");
}

// A game from a deep save, played back by the game binary on the folder deep-save writes.
TEST(DeepSave, APlayedGameFromADepthPlaysBackOnTheWrittenFolder) {
    platform::DebugLogCapture quiet;
    // Depth, class, difficulty and seed must match the deep-save command below, because the
    // transcript holds only input and needs the same starting state.
    bot::PlayOptions o{.seed = 6, .cls = 2, .difficulty = 0, .turns = 150, .fromDepth = 9};
    bot::AutoPlayer player(o);
    const bot::GameRecord r = player.play();
    ASSERT_TRUE(r.broken.empty()) << r.broken;
    EXPECT_EQ(r.from_depth, 9);
    // The hero starts at depth 9, so the deepest depth cannot be less even if it never goes
    // further down.
    EXPECT_GE(r.deepest, 9);
    TempFolder dir;
    const auto made = runCli("deep-save --depth 9 --class 2 --difficulty 0 --seed 6 --data-dir " + (dir / "data").string());
    ASSERT_EQ(made.status, 0) << made.err;
    // The data path is relative because the helper runs the game inside DIR. The expected state is
    // read from this process's level, so no other game may be played here between play() and this
    // call.
    testing_support::expectPlaybackEndsAsHere(player.transcript(), "--seed 6 --data-dir data --continue", dir);
}

TEST(DeepSave, TheMonkeyFromADepthKeepsTheRules) {
    platform::DebugLogCapture quiet;
    bot::MonkeyOptions o;
    o.seed = 21;
    o.events = 1500;
    o.fromDepth = 20;
    o.cls = 0;
    const bot::MonkeyResult r = bot::runMonkey(o);
    EXPECT_TRUE(r.broken.empty()) << r.broken << " after event " << r.broken_at << "\n" << r.script;
    // A broken rule ends the run early, so the full count confirms that all the events were sent.
    EXPECT_EQ(r.events, 1500u);
    EXPECT_GE(r.games, 1u) << "each start is the continued game";
}

}  // namespace
