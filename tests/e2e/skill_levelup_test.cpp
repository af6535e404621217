// The recorded Huntress game of tests/e2e/scripts/huntress_skill_levelup.txt, replayed on the
// morvath binary with a dump at each of its photographs: she reaches level 2, learns Critical
// Shoot, fires it, fights on until it has ended and is ready again, reaches level 3 and
// upgrades it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "platform/test_folder.h"

namespace {

const char* const kRerecord =
    "the recorded game no longer plays the same way; record it again with "
    "tests/e2e/scripts/skill_session.py build/morvath 1 3 0 tests/e2e/scripts/huntress_skill_levelup.txt";

nlohmann::json read(const testing_support::TempFolder& dir, const std::string& name) {
    return nlohmann::json::parse(testing_support::readFile(dir / (name + ".json")), nullptr, false);
}

}  // namespace

TEST(SkillSession, AHuntressLearnsFiresAndUpgradesASkill) {
    testing_support::TempFolder dir("morvath-skills");
    std::istringstream in(
        testing_support::readFile(std::string(MORVATH_SOURCE_DIR) + "/tests/e2e/scripts/huntress_skill_levelup.txt"));
    std::string script, line;
    while (std::getline(in, line)) {
        if (line.rfind("shot ", 0) == 0) line = "dump " + line.substr(5, line.size() - 5 - 4) + ".json";
        script += line + "\n";
    }
    testing_support::writeFile(dir / "s.txt", script + "dump end.json\nquit\n");
    const std::string cmd = "cd '" + dir.str() + "' && '" MORVATH_GAME_PATH
                            "' --headless --quiet --seed 3 --new-game 1 0 --script s.txt";
    ASSERT_EQ(std::system(cmd.c_str()), 0);

    const auto first = read(dir, "levelup_first");
    ASSERT_TRUE(first.is_object());
    ASSERT_FALSE(first["skills"]["levelup"].is_null()) << kRerecord;
    EXPECT_EQ(first["hero"]["lvl"], 2);
    EXPECT_EQ(first["screens"][0]["name"], "LevelUp");
    const auto& offers = first["skills"]["levelup"]["offers"];
    ASSERT_EQ(offers.size(), 4u);
    EXPECT_EQ(offers[0], (nlohmann::json{{"name", "Critical Shoot"}, {"label", "NOT LEARNED"}}));
    EXPECT_EQ(offers[3]["name"], "Dodge");
    EXPECT_EQ(first["skills"]["levelup"]["selected"], 0);

    const auto ready = read(dir, "bar_ready")["skills"];
    EXPECT_TRUE(ready["levelup"].is_null());
    ASSERT_EQ(ready["learned"].size(), 1u);
    EXPECT_EQ(ready["learned"][0]["text"], "Critical Shoot");
    EXPECT_TRUE(ready["learned"][0]["enabled"]);

    const auto active = read(dir, "bar_active");
    const auto& fired = active["skills"]["learned"][0];
    EXPECT_TRUE(fired["activated"]);
    EXPECT_EQ(fired["colddown"], 9);
    EXPECT_EQ(fired["text"], "deactivate in 1");
    EXPECT_EQ(active["hero"]["critical_chance"], 100);
    EXPECT_NEAR(active["hero"]["critical_damage_multiplier"].get<double>(), 1.3, 1e-9);

    const auto cooling = read(dir, "bar_cooling");
    const auto& cooled = cooling["skills"]["learned"][0];
    EXPECT_FALSE(cooled["activated"]);
    EXPECT_FALSE(cooled["enabled"]);
    EXPECT_EQ(cooled["text"], "Enbl in " + std::to_string(cooled["colddown"].get<int>() - 1) + " hits");
    EXPECT_DOUBLE_EQ(cooling["hero"]["critical_damage_multiplier"].get<double>(), 1.5);

    const auto again = read(dir, "bar_ready_again")["skills"]["learned"][0];
    EXPECT_TRUE(again["enabled"]) << kRerecord;
    EXPECT_EQ(again["text"], "Critical Shoot");

    const auto second = read(dir, "levelup_second");
    ASSERT_FALSE(second["skills"]["levelup"].is_null()) << kRerecord;
    EXPECT_EQ(second["hero"]["lvl"], 3);
    EXPECT_EQ(second["skills"]["levelup"]["offers"][0],
              (nlohmann::json{{"name", "Critical Shoot"}, {"label", "UPGRADE 2LVL"}}));

    const auto end = read(dir, "bar_upgraded");
    EXPECT_TRUE(end["skills"]["levelup"].is_null());
    ASSERT_EQ(end["skills"]["learned"].size(), 1u);
    EXPECT_EQ(end["skills"]["learned"][0]["skill_lvl"], 2);
    EXPECT_NE(end["screens"][0]["name"], "LevelUp");
}
