// The kept play scripts of the character sheet and the minimap, replayed on the game binary
// in both languages: what each dump along the way shows of the two layers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "platform/test_folder.h"

namespace {

struct Tour {
    const char* lang;
    const char* village, *level1, *level_label, *hp_total;
};

nlohmann::json replay(const testing_support::TempFolder& dir, const std::string& lang, const std::string& dump) {
    return nlohmann::json::parse(testing_support::readFile(dir / (lang + "_" + dump + ".json")), nullptr, false);
}

TEST(StatsTour, SheetAndMinimapAlongTheFirstDescent) {
    const Tour tours[] = {{"en", "Village", "Level 1", "LVL:", "  Total)"},
                          {"ru", "\xD0\x94\xD0\xB5\xD1\x80\xD0\xB5\xD0\xB2\xD0\xBD\xD1\x8F",
                           "\xD0\xA3\xD1\x80\xD0\xBE\xD0\xB2\xD0\xB5\xD0\xBD\xD1\x8C 1", "\xD0\xA3\xD0\xA0:",
                           "  \xD0\x92\xD1\x81\xD0\xB5\xD0\xB3\xD0\xBE)"}};
    for (const Tour& t : tours) {
        SCOPED_TRACE(t.lang);
        testing_support::TempFolder dir("morvath-stats-tour");
        const std::string script = std::string(MORVATH_SOURCE_DIR) + "/tests/e2e/scripts/stats_tour_" + t.lang + ".txt";
        const std::string cmd = "cd '" + dir.str() + "' && '" MORVATH_GAME_PATH "' --headless --quiet --seed 16 --script '" +
                                script + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0);

        // The sheet of a fresh Cleric, its first line with the table's label.
        const auto start = replay(dir, t.lang, "stats_start");
        ASSERT_TRUE(start.is_object());
        EXPECT_EQ(start["screens"][0]["name"], "Stats");
        ASSERT_EQ(start["stats"].size(), 10u);
        EXPECT_EQ(start["stats"][0][0], t.level_label);
        EXPECT_EQ(start["stats"][0][1].get<std::string>().substr(0, 1), "1");
        EXPECT_EQ(start["stats"][1][1], std::string("20  ( 20") + t.hp_total);
        EXPECT_EQ(start["minimap"]["caption"], t.village);

        // The village overview: walkable squares and the church door only, the hero marked.
        const auto village = replay(dir, t.lang, "minimap_village");
        EXPECT_EQ(village["screens"][0]["name"], "Minimap");
        EXPECT_TRUE(village["stats"].is_null());
        std::set<int> frames;
        for (const auto& c : village["minimap"]["cells"]) frames.insert(c[2].get<int>());
        EXPECT_EQ(frames, (std::set<int>{1, 4}));
        EXPECT_EQ(village["minimap"]["hero"][0], village["hero"]["X"]);
        EXPECT_EQ(village["minimap"]["hero"][1], village["hero"]["Y"]);

        // Deeper in, the sheet follows the hero (the script was found with a level-up here, but
        // a change of the fighting rules may move it); the overview of depth 1 has walls, doors
        // and the stairs up, and never a cell of the outer frame.
        const auto after = replay(dir, t.lang, "stats_levelup");
        const std::string lvl = std::to_string(after["hero"]["lvl"].get<int>());
        EXPECT_EQ(after["stats"][0][1].get<std::string>().substr(0, lvl.size() + 3), lvl + "  (");
        EXPECT_EQ(after["stats"][1][1].get<std::string>().substr(0, 1),
                  std::to_string(after["hero"]["health"].get<int>()).substr(0, 1));
        EXPECT_EQ(after["minimap"]["caption"], t.level1);
        const auto depth1 = replay(dir, t.lang, "minimap_depth1");
        frames.clear();
        for (const auto& c : depth1["minimap"]["cells"]) {
            frames.insert(c[2].get<int>());
            EXPECT_TRUE(c[0] >= 1 && c[0] <= 33 && c[1] >= 1 && c[1] <= 33) << c;
        }
        EXPECT_TRUE(frames.count(1) && frames.count(3) && frames.count(5) && frames.count(6));
        EXPECT_GT(depth1["minimap"]["cells"].size(), 100u);
    }
}

}  // namespace
