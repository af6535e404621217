// The play scripts kept for rerunning by hand, replayed as their first lines say, each
// checked for the end it was written to reach. A script that no longer gets there (a new
// screen in the way, a rule that changed the walk) fails here instead of rotting.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "e2e/game_session.h"
#include "platform/test_folder.h"

namespace {

using e2e::logHas;
using e2e::topScreen;

// Replays a kept script with the arguments of its "run" line; its own closing "quit" is
// replaced by a dump of the end.
nlohmann::json replayKept(const std::string& script, const std::string& args,
                          const testing_support::TempFolder& dir) {
    // Script paths count from the source root, since the scripts replayed below lie in two
    // folders, tests/e2e/scripts and tests/system/level/scripts.
    std::istringstream in(testing_support::readFile(std::string(MORVATH_SOURCE_DIR) + "/" + script));
    std::string body;
    // A line is dropped only when it is exactly quit; left in, it would end the game before the
    // dump added below, and end.json would not be written.
    for (std::string line; std::getline(in, line);)
        if (line != "quit") body += line + "\n";
    testing_support::writeFile(dir / "s.txt", body + "dump end.json\nquit\n");
    // The game runs from inside the folder, so the relative names in the script, its pictures and
    // dumps as well as end.json, land where the tests look for them.
    const std::string cmd = "cd '" + dir.str() + "' && '" MORVATH_GAME_PATH "' --headless --quiet " + args +
                            " --script s.txt 2> err.txt";
    // A function that returns a value cannot use ASSERT, so a failed run is only recorded here and
    // the parse still goes on. With exceptions off, text that is not JSON gives a discarded value,
    // which is why the callers check is_object() before they read a field.
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    return nlohmann::json::parse(testing_support::readFile(dir / "end.json"), nullptr, false);
}

TEST(KeptScripts, ADeathOnHardEndsInTheGameOverDialog) {
    testing_support::TempFolder dir("morvath-kept-death");
    const auto d = replayKept("tests/e2e/scripts/hard_death.txt", "--seed 4 --new-game 2 1", dir);
    ASSERT_TRUE(d.is_object());
    EXPECT_FALSE(d["hero"]["alive"].get<bool>());
    EXPECT_EQ(d["hero"]["health"], 0);
    EXPECT_EQ(topScreen(d), "Dialog");
    EXPECT_EQ(d["dialog"]["title"], "GAME OVER");
    EXPECT_TRUE(logHas(d, "Hero has been killed"));
}

// A game after a death, in both languages: the new game's log starts with its welcome and
// keeps the dead game's last lines below it, and they move down as the next lines come.
TEST(KeptScripts, TheNextGameAfterADeathShowsTheLastLinesOfTheOneBefore) {
    struct Case {
        const char* lang;
        const char* args;
        const char* welcome;
        const char* descent;
        const char* death;
    };
    // The runs differ in more than the texts: the English one starts with --new-game, the Russian
    // one gets only a seed.
    const Case cases[] = {
        {"en", "--seed 4 --new-game 2 1", "Welcome to the Village", "You went to level 1", "Hero has been killed"},
        {"ru", "--seed 5", "Добро пожаловать в деревню", "Вы перешли на уровень 1", "Герой погиб"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        testing_support::TempFolder dir("morvath-kept-second-game");
        // The script writes the village and depth 1 dumps itself while it plays; the dump of the
        // end only shows that the run got through.
        const auto end = replayKept(std::string("tests/e2e/scripts/second_game_") + c.lang + ".txt", c.args, dir);
        ASSERT_TRUE(end.is_object());
        const std::string prefix = std::string(c.lang) + "_next_";
        const auto village = nlohmann::json::parse(testing_support::readFile(dir / (prefix + "village.json")), nullptr, false);
        const auto depth1 = nlohmann::json::parse(testing_support::readFile(dir / (prefix + "depth1.json")), nullptr, false);
        ASSERT_TRUE(village.is_object() && depth1.is_object());
        EXPECT_EQ(village["depth"], 0);
        // The newest line comes first: index 0 is the welcome, index 1 the death. The size is
        // asserted because the loop below indexes up to 9.
        ASSERT_EQ(village["log"].size(), 10u) << "nine lines of the game before under the welcome";
        EXPECT_EQ(village["log"][0]["text"], c.welcome);
        EXPECT_EQ(village["log"][1]["text"], c.death);
        EXPECT_EQ(depth1["depth"], 1);
        ASSERT_EQ(depth1["log"].size(), 10u);
        EXPECT_EQ(depth1["log"][0]["text"], c.descent);
        // The descent adds one line at the top, and with the size still 10 the oldest falls off:
        // entry 1 must be the village's entry 0, the welcome, and entry 9 its entry 8. Whole
        // entries are compared, not just their text.
        for (size_t i = 1; i < 10; ++i) EXPECT_EQ(depth1["log"][i], village["log"][i - 1]) << "line " << i << " moved down";
        for (const char* shot : {"next_awakening.png", "next_village.png", "next_depth1.png"})
            EXPECT_TRUE(std::filesystem::exists(dir / (std::string(c.lang) + "_" + shot))) << shot;
    }
}

TEST(KeptScripts, TheHuntressShootsTheRatDead) {
    testing_support::TempFolder dir("morvath-kept-arrow");
    const auto d = replayKept("tests/e2e/scripts/huntress_arrow.txt", "--seed 11 --new-game 1 0", dir);
    ASSERT_TRUE(d.is_object());
    EXPECT_EQ(d["depth"], 1);
    EXPECT_TRUE(d["hero"]["alive"].get<bool>());
    EXPECT_TRUE(logHas(d, "Rat has been killed"));
    // Only the presence of the pictures is checked, not what they show.
    for (const char* shot : {"arrow_1.png", "arrow_2.png", "arrow_3.png"})
        EXPECT_TRUE(std::filesystem::exists(dir / shot)) << shot;
}

TEST(KeptScripts, LuciusHealsTheHeroBackFromDepthOne) {
    testing_support::TempFolder dir("morvath-kept-lucius");
    const auto d = replayKept("tests/e2e/scripts/lucius_heal.txt", "--seed 2 --new-game 0 0", dir);
    ASSERT_TRUE(d.is_object());
    EXPECT_EQ(d["depth"], 0);
    EXPECT_EQ(d["hero"]["health"], d["hero"]["health_max"]);
    EXPECT_EQ(d["dialog"]["title"], "Lucius");
    // Full health alone would also hold for a hero who was never hurt; these words tell that this
    // one was.
    EXPECT_EQ(d["dialog"]["text"], "You're hurt! Let me heal you.");
}

TEST(KeptScripts, TheVillageTourEndsOnDepthOne) {
    testing_support::TempFolder dir("morvath-kept-village");
    const auto d = replayKept("tests/e2e/scripts/village_tour.txt", "--seed 11 --new-game 0 0", dir);
    ASSERT_TRUE(d.is_object());
    EXPECT_EQ(d["depth"], 1);
    EXPECT_TRUE(logHas(d, "You went to level 1"));
    for (const char* shot : {"v_lucius.png", "v_gildrim.png", "v_helen.png", "v_church.png", "v_depth1.png"})
        EXPECT_TRUE(std::filesystem::exists(dir / shot)) << shot;
}

TEST(KeptScripts, TheZoomGesturesEndZoomedOutWithinTheLimits) {
    testing_support::TempFolder dir("morvath-kept-zoom");
    const auto d = replayKept("tests/e2e/scripts/zoom.txt", "--seed 11 --new-game 0 0", dir);
    ASSERT_TRUE(d.is_object());
    const double scale = d["level"]["scale"];
    // The lower limit is included because a clamped zoom may land on 0.4 itself; 1.0 is excluded
    // because it is the zoom of a game with none stored.
    EXPECT_GE(scale, 0.4);
    EXPECT_LT(scale, 1.0);
    EXPECT_EQ(d["depth"], 0);
}

TEST(KeptScripts, TheFirstDescentOfAClericOnHardReachesDepthTwo) {
    testing_support::TempFolder dir("morvath-kept-descent");
    const auto d = replayKept("tests/system/level/scripts/first_descent.txt", "--seed 16 --new-game 2 1", dir);
    ASSERT_TRUE(d.is_object());
    EXPECT_EQ(d["depth"], 2);
    EXPECT_TRUE(d["hero"]["alive"].get<bool>());
}

}  // namespace
