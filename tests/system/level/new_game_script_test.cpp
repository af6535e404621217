// The game started from the command line plays a scripted walk through the village.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

nlohmann::json runScript(const std::string& name, const std::string& args, const std::string& script) {
    // The process id keeps runs of the suite in other checkouts out of each other's way.
    const fs::path dir = fs::temp_directory_path() / ("morvath_hero_" + name + "_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "script.txt") << script << "dump " << (dir / "out.json").string() << "\nquit\n";
    const std::string cmd = std::string(MORVATH_GAME_PATH) + " --headless --quiet " + args + " --script " +
                            (dir / "script.txt").string();
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::ifstream in(dir / "out.json");
    nlohmann::json out = nlohmann::json::parse(in, nullptr, false);
    fs::remove_all(dir);
    return out;
}

// Taps the cell (dx, dy) away from the hero, who stands in the middle of the stage once the
// camera has caught up with the glide.
std::string tapAt(int dx, int dy) {
    return "tap " + std::to_string(324 + dx * 48) + " " + std::to_string(204 + dy * 48) + "\nwait 12\n";
}

}  // namespace

TEST(NewGameScript, AClericWalksFromTheWellThroughTheChurchDoor) {
    std::string script = "wait 30\ntap 324 376\nwait 2\n";  // the opening story closed by its button
    script += tapAt(1, -1) + tapAt(1, -1);              // (14, 15) -> (15, 14) -> (16, 13)
    for (int i = 0; i < 4; ++i) script += tapAt(0, -1);  // up the road to (16, 9)
    const nlohmann::json before = runScript("village", "--seed 3 --new-game 2 1", script);
    ASSERT_TRUE(before.is_object());
    EXPECT_EQ(before["depth"], 0);
    EXPECT_EQ(before["hero"]["X"], 16);
    EXPECT_EQ(before["hero"]["Y"], 9);
    EXPECT_EQ(before["hero"]["class"], 2);
    EXPECT_FALSE(before["dialog"]["shown"]) << "the opening story was closed before the walk";
    EXPECT_EQ(before["inventory"]["equip"][1]["item_name"], "Wand");

    script += tapAt(0, -1);  // the church door
    const nlohmann::json after = runScript("church", "--seed 3 --new-game 2 1", script);
    ASSERT_TRUE(after.is_object());
    EXPECT_EQ(after["depth"], 1);
    EXPECT_EQ(after["level"]["level_counter_max"], 1);
    EXPECT_EQ(after["level"]["remembered_depths"], nlohmann::json::array({0, 1}));
    EXPECT_FALSE(after["monsters"].empty());
}
