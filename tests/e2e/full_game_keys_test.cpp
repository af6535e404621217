// The kept play script of the full game, replayed on the real binary: the switch turned on
// on the settings screen, a Berserker on normal, depths 1 and 2 played by keys, the game left
// to the menu and continued from where it was saved, and the achievements screen; the dumps
// on the way tell.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "platform/test_folder.h"

namespace {

const std::string kScript = std::string(MORVATH_SOURCE_DIR) + "/tests/e2e/scripts/full_game_keys.txt";

nlohmann::json top(const nlohmann::json& d) { return d["screens"][0]; }

}  // namespace

TEST(FullGamePlayedByKeys, FromTheSwitchToContinueAndTheAchievements) {
    testing_support::TempFolder dir{"morvath-full-game"};
    testing_support::TempFolder data{"morvath-full-game-data"};
    const std::string cmd = "cd '" + dir.str() + "' && '" MORVATH_GAME_PATH "' --quiet --headless --seed 13 --data-dir '" +
                            data.str() + "' --script '" + kScript + "' 2> err.txt";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << testing_support::readFile(dir / "err.txt");
    std::map<std::string, nlohmann::json> at;
    for (const char* name : {"01_menu", "02_settings", "04_creation", "05_arrival", "06_left", "08_menu_continue",
                             "09_continued", "10_achievements"}) {
        at[name] = nlohmann::json::parse(testing_support::readFile(dir / ("full_" + std::string(name) + ".json")), nullptr,
                                         false);
        ASSERT_TRUE(at[name].is_object()) << name;
    }
    EXPECT_EQ(top(at["01_menu"])["name"], "MainMenu");
    EXPECT_EQ(top(at["01_menu"])["continue"], false) << "dimmed before the switch";
    EXPECT_EQ(top(at["01_menu"])["achievements"], false);
    EXPECT_EQ(top(at["02_settings"])["full_game"], true);
    EXPECT_EQ(top(at["04_creation"])["selected_class"], 0);
    EXPECT_EQ(top(at["04_creation"])["selected_difficulty"], 0);

    const nlohmann::json& arrival = at["05_arrival"];
    const nlohmann::json& left = at["06_left"];
    EXPECT_EQ(arrival["depth"], 2) << "depth 1 played through";
    EXPECT_EQ(left["depth"], 2);
    EXPECT_TRUE(left["hero"]["alive"].get<bool>());
    EXPECT_EQ(top(left)["class"], 0);
    EXPECT_EQ(top(left)["difficulty"], 0);
    EXPECT_NE(std::make_pair(left["hero"]["X"], left["hero"]["Y"]), std::make_pair(arrival["hero"]["X"], arrival["hero"]["Y"]))
        << "depth 2 was played too";

    EXPECT_EQ(top(at["08_menu_continue"])["name"], "MainMenu");
    EXPECT_EQ(top(at["08_menu_continue"])["continue"], true);
    // The game saved on arrival at depth 2 goes on from there.
    const nlohmann::json& continued = at["09_continued"];
    EXPECT_EQ(top(continued)["name"], "Game");
    EXPECT_EQ(continued["depth"], 2);
    for (const char* field : {"X", "Y", "lvl", "exp", "class"})
        EXPECT_EQ(continued["hero"][field], arrival["hero"][field]) << field;
    EXPECT_EQ(top(at["10_achievements"])["name"], "Achievements");

    // Between the opening story and the last level the map is played by keys alone: the only
    // taps are the level-up screen's, which has no key.
    std::istringstream lines(testing_support::readFile(kScript));
    bool playing = false;
    int keys = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line == "key enter" && !playing) playing = true;
        if (line.rfind("shot full_06", 0) == 0) break;
        if (!playing) continue;
        if (line.rfind("key ", 0) == 0) ++keys;
        if (line.rfind("tap ", 0) == 0) {
            EXPECT_EQ(line, "tap 228 224") << "a tap on the map";
        }
    }
    EXPECT_GT(keys, 40);
}
