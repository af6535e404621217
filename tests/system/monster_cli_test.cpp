// The monster commands of morvath-cli, run as a separate program.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "cli_run.h"
#include "lang.h"
#include "objects/creatures/MonsterBase.h"
#include "objects/creatures/Player.h"
#include "platform/debug_log.h"
#include "platform/record_store.h"
#include "system/MathExtra.h"
#include "system/level_maker.h"
#include "system/monster_generator.h"
#include "system/skillholder.h"
#include "ui/Dialog.h"
#include "ui/Log.h"
#include "ui/menu/game_assembly.h"

namespace fs = std::filesystem;

namespace {

using testing_support::CliRun;

CliRun cli(const std::string& args) { return testing_support::runCli(args); }

using Json = nlohmann::ordered_json;

// Json is the ordered kind, which keeps keys in the order they were printed. That is what makes
// begin() and --end() the first and last records; the sorting kind would put m_butcher ahead of
// m_goblin.
TEST(MonsterCli, CatalogueListsEveryRecordWithTheMonsterItMakes) {
    const CliRun r = cli("catalogue --depth 1 --difficulty 0");
    ASSERT_EQ(r.status, 0) << r.err;
    const Json j = Json::parse(r.out);
    ASSERT_EQ(j.size(), 36u);
    EXPECT_EQ(j.begin().key(), "m_goblin");
    EXPECT_EQ((--j.end()).key(), "m_slime_lord");
    // j is const, so operator[] cannot add a missing key and needs the key to be there. Keys that
    // may be absent are asked about with contains(), as below.
    const Json& rat = j["m_rat"];
    EXPECT_TRUE(rat["hp"].is_number_float());
    // The record keeps its fraction while the monster made from it has a whole number: hp 4.13
    // gives health 4.
    EXPECT_NEAR(rat["hp"].get<double>(), 4.13, 1e-12);
    EXPECT_EQ(rat["monster"]["health"], 4);
    EXPECT_EQ(rat["MonsterName"], "Rat");
    // Optional keys are left out of a record that does not set them. The monster made from it
    // still has a value, so missle_type is absent here and 1 in the monster on the next line.
    EXPECT_FALSE(rat.contains("missle_type") || rat.contains("drop_items") || rat.contains("can_move"));
    EXPECT_EQ(rat["monster"]["missle_type"], 1);
    EXPECT_EQ(j["m_plant_blue"]["can_move"], false);
    EXPECT_EQ(j["m_plant_blue"]["monster"]["can_move"], false);
    EXPECT_EQ(j["m_lich"]["missle_type"], 2);
    EXPECT_EQ(j["m_samoel"]["drop_items"], 4);

    const Json hard = Json::parse(cli("catalogue --depth 5 --difficulty 1").out);
    EXPECT_EQ(hard["m_butcher"]["monster"]["health"], 67);
    EXPECT_EQ(hard["m_butcher"]["monster"]["damage"], 10);
    EXPECT_EQ(hard["m_butcher"]["monster"]["armor"], 4);
}

TEST(MonsterCli, CatalogueNamesFollowTheLanguage) {
    const Json ru = Json::parse(cli("catalogue --depth 3 --difficulty 0 --lang ru").out);
    // Indexes 0 and 35 are the two ends of the 36 records, so a name table shifted against the
    // catalogue would show. The first check reads the record's name, the second the type of the
    // monster made from it.
    EXPECT_EQ(ru["m_goblin"]["MonsterName"], lang::russian().monster_names[0]);
    EXPECT_EQ(ru["m_slime_lord"]["monster"]["type"], lang::russian().monster_names[35]);
}

TEST(MonsterCli, PopulationIsPlacedOnTheLevelGridAwayFromTheHero) {
    // The first pair is spelled out because the element type of the list is deduced from it. The
    // totals are unsigned to match size().
    for (auto [difficulty, total] : {std::pair{0, 14u}, {1, 17u}}) {
        const std::string d = std::to_string(difficulty);
        const CliRun r = cli("population --depth 1 --difficulty " + d + " --seed 11");
        ASSERT_EQ(r.status, 0) << r.err;
        const Json pop = Json::parse(r.out);
        // The level command is given no difficulty, so both rounds are held to the same grid and
        // the same start tile.
        const Json level = Json::parse(cli("level --depth 1 --seed 11").out);
        EXPECT_EQ(pop["hero"], level["start"]);
        const int hx = pop["hero"][0], hy = pop["hero"][1];
        // A wrong count ends the test here, before entries 0 and 1 are read.
        ASSERT_EQ(pop["monsters"].size(), total);
        EXPECT_EQ(pop["monsters"][0]["kind"], "m_zombie");
        for (const Json& m : pop["monsters"]) {
            const int x = m["x"], y = m["y"];
            EXPECT_TRUE(level["passable"][x][y].get<bool>()) << x << "," << y;
            // A monster is too close only when both distances are under 5. With the hero at (10,
            // 10), a monster at (14, 14) fails, while (12, 15) is allowed because it is 5 rows
            // away.
            EXPECT_FALSE(std::abs(x - hx) < 5 && std::abs(y - hy) < 5) << x << "," << y;
            EXPECT_EQ(m["class"], "MonsterBase");
        }
        EXPECT_EQ(pop["monsters"][1]["kind"], "m_rat");
        EXPECT_EQ(pop["monsters"][1]["health"], difficulty ? 10 : 4);
    }
    // Two separate processes must print the same text, so nothing but the arguments may feed the
    // draws.
    EXPECT_EQ(cli("population --depth 5 --difficulty 1 --seed 4").out,
              cli("population --depth 5 --difficulty 1 --seed 4").out);
    const Json boss = Json::parse(cli("population --depth 5 --difficulty 1 --seed 4").out);
    EXPECT_EQ(boss["monsters"].back()["class"], "MonsterSummoner");
    // Depth 0 is a valid argument that gives an empty list, not an error.
    EXPECT_EQ(Json::parse(cli("population --depth 0 --difficulty 0 --seed 1").out)["monsters"].size(), 0u);
}

TEST(MonsterCli, BadArgumentsGiveOneLineAndStatusTwo) {
    const char* bad[] = {"catalogue --depth 1",
                         "catalogue --depth 1 --difficulty 2",
                         "catalogue --depth x --difficulty 0",
                         "catalogue --depth 1 --difficulty 0 --lang de",
                         "catalogue --depth 1 --difficulty 0 --extra",
                         "population --depth 26 --difficulty 0 --seed 1",
                         "population --depth 1 --difficulty 0",
                         "population --depth 1 --difficulty 0 --seed -3"};
    for (const char* args : bad) {
        const CliRun r = cli(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_TRUE(r.out.empty()) << args;
        // This must hold before the next check, where size() - 1 would wrap round on an empty
        // string.
        ASSERT_FALSE(r.err.empty()) << args;
        // The first line break being the last character means the message is exactly one finished
        // line.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << args << ": " << r.err;
    }
}

}  // namespace

// The population the command prints for a seed is the one the game makes when it goes down
// to that depth with the same seed. The game lets its monsters act once right after making
// them, so a sleeper is where the command put it and any other monster at most a step away.
TEST(MonsterCli, PopulationIsWhatGoingDownMakesWithTheSameSeed) {
    struct Case {
        int32_t depth;
        uint32_t difficulty;
        uint64_t seed;
    };
    const Case cases[] = {{1, 0, 11}, {5, 1, 4}, {13, 0, 7}, {20, 1, 3}, {25, 1, 9}};
    size_t sleepers = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("depth " + std::to_string(c.depth) + " difficulty " + std::to_string(c.difficulty));
        const CliRun r = cli("population --depth " + std::to_string(c.depth) + " --difficulty " +
                             std::to_string(c.difficulty) + " --seed " + std::to_string(c.seed));
        ASSERT_EQ(r.status, 0) << r.err;
        const Json printed = Json::parse(r.out);

        platform::DebugLogCapture quiet;
        platform::setRecordStore(std::make_unique<platform::MemoryRecordStore>());
        game_assembly::endRun();
        auto level = game_assembly::makeLevel(false, Player::class_cleric, c.difficulty);
        // MakeLevel(true) goes one level down, so the counters start one short: for depth 5 they
        // are set to 4.
        level->level_counter = c.depth - 1;
        level->level_counter_max = c.depth - 1;
        // The seed is set after makeLevel and right before MakeLevel, so draws made while the game
        // is put together cannot shift the ones that make the level.
        MathExtra::seed(c.seed);
        level->MakeLevel(true);

        EXPECT_EQ(printed["hero"], Json::array({level->player->X, level->player->Y}));
        const auto& list = level->monsters->MonsterList;
        // The loop below indexes both lists by i, so they must be equally long.
        ASSERT_EQ(printed["monsters"].size(), list.size());
        for (size_t i = 0; i < list.size(); ++i) {
            const Json& p = printed["monsters"][i];
            const MonsterBase& m = *list[i];
            SCOPED_TRACE("monster " + std::to_string(i) + " " + m.type);
            EXPECT_EQ(p["class"], m.className());
            EXPECT_EQ(p["health"], m.health_max);
            EXPECT_EQ(p["damage"], m.damage);
            const int px = p["x"], py = p["y"];
            if (p["asleep"].get<bool>()) {
                ++sleepers;
                EXPECT_EQ(px, int(m.X));
                EXPECT_EQ(py, int(m.Y));
            } else {
                EXPECT_FALSE(m.sleelping);  // nothing puts a monster to sleep after it is made
                // X is unsigned, so it is cast before subtracting; otherwise a step to the right
                // would wrap to a huge number. Each axis is checked by itself, which allows a
                // diagonal step.
                EXPECT_LE(std::abs(px - int(m.X)), 1);
                EXPECT_LE(std::abs(py - int(m.Y)), 1);
            }
        }
        // The level is destroyed before endRun is called, at the top of the next round or after
        // the loop.
        level.reset();
    }
    // Without a single sleeper the exact position checks above would not have run at all.
    EXPECT_GT(sleepers, 0u);
    game_assembly::endRun();
}
