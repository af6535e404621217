// morvath-cli contact-sheet over the compiled asset folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/bitmap.h"

namespace fs = std::filesystem;

namespace {

int runCli(const std::string& args, const fs::path& out) {
    // Both output streams go to one file, so the JSON report parses only if the command prints
    // nothing else.
    const std::string cmd = std::string(MORVATH_CLI_PATH) + " " + args + " > " + out.string() + " 2>&1";
    return WEXITSTATUS(std::system(cmd.c_str()));
}

TEST(ContactSheet, DrawsOneSheetPerAtlasWithEveryFrame) {
    const fs::path dir = fs::temp_directory_path() / ("contact_sheet_test_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // The log lies beside the folder, not in it: the shell opens it before the command starts,
    // when the folder has just been removed.
    ASSERT_EQ(runCli("contact-sheet --out " + dir.string(), dir.string() + ".log"), 0);
    std::ifstream log(dir.string() + ".log");
    const auto report = nlohmann::json::parse(log);
    std::map<std::string, nlohmann::json> sheets;
    for (const auto& s : report["sheets"]) sheets[s["sheet"]] = s;
    for (const char* atlas : {"lvl0", "lvl1", "lvl5", "lights", "slash", "hp_bar", "minimap"}) {
        // Checked before the lookups below, because operator[] on the map would add a null entry
        // for a missing sheet.
        ASSERT_TRUE(sheets.count(atlas)) << atlas;
        EXPECT_TRUE(sheets[atlas]["written"].get<bool>()) << atlas;
        std::ifstream table(std::string(MORVATH_DEFAULT_ASSET_DIR) + "/atlases/" + atlas + ".json");
        // The expected count comes from the compiled atlas table, so adding frames to an atlas
        // needs no change here.
        EXPECT_EQ(sheets[atlas]["frames"], nlohmann::json::parse(table)["frames"].size()) << atlas;
        auto png = platform::loadPng((dir / (std::string(atlas) + ".png")).string());
        ASSERT_TRUE(png) << atlas;
        EXPECT_EQ(png->width, 1200);
    }
    EXPECT_TRUE(fs::exists(dir / "pictures.png"));
    fs::remove_all(dir);
    fs::remove(dir.string() + ".log");
}

TEST(ContactSheet, RefusesBadArguments) {
    const fs::path log = fs::temp_directory_path() / ("contact_sheet_usage_" + std::to_string(::getpid()) + ".log");
    // Exit status 2 is expected both when --out is absent and when the asset folder does not
    // exist.
    EXPECT_EQ(runCli("contact-sheet", log), 2);
    EXPECT_EQ(runCli("contact-sheet --out /tmp/x --assets /no/such/folder", log), 2);
    fs::remove(log);
}

}  // namespace
