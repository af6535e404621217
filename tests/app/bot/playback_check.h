#pragma once
// The automatic player keeps what it did as a script: played back by the game binary, the
// script must end where the game in this process ended.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "objects/creatures/Player.h"
#include "platform/test_folder.h"
#include "system/level_maker.h"

namespace testing_support {

// Plays TRANSCRIPT in DIR with the game binary and ARGS, and compares the depth, the hero's
// cell and health with those of the game just played in this process.
inline void expectPlaybackEndsAsHere(const std::string& transcript, const std::string& args, const TempFolder& dir) {
    const level_maker& level = *level_maker::getInstance();
    const int depth = level.level_counter;
    const uint32_t x = level.player->X, y = level.player->Y, health = level.player->health;
    writeFile(dir / "s.txt", transcript + "dump d.json\n");
    const std::string cmd =
        "cd '" + dir.str() + "' && '" MORVATH_GAME_PATH "' --headless --quiet " + args + " --script s.txt";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    const auto dump = nlohmann::json::parse(readFile(dir / "d.json"));
    EXPECT_EQ(dump["depth"], depth);
    EXPECT_EQ(dump["hero"]["X"], x);
    EXPECT_EQ(dump["hero"]["Y"], y);
    EXPECT_EQ(dump["hero"]["health"], health);
}

}  // namespace testing_support
