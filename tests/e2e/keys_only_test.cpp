// The kept whole game played by keys alone (tests/e2e/scripts/keys_only.txt, written by the
// session recorder): replayed with a dump after every key, it must hold nothing but keys and
// pass every stage of a game, in order, to the main menu after the hero's death.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/test_folder.h"

namespace {

const char* const kScript = "tests/e2e/scripts/keys_only.txt";

// The two lists run in step: after[i] is the state right after keys[i]. Waits have no entry, so
// what happens during a wait first shows in the dump of the next key.
struct Replay {
    std::vector<std::string> keys;        // the key of each step
    std::vector<nlohmann::json> after;    // the dump after it
};

// Used both to write the dump command and to read the file back, so the two names cannot drift
// apart; key 0 gives d0.json.
std::string dumpName(size_t i) {
    std::string name = "d";
    name += std::to_string(i);
    name += ".json";
    return name;
}

Replay replay(const testing_support::TempFolder& dir) {
    std::istringstream in(testing_support::readFile(std::string(MORVATH_SOURCE_DIR) + "/" + kScript));
    std::string body;
    Replay r;
    for (std::string line; std::getline(in, line);) {
        // The closing quit is left out here and written again at the very end, after the last
        // dump.
        if (line.empty() || line[0] == '#' || line == "quit") continue;
        body += line + "\n";
        if (line.rfind("key ", 0) != 0) continue;
        // In "key g" there is no second space: find gives npos, the length stays huge and substr
        // takes the rest, g. In "key g 5" the space is at 5, so the length is 1 and the result is
        // again g.
        r.keys.push_back(line.substr(4, line.find(' ', 4) - 4));
        body += "dump ";
        body += dumpName(r.keys.size() - 1);
        body += "\n";
    }
    testing_support::writeFile(dir / "s.txt", body + "quit\n");
    const std::string cmd = "cd '" + dir.str() + "' && '" MORVATH_GAME_PATH
                            "' --headless --quiet --seed 3 --script s.txt 2> err.txt";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    // Parsing throws on a broken dump, so the stage search never meets a value that is not JSON.
    for (size_t i = 0; i < r.keys.size(); ++i)
        r.after.push_back(nlohmann::json::parse(testing_support::readFile(dir / dumpName(i))));
    return r;
}

// The first entry is the screen on top; with none open the name is empty and matches no stage.
std::string top(const nlohmann::json& d) { return d["screens"].empty() ? "" : d["screens"][0]["name"].get<std::string>(); }

}  // namespace

TEST(KeysOnly, TheKeptScriptHoldsKeysAndWaitsOnly) {
    std::istringstream in(testing_support::readFile(std::string(MORVATH_SOURCE_DIR) + "/" + kScript));
    size_t keys = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#' || line == "quit") continue;
        const std::string word = line.substr(0, line.find(' '));
        EXPECT_TRUE(word == "key" || word == "wait") << line;
        keys += word == "key";
    }
    // Without a lower bound an empty script would pass, since the loop would check nothing.
    EXPECT_GT(keys, 100u);
}

// Each stage is found after the one before it: the list is the order of a game.
TEST(KeysOnly, TheWholeGameIsPlayedByKeysToTheMenuAfterADeath) {
    testing_support::TempFolder dir("morvath-keys-only");
    const Replay r = replay(dir);
    ASSERT_FALSE(r.after.empty());
    const auto dialog = [](const char* title) {
        return [title](const nlohmann::json& d, const nlohmann::json&, const std::string&) {
            return top(d) == "Dialog" && d["dialog"]["title"] == title;
        };
    };
    using Check = std::function<bool(const nlohmann::json& d, const nlohmann::json& before, const std::string& key)>;
    // A check sees a dump, the one before it and the key between them, so a sale is gold that rose
    // within one step. Both shops share that check: only its place in the list, after Gildrim's
    // dialog, ties the second sale to him.
    const struct {
        const char* stage;
        Check reached;
    } stages[] = {
        {"the main menu, left from the language screen", [](auto& d, auto&, auto&) { return top(d) == "MainMenu"; }},
        {"hero creation", [](auto& d, auto&, auto&) { return top(d) == "CreateHero"; }},
        {"the opening story", dialog("Awakening")},
        {"Lucius", dialog("Lucius")},
        {"Helen", dialog("Helen")},
        {"a sale in Helen's shop",
         [](auto& d, auto& b, auto&) { return top(d) == "Shop" && d["inventory"]["gold"] > b["inventory"]["gold"]; }},
        {"a purchase there",
         [](auto& d, auto& b, auto&) { return top(d) == "Shop" && d["inventory"]["gold"] < b["inventory"]["gold"]; }},
        {"Gildrim", dialog("Gildrim")},
        {"a sale in Gildrim's shop",
         [](auto& d, auto& b, auto&) { return top(d) == "Shop" && d["inventory"]["gold"] > b["inventory"]["gold"]; }},
        {"the descent to depth 1", [](auto& d, auto&, auto&) { return d["depth"] == 1; }},
        {"a pickup by 'g'",
         [](auto& d, auto& b, auto& key) { return key == "g" && d["inventory"]["loot"].size() > b["inventory"]["loot"].size(); }},
        {"the cloak taken off", [](auto& d, auto&, auto&) { return top(d) == "Inventory" && d["inventory"]["equip"][0].is_null(); }},
        {"and worn again from the bag",
         [](auto& d, auto& b, auto&) { return b["inventory"]["equip"][0].is_null() && !d["inventory"]["equip"][0].is_null(); }},
        {"the level-up screen", [](auto& d, auto&, auto&) { return top(d) == "LevelUp"; }},
        {"a skill chosen there",
         [](auto& d, auto& b, auto&) { return top(b) == "LevelUp" && top(d) == "Game" && d["skills"]["learned"].size() == 1; }},
        {"the hero's death", dialog("GAME OVER")},
        {"the main menu again", [](auto& d, auto&, auto&) { return top(d) == "MainMenu"; }},
    };
    // Starts at 1 because checks look at the dump before. It is not moved on after a hit, so one
    // dump may satisfy two stages in a row. The last stage is searched from the death dialog on,
    // so the menu seen at the start cannot count for it.
    size_t at = 1;
    for (const auto& s : stages) {
        while (at < r.after.size() && !s.reached(r.after[at], r.after[at - 1], r.keys[at])) ++at;
        ASSERT_LT(at, r.after.size()) << "never reached: " << s.stage;
    }
    // The stages found above prove there are at least two dumps, so size() - 2 stays in range.
    EXPECT_FALSE(r.after[r.after.size() - 2]["hero"]["alive"].get<bool>());
    EXPECT_EQ(top(r.after.back()), "MainMenu") << "the script ends at the menu";
}
