// morvath-cli items and item-stats, run as the program they are.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli_run.h"
#include "lang.h"
#include "objects/items/ItemBase.h"
#include "objects/items/ItemJson.h"
#include "system/MathExtra.h"

namespace {

using testing_support::CliRun;

CliRun cli(const std::string& arguments) { return testing_support::runCli(arguments); }

// Parses each output line on its own. parse throws on text that isn't JSON, so a stray message or
// blank line in the output fails the test; the newline at the very end adds no extra record.
std::vector<nlohmann::json> lines(const std::string& text) {
    std::vector<nlohmann::json> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

TEST(ItemsCli, PrintsOneRecordALineRepeatablyBySeed) {
    const CliRun a = cli("items --level 12 --count 200 --seed 5");
    ASSERT_EQ(a.status, 0) << a.err;
    const auto items = lines(a.out);
    ASSERT_EQ(items.size(), 200u);
    size_t made = 0;
    for (const auto& item : items) {
        // Type 0 means the draw made no item. Such a record holds the type and nothing else, so
        // the field checks below must skip it.
        if (item.at("type") == 0) {
            EXPECT_EQ(item.size(), 1u);
            continue;
        }
        ++made;
        for (const char* field : {"frame", "item_name", "lvl", "type", "rare", "STATS", "discription",
                                  "identified", "curced", "type_class", "X", "Y", "price",
                                  "price_real", "amount"}) {
            EXPECT_TRUE(item.contains(field)) << field;
        }
        EXPECT_EQ(item.at("lvl"), 12);
        for (const auto& stat : item.at("STATS")) {
            EXPECT_EQ(stat.size(), 3u);
            EXPECT_TRUE(stat.contains("stat_value2"));
        }
    }
    // Makes sure the field checks really ran on a fair number of items.
    EXPECT_GT(made, 50u);
    // The same seed must give the same text to the last character, and another seed must give
    // different text.
    EXPECT_EQ(cli("items --level 12 --count 200 --seed 5").out, a.out);
    EXPECT_NE(cli("items --level 12 --count 200 --seed 6").out, a.out);
}

// The command must print what the game itself makes from the same seed: the same draws
// in the same order, item after item.
TEST(ItemsCli, PrintsWhatTheGameMakesFromTheSeed) {
    // Names and descriptions are part of the comparison, and the program runs as its own process,
    // so the language is set here for the items made in this one.
    lang::SetLang(lang::_LANG_ENGLISH);
    struct Case {
        uint32_t level;
        uint64_t seed;
        bool legendary;
    };
    for (const Case c : {Case{1, 3, false}, Case{12, 77, false}, Case{25, 4242, false},
                         Case{19, 8, true}}) {
        const std::string arguments = "items --level " + std::to_string(c.level) +
                                      " --count 300 --seed " + std::to_string(c.seed) +
                                      (c.legendary ? " --legendary" : "");
        SCOPED_TRACE(arguments);
        const CliRun run = cli(arguments);
        ASSERT_EQ(run.status, 0) << run.err;
        const auto printed = lines(run.out);
        ASSERT_EQ(printed.size(), 300u);
        // Seeded once for the whole run, not for each item. Every item goes on from where the last
        // one left the generator, so one draw too many or too few shifts all that follow.
        MathExtra::seed(c.seed);
        for (size_t i = 0; i < printed.size(); ++i) {
            ItemBase item(c.level);
            item.generate(c.legendary);
            // An item of type none is not passed to itemJson; its expected record is the object
            // with only the type, as the program prints it.
            const nlohmann::json made = item.type == ItemBase::type_none
                                            ? nlohmann::json{{"type", 0}}
                                            : itemJson<nlohmann::json>(item);
            // Stops at the first difference, since later items may differ merely because the draws
            // are out of step.
            ASSERT_EQ(printed[i], made) << "item " << i;
        }
    }
}

TEST(ItemsCli, LegendaryItemsOnly) {
    const CliRun run = cli("items --level 3 --count 50 --seed 1 --legendary");
    ASSERT_EQ(run.status, 0) << run.err;
    for (const auto& item : lines(run.out)) {
        // A record for "no item" has no rare field and at() would throw, so this also shows that
        // each printed draw made an item.
        EXPECT_EQ(item.at("rare"), 2);
        EXPECT_EQ(item.at("identified"), false);
    }
}

TEST(ItemsCli, StatsCountEveryDraw) {
    const CliRun run = cli("item-stats --level 7 --count 5000 --seed 9");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto stats = nlohmann::json::parse(run.out);
    uint64_t by_type = 0, by_rarity = 0, by_name = 0;
    for (const auto& [k, n] : stats.at("by_type").items()) by_type += n.get<uint64_t>();
    for (const auto& [k, n] : stats.at("by_rarity").items()) by_rarity += n.get<uint64_t>();
    for (const auto& [k, n] : stats.at("by_name").items()) by_name += n.get<uint64_t>();
    EXPECT_EQ(by_type, 5000u);
    // Draws that made nothing are counted under the type key "0", which may be absent, hence the
    // default of 0. Rarity and name are counted only for made items, so both sums must equal what
    // is left of the 5000.
    const uint64_t made = by_type - stats.at("by_type").value("0", uint64_t{0});
    EXPECT_EQ(by_rarity, made);
    EXPECT_EQ(by_name, made);
    EXPECT_GT(stats.at("unidentified").get<uint64_t>(), stats.at("cursed").get<uint64_t>());
    EXPECT_GT(stats.at("cursed").get<uint64_t>(), 0u);
}

// The cases are a missing level, a negative level, a count of zero, an unknown option, a missing
// seed and a level that isn't a number.
TEST(ItemsCli, BadArgumentsGiveOneLineAndStatusTwo) {
    for (const char* arguments :
         {"items --count 3 --seed 1", "items --level -1 --count 3 --seed 1",
          "items --level 3 --count 0 --seed 1", "items --level 3 --count 3 --seed 1 --shiny",
          "item-stats --level 3 --count 3", "item-stats --level three --count 3 --seed 1"}) {
        SCOPED_TRACE(arguments);
        const CliRun run = cli(arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        // Must come before the newline check: for an empty text, find gives npos and size() - 1
        // wraps to the same value, so that check would pass.
        ASSERT_FALSE(run.err.empty());
        // The first newline has to be the last character, which means exactly one finished line.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1);
    }
}

}  // namespace
