// Recorded games replayed on the morvath binary. The Huntress of huntress_skill_levelup.txt
// (with a dump at each of its photographs) reaches level 2, learns Critical Shoot, fires it,
// fights on until it has ended and is ready again, reaches level 3 and upgrades it; the
// other scripts stop at the first level-up screen of the Berserker and the Cleric.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/test_folder.h"

namespace {

// Added to the checks that depend on how the recorded fights went. The numbers 1 3 0 in the
// command are those of the replay below, --seed 3 --new-game 1 0, and have to change with them.
const char* const kRerecord =
    "the recorded game no longer plays the same way; record it again with "
    "tests/e2e/scripts/skill_session.py build/morvath 1 3 0 tests/e2e/scripts/huntress_skill_levelup.txt";

// Runs a kept script from its own folder with the given options; the dumps land in dir.
void replay(const testing_support::TempFolder& dir, const std::string& script_name, const std::string& options,
            bool photographs_as_dumps) {
    std::istringstream in(testing_support::readFile(std::string(MORVATH_SOURCE_DIR) + "/tests/e2e/scripts/" + script_name));
    std::string script, line;
    while (std::getline(in, line)) {
        // A search limited to position 0 tests for a prefix, so "shot " further along a line does
        // not count.
        if (line.rfind("shot ", 0) == 0) {
            if (!photographs_as_dumps) continue;
            // Cuts the 5 characters of "shot " and a 4-character ending: "shot bar_ready.png" has
            // 18, so 9 are kept from position 5, giving "dump bar_ready.json". A picture name with
            // a longer or shorter ending would give a wrong dump name.
            line = "dump " + line.substr(5, line.size() - 5 - 4) + ".json";
        }
        script += line + "\n";
    }
    testing_support::writeFile(dir / "s.txt", script + "quit\n");
    const std::string cmd =
        "cd '" + dir.str() + "' && '" MORVATH_GAME_PATH "' --headless --quiet " + options + " --script s.txt";
    // A fatal failure here leaves only this helper, not the test that called it; the caller goes
    // on and has to check the dumps it reads.
    ASSERT_EQ(std::system(cmd.c_str()), 0) << script_name;
}

// Takes the name without its ending. Text that does not parse comes back as a discarded value
// instead of an exception.
nlohmann::json read(const testing_support::TempFolder& dir, const std::string& name) {
    return nlohmann::json::parse(testing_support::readFile(dir / (name + ".json")), nullptr, false);
}

}  // namespace

TEST(SkillSession, AHuntressLearnsFiresAndUpgradesASkill) {
    testing_support::TempFolder dir("morvath-skills");
    replay(dir, "huntress_skill_levelup.txt", "--seed 3 --new-game 1 0", true);

    const auto first = read(dir, "levelup_first");
    ASSERT_TRUE(first.is_object());
    // The levelup entry is null whenever no choice is open, so this is the first sign that the
    // recorded fight took another course.
    ASSERT_FALSE(first["skills"]["levelup"].is_null()) << kRerecord;
    EXPECT_EQ(first["hero"]["lvl"], 2);
    EXPECT_EQ(first["screens"][0]["name"], "LevelUp");
    const auto& offers = first["skills"]["levelup"]["offers"];
    ASSERT_EQ(offers.size(), 4u);
    // The whole offer is compared, so a field added to it fails here too.
    EXPECT_EQ(offers[0], (nlohmann::json{{"name", "Critical Shoot"}, {"label", "NOT LEARNED"}}));
    EXPECT_EQ(offers[3]["name"], "Dodge");
    // The first offer is already selected when this dump is taken; with no selection the field
    // holds 999, as the next test checks.
    EXPECT_EQ(first["skills"]["levelup"]["selected"], 0);

    // Held by value on purpose: read returns a temporary, and a reference to its "skills" part
    // would dangle after this line.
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
    // While the skill is active a critical hit is certain but multiplies by 1.3, against 1.5 once
    // it has ended. The tolerance allows for rounding, as 1.3 has no exact binary form.
    EXPECT_EQ(active["hero"]["critical_chance"], 100);
    EXPECT_NEAR(active["hero"]["critical_damage_multiplier"].get<double>(), 1.3, 1e-9);

    const auto cooling = read(dir, "bar_cooling");
    const auto& cooled = cooling["skills"]["learned"][0];
    EXPECT_FALSE(cooled["activated"]);
    EXPECT_FALSE(cooled["enabled"]);
    // The button shows one less than the stored count: a colddown of 6 reads "Enbl in 5 hits".
    // Building the text from the dump keeps the check independent of how many hits have passed at
    // that moment.
    EXPECT_EQ(cooled["text"], "Enbl in " + std::to_string(cooled["colddown"].get<int>() - 1) + " hits");
    EXPECT_DOUBLE_EQ(cooling["hero"]["critical_damage_multiplier"].get<double>(), 1.5);

    const auto again = read(dir, "bar_ready_again")["skills"]["learned"][0];
    EXPECT_TRUE(again["enabled"]) << kRerecord;
    EXPECT_EQ(again["text"], "Critical Shoot");

    const auto second = read(dir, "levelup_second");
    ASSERT_FALSE(second["skills"]["levelup"].is_null()) << kRerecord;
    EXPECT_EQ(second["hero"]["lvl"], 3);
    // The same skill stays first in the list after being learned; only its label changes, naming
    // the level the upgrade would give.
    EXPECT_EQ(second["skills"]["levelup"]["offers"][0],
              (nlohmann::json{{"name", "Critical Shoot"}, {"label", "UPGRADE 2LVL"}}));

    const auto end = read(dir, "bar_upgraded");
    EXPECT_TRUE(end["skills"]["levelup"].is_null());
    // An upgrade raises the learned entry in place, so there is still one entry, now at level 2.
    ASSERT_EQ(end["skills"]["learned"].size(), 1u);
    EXPECT_EQ(end["skills"]["learned"][0]["skill_lvl"], 2);
    EXPECT_NE(end["screens"][0]["name"], "LevelUp");
}

