// A game saved and continued in a new process plays on as the game that never stopped,
// apart from what a continued game loses: the monsters and the floor items of its level
// (and with them the log, the sounds and the frame counters).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "cli_run.h"
#include "platform/test_folder.h"

using testing_support::readFile;
using testing_support::TempFolder;
using testing_support::writeFile;

namespace {

// From the well to the church door and down to depth 1, back up the stairs to the village
// and down again: three saves, and depth 1 remembered with its discovered grid. The kept
// session, without its last line (quit).
std::string beforeTheStop() {
    std::string script = readFile(std::string(MORVATH_SOURCE_DIR) + "/tests/e2e/scripts/save_and_continue.txt");
    const size_t quit = script.rfind("quit");
    return quit == std::string::npos ? script : script.substr(0, quit);
}
// Up to the village, a step down the road and back, and down to depth 1 once more.
const char* const kAfterTheStop =
    "tap 372 204\nwait 20\n"
    "tap 324 252\nwait 16\ntap 324 156\nwait 16\n"
    "tap 324 156\nwait 20\n"
    "dump end.json\nquit\n";

class GameRun {
public:
    // Plays the script in a folder of its own; the dump it wrote, or null.
    nlohmann::json play(const std::string& script, const std::string& options, const std::string& data) {
        writeFile(dir_ / "s.txt", script);
        const std::string cmd = "cd '" + dir_.str() + "' && '" MORVATH_GAME_PATH "' --headless --quiet --script s.txt " +
                                options + " --data-dir '" + data + "' 2> err.txt";
        if (std::system(cmd.c_str()) != 0) return nullptr;
        return nlohmann::json::parse(readFile(dir_ / "end.json"), nullptr, false);
    }
    std::string err() const { return readFile(dir_ / "err.txt"); }

private:
    TempFolder dir_{"morvath-continue"};
};

// Every difference between two dumps, as "path: a | b" lines, outside the keys left out.
void differences(const nlohmann::json& a, const nlohmann::json& b, const std::string& path, std::string& out) {
    static const char* const lost[] = {"/monsters", "/map_items", "/sounds", "/log", "/frame", "/level/timer"};
    for (const char* l : lost) {
        if (path == l) return;
    }
    if (a.is_object() && b.is_object()) {
        for (auto it = a.begin(); it != a.end(); ++it) differences(it.value(), b.value(it.key(), nlohmann::json()), path + "/" + it.key(), out);
        for (auto it = b.begin(); it != b.end(); ++it) {
            if (!a.contains(it.key())) differences(nlohmann::json(), it.value(), path + "/" + it.key(), out);
        }
        return;
    }
    if (a != b) out += path + ": " + a.dump().substr(0, 120) + " | " + b.dump().substr(0, 120) + "\n";
}

}  // namespace

TEST(SaveAndContinue, AContinuedGamePlaysOnAsTheGameThatNeverStopped) {
    TempFolder straight("morvath-straight"), stopped("morvath-stopped");
    GameRun a, b1, b2;
    const nlohmann::json through =
        a.play(beforeTheStop() + kAfterTheStop, "--seed 11 --new-game 2 0", straight.str());
    ASSERT_TRUE(through.is_object()) << a.err();
    ASSERT_EQ(through["depth"], 1);
    b1.play(beforeTheStop() + "quit\n", "--seed 11 --new-game 2 0", stopped.str());
    // Another seed: what the continued game meets must not hang on the random source.
    const nlohmann::json continued = b2.play(std::string("wait 30\n") + kAfterTheStop, "--seed 99 --continue", stopped.str());
    ASSERT_TRUE(continued.is_object()) << b2.err();
    EXPECT_EQ(b2.err().find("cannot"), std::string::npos) << b2.err();
    std::string diff;
    differences(through, continued, "", diff);
    EXPECT_EQ(diff, "");
    EXPECT_EQ(continued["memory"]["remembered_depths"], nlohmann::json::parse("[0,1]"));
    EXPECT_EQ(continued["memory"]["discovered_depths"], nlohmann::json::parse("[0,1]"));
    EXPECT_EQ(continued["screens"].back()["name"], "Game");

    // The tool reads the same folder without changing it.
    const auto info = testing_support::runCli("save-info --data-dir '" + stopped.str() + "'");
    ASSERT_EQ(info.status, 0) << info.err;
    const auto j = nlohmann::json::parse(info.out);
    EXPECT_EQ(j["canload"], true);
    EXPECT_EQ(j["game"]["depth"], 1);
    EXPECT_EQ(j["game"]["deepest_depth"], 1);
    EXPECT_EQ(j["game"]["class"], 2);
    EXPECT_EQ(j["game"]["continuable"], true);
    EXPECT_EQ(j["game"]["worn"][1]["name"], "Wand");
    EXPECT_EQ(j["files"]["morvath"]["backup"]["readable"], true);
}

TEST(SaveAndContinue, WithoutAGameToContinueItSaysSoAndShowsTheLanguageScreen) {
    TempFolder empty("morvath-nosave"), damaged("morvath-damaged");
    writeFile(damaged / "morvath.json", "{\"level\": 3");
    writeFile(damaged / "morvath_save_2.json", "{\"canload\":true}");
    struct Case {
        const TempFolder* data;
        const char* says;
    };
    for (const Case c : {Case{&empty, "the saved game may not be continued"}, Case{&damaged, "there is no saved game"}}) {
        GameRun r;
        const nlohmann::json d = r.play("wait 30\ndump end.json\nquit\n", "--continue", c.data->str());
        ASSERT_TRUE(d.is_object()) << r.err();
        EXPECT_EQ(d["screens"], nlohmann::json::parse("[{\"name\":\"SetLang\"}]"));
        EXPECT_NE(r.err().find("--continue: " + std::string(c.says)), std::string::npos) << r.err();
    }
    // The damaged file is kept aside, and save-info reports it without moving anything.
    EXPECT_TRUE(std::filesystem::exists(damaged / "morvath.json.bad"));
    writeFile(damaged / "morvath.json", "[1,");
    const auto info = testing_support::runCli("save-info --data-dir '" + damaged.str() + "'");
    ASSERT_EQ(info.status, 0) << info.err;
    const auto j = nlohmann::json::parse(info.out);
    EXPECT_EQ(j["files"]["morvath"]["readable"], false);
    EXPECT_EQ(j["files"]["morvath"]["kept_aside"][0]["file"], "morvath.json.bad");
    EXPECT_TRUE(std::filesystem::exists(damaged / "morvath.json")) << "save-info changes no file";
    EXPECT_EQ(testing_support::runCli("save-info --data-dir /nonexistent/folder").status, 2);
}

// A settings file nested far too deep once stopped every start; now it is set aside once.
TEST(StoredRecords, ADeeplyNestedSettingsFileIsKeptAsideAndTheGameStarts) {
    TempFolder data("morvath-deep");
    const std::string deep = "{\"zoom\":" + std::string(30000, '[') + std::string(30000, ']') + "}";
    writeFile(data / "morvath_settings.json", deep);
    for (int start = 0; start < 2; ++start) {
        GameRun r;
        const nlohmann::json d = r.play("wait 30\ndump end.json\nquit\n", "--seed 1 --new-game 2 1", data.str());
        ASSERT_TRUE(d.is_object()) << "start " << start << ": " << r.err();
        EXPECT_EQ(d["level"]["scale"], 1.0) << "no stored zoom";
    }
    EXPECT_EQ(readFile(data / "morvath_settings.json.bad"), deep);
    EXPECT_FALSE(std::filesystem::exists(data / "morvath_settings.json.bad1")) << "set aside once, not at every start";
}
