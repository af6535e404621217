// The kept scripts of every boss and of the victory, replayed from the deep save their header
// names (made into a fresh folder by morvath-cli deep-save), each checked for how it ends: the
// boss met and speaking, every pack it calls, its death, what it drops and the achievement it
// earns; the victory's end-of-game dialog and the main menu after it with Continue dimmed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "cli_run.h"
#include "platform/test_folder.h"

using testing_support::readFile;
using testing_support::TempFolder;
using testing_support::writeFile;

namespace {

struct Kept {
    const char* file;
    int packs;        // packs the script shows it calling
    int achievement;  // index of the boss's achievement in the stored values, -1 for Samael
};

// The achievements by index, as the achievement table gives them: Butcher 0, Elder Beholder 1,
// Bodhi 2, Elder Vampire 8, Slime Lord 9, Leoric 10, Elder Hell Hound 11, Lilith 12, Void 13.
const Kept bosses[] = {
    {"boss_05_en.txt", 2, 0},  {"boss_07_ru.txt", 1, 8},  {"boss_10_en.txt", 2, 10}, {"boss_13_ru.txt", 2, 9},
    {"boss_15_en.txt", 2, 1},  {"boss_18_ru.txt", 1, 13}, {"boss_20_en.txt", 2, 2},  {"boss_23_ru.txt", 1, 12},
    {"boss_24_en.txt", 1, 11},
};

// The header's second line is the deep-save command (DIR the data folder), the third the run.
struct Replay {
    TempFolder dir{"morvath-boss"};
    std::string script;
    nlohmann::json dump(const std::string& name) const {
        return nlohmann::json::parse(readFile(dir / (name + ".json")), nullptr, false);
    }
    bool has(const std::string& name) const { return std::filesystem::exists(dir / (name + ".json")); }
};

void replay(Replay& r, const std::string& file) {
    r.script = readFile(std::string(MORVATH_SOURCE_DIR) + "/tests/e2e/scripts/bosses/" + file);
    std::istringstream in(r.script);
    std::string line, made_by, body;
    uint64_t seed = 0;
    while (std::getline(in, line)) {
        if (line.rfind("# data folder: morvath-cli ", 0) == 0) made_by = line.substr(27);
        if (line.rfind("# run: ", 0) == 0) seed = std::stoull(line.substr(line.find("--seed ") + 7));
        if (line.rfind("shot ", 0) != 0) body += line + "\n";  // the pictures are for looking at by hand
    }
    ASSERT_FALSE(made_by.empty()) << file;
    made_by.replace(made_by.find("DIR"), 3, (r.dir / "data").string());
    const auto made = testing_support::runCli(made_by);
    ASSERT_EQ(made.status, 0) << made.err;
    writeFile(r.dir / "s.txt", body);
    const std::string cmd = "cd '" + r.dir.str() + "' && '" MORVATH_GAME_PATH "' --headless --quiet --seed " +
                            std::to_string(seed) + " --data-dir data --script s.txt";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
}

const nlohmann::json* liveBoss(const nlohmann::json& d) {
    for (const auto& m : d["monsters"])
        if (m["class"] == "MonsterSummoner" && m["alive"].get<bool>()) return &m;
    return nullptr;
}

// Met, speaking, calling its packs, killed by a living hero, its drops on the floor, its
// achievement earned.
void checkBoss(const Replay& r, int packs, int achievement) {
    const auto met = r.dump("boss_met");
    const nlohmann::json* boss = liveBoss(met);
    ASSERT_TRUE(boss) << "no boss where it is met";
    const std::string name = (*boss)["type"];
    ASSERT_TRUE(r.has("boss_speech")) << name << " speaks";
    const auto speech = r.dump("boss_speech");
    EXPECT_EQ(speech["dialog"]["title"], name) << "in a dialog of its own";
    EXPECT_EQ(speech["screens"][0]["name"], "Dialog");
    std::string last_alive = "boss_met";
    for (int n = 1; n <= 3; ++n) {
        const std::string pack = "boss_pack_" + std::to_string(n);
        if (n <= packs) {
            ASSERT_TRUE(r.has(pack)) << name << ": pack " << n;
        }
        if (!r.has(pack)) continue;
        if (liveBoss(r.dump(pack))) last_alive = pack;
    }
    const auto after = r.dump("boss_after");
    EXPECT_FALSE(liveBoss(after)) << name;
    EXPECT_TRUE(after["hero"]["alive"].get<bool>());
    EXPECT_GT(after["map_items"]["items"].size(), r.dump(last_alive)["map_items"]["items"].size())
        << name << ": its drops";
    const auto& reports = after["achievements"]["reports"];
    EXPECT_NE(std::find(reports.begin(), reports.end(), name), reports.end()) << name << " reported killed";
    if (achievement >= 0) {
        EXPECT_EQ(after["achievements"]["values"][size_t(achievement)], 1) << name;
    }
}

TEST(BossScripts, EveryBossIsMetWoundedToItsPacksAndKilled) {
    for (const Kept& k : bosses) {
        SCOPED_TRACE(k.file);
        Replay r;
        replay(r, k.file);
        checkBoss(r, k.packs, k.achievement);
    }
}

// Samael's death: "THIS IS THE END", the class's achievement (and on hard the difficulty's),
// then the main menu with Continue dimmed.
TEST(BossScripts, TheVictoryEndsAtTheMainMenuWithTheAchievementsOfClassAndDifficulty) {
    struct Case {
        const char* file;
        const char* title;
        int cls, difficulty;
    };
    for (const Case c : {Case{"victory_en.txt", "THIS IS THE END", 0, 1}, Case{"victory_ru.txt", "ЭТО КОНЕЦ", 1, 0}}) {
        SCOPED_TRACE(c.file);
        Replay r;
        replay(r, c.file);
        checkBoss(r, 2, -1);
        const auto after = r.dump("boss_after");
        EXPECT_EQ(after["screens"][0]["name"], "Dialog");
        EXPECT_EQ(after["dialog"]["title"], c.title);
        const auto& values = after["achievements"]["values"];
        EXPECT_EQ(values[size_t(5 + c.cls)], 1) << "the class's achievement";
        EXPECT_EQ(values[4], c.difficulty) << "the hard difficulty's achievement";
        const auto menu = r.dump("victory_menu");
        ASSERT_EQ(menu["screens"][0]["name"], "MainMenu");
        EXPECT_FALSE(menu["screens"][0]["continue"].get<bool>()) << "Continue dimmed";
        EXPECT_TRUE(menu["screens"][0]["achievements"].get<bool>());
    }
}

}  // namespace