// The first level-up of a Berserker and of a Cleric, and of a Cleric begun from the Russian
// title screens: the class's skills in list order, none learned, and nothing selected yet.
TEST(SkillSession, TheFirstLevelUpOffersTheClassSkills) {
    // The order of names matters, since each is compared with the offer at the same index. The
    // Russian case has no --new-game option because its script goes through the title screens
    // itself.
    struct Case {
        const char* script;
        const char* options;
        std::vector<std::string> names;
        const char* label;
    };
    const Case cases[] = {
        {"berserker_levelup.txt", "--seed 1 --new-game 0 0",
         {"Great Vitality", "Dragon Scale", "Bash", "Jump", "Life Steal"}, "NOT LEARNED"},
        {"cleric_levelup.txt", "--seed 1 --new-game 2 0",
         {"Healing", "Weakness", "Evil Retention", "Blessing", "Exile"}, "NOT LEARNED"},
        {"cleric_levelup_ru.txt", "--seed 2",
         {"Исцеление", "Слабость", "Хватка зла", "Благословение", "Изгнание"}, "НЕ ИЗУЧЕН"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // A new folder for each case, so a replay that writes no dump cannot pass on the one left
        // by the case before.
        testing_support::TempFolder dir("morvath-levelup");
        // Photograph lines are dropped here, not turned into dumps, so levelup.json has to come
        // from a dump line in the script itself.
        replay(dir, c.script, c.options, false);
        const auto dump = read(dir, "levelup");
        ASSERT_TRUE(dump.is_object());
        ASSERT_FALSE(dump["skills"]["levelup"].is_null())
            << "the recorded game no longer reaches its level-up; record it again with "
               "tests/e2e/scripts/skill_session.py --first-levelup (see the script's first lines)";
        EXPECT_EQ(dump["hero"]["lvl"], 2);
        EXPECT_EQ(dump["screens"][0]["name"], "LevelUp");
        const auto& offers = dump["skills"]["levelup"]["offers"];
        // Fatal, because the loop below indexes the offers by the expected names and needs both
        // lists to be equally long.
        ASSERT_EQ(offers.size(), c.names.size());
        for (size_t i = 0; i < c.names.size(); ++i) {
            EXPECT_EQ(offers[i]["name"], c.names[i]);
            EXPECT_EQ(offers[i]["label"], c.label);
        }
        // 999 lies outside the five offers, so it cannot be mistaken for a chosen one.
        EXPECT_EQ(dump["skills"]["levelup"]["selected"], 999);
        EXPECT_TRUE(dump["skills"]["learned"].empty());
    }
}
