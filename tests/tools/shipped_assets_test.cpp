// The compiled asset folder as the build leaves it: every frame the game asks for, the
// source art free of warnings, the folder within its size budget.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kAssets = MORVATH_DEFAULT_ASSET_DIR;

// Returns no names when the table cannot be opened, so a missing atlas fails the callers' frame
// checks by name instead of ending the test with a parse exception.
std::vector<std::string> frameNames(const std::string& atlas) {
    std::ifstream in(kAssets + "/atlases/" + atlas + ".json");
    std::vector<std::string> names;
    if (!in) return names;
    const auto table = nlohmann::json::parse(in);
    for (const auto& [name, f] : table["frames"].items()) names.push_back(name);
    return names;
}

size_t countPrefix(const std::vector<std::string>& names, const std::string& prefix) {
    size_t n = 0;
    // Searching backwards from position 0 can match only at the start, so this adds 1 for a name
    // that begins with the prefix and 0 otherwise.
    for (const auto& name : names) n += name.rfind(prefix, 0) == 0;
    return n;
}

// Frame prefixes with the least number of frames each must have (animations need several).
struct Need {
    std::string prefix;
    size_t frames;
};

TEST(ShippedAssets, TileAtlasesHoldEveryTileKind) {
    // The underscore is part of each prefix and keeps kinds apart: floor_ does not count a frame
    // named floorlight_1. The numbers are minimums, so more variants may be added freely.
    const std::vector<Need> dungeon = {
        {"floor_", 1},     {"floorlight_", 1}, {"flooralt1_", 1},  {"flooralt2_", 1},   {"flooralt3_", 1},
        {"traphided_", 1}, {"trap_", 1},       {"wall_", 1},       {"walllight_", 3},   {"wallalt_", 1},
        {"wallalt2_", 1},  {"wallalt3_", 1},   {"stairup_", 1},    {"stairdown_", 1},   {"chest_", 1},
        {"chestopened_", 1}, {"relict_", 1},   {"relictused_", 1}, {"door_", 1},        {"dooropened_", 1},
        {"grass_", 2},     {"grassstepped_", 1}};
    // The five dungeon tiers must meet the same list; the village, lvl0, numbers its kinds and is
    // checked separately below.
    for (int tier = 1; tier <= 5; ++tier) {
        const auto names = frameNames("lvl" + std::to_string(tier));
        for (const Need& n : dungeon)
            EXPECT_GE(countPrefix(names, n.prefix), n.frames) << "lvl" << tier << " " << n.prefix;
    }
    const auto village = frameNames("lvl0");
    for (int kind = 1; kind <= 32; ++kind) {
        const size_t need = kind == 7 ? 3 : kind == 32 ? 4 : 1;  // lit window flickers, portal swirls
        // Here too the underscore matters: without it kind 1 would also count the frames of 10 to
        // 19.
        EXPECT_GE(countPrefix(village, std::to_string(kind) + "_"), need) << "lvl0 " << kind << "_";
    }
}

TEST(ShippedAssets, EffectAndInterfaceAtlasesHoldTheirFrames) {
    // These frames are matched by their full names, and extra frames in an atlas do no harm.
    const struct {
        const char* atlas;
        std::vector<std::string> frames;
    } cases[] = {
        {"lights", {"1", "2", "3", "4"}},
        {"traps", {"1", "2", "3", "4"}},
        {"blood", {"blue", "green", "pink", "white"}},
        {"minimap", {"1", "2", "3", "4", "5", "6", "7"}},
        {"hero_icons", {"berserker", "huntress", "cleric", "selection", "hardcore_on", "hardcore_off"}},
        {"item_buttons", {"unindef", "notyour", "common", "armor", "weapon", "jewel"}},
    };
    for (const auto& c : cases) {
        const auto names = frameNames(c.atlas);
        for (const auto& f : c.frames)
            EXPECT_NE(std::find(names.begin(), names.end(), f), names.end()) << c.atlas << " " << f;
    }
    EXPECT_GE(countPrefix(frameNames("slash"), "slash_"), 7u);
    // The bars and food need exactly 20 frames, so one too many fails as well, while slash may
    // have more than its 7.
    EXPECT_EQ(countPrefix(frameNames("hp_bar"), "hp_"), 20u);
    EXPECT_EQ(countPrefix(frameNames("xp_bar"), "xp_"), 20u);
    EXPECT_EQ(countPrefix(frameNames("food"), "food_"), 20u);
}

TEST(ShippedAssets, SourcesCompileWithoutWarnings) {
    const fs::path out = fs::temp_directory_path() / ("shipped_assets_strict_" + std::to_string(::getpid()));
    fs::remove_all(out);
    const fs::path assetc = fs::path(MORVATH_CLI_PATH).parent_path() / "tools" / "assetc" / "assetc";
    // Compiles the real sources into a temporary folder, leaving the compiled assets that the
    // other tests read untouched. There is no --only, so the run is not narrowed to one atlas or
    // to the fonts, and --strict makes a warning fail it.
    const std::string cmd = assetc.string() + " --strict --in " + MORVATH_SOURCE_DIR + "/assets --out " +
                            out.string() + " 2> " + out.string() + ".log";
    const int status = std::system(cmd.c_str());
    std::ifstream log(out.string() + ".log");
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::string text((std::istreambuf_iterator<char>(log)), {});
    EXPECT_EQ(WEXITSTATUS(status), 0) << text;
    fs::remove_all(out);
}

// The folder ships with the game and is read at every start: music is compressed and
// the fonts hold only the letters the texts use.
TEST(ShippedAssets, CompiledFolderStaysUnderTwoMegabytes) {
    uintmax_t bytes = 0;
    std::string largest;
    uintmax_t largestBytes = 0;
    for (const auto& e : fs::recursive_directory_iterator(kAssets)) {
        // The recursive walk also yields the folders themselves, which have no file size to add.
        if (!e.is_regular_file()) continue;
        bytes += e.file_size();
        // Remembers the largest file only for the failure message, where it shows what to look at
        // first.
        if (e.file_size() > largestBytes) largestBytes = e.file_size(), largest = e.path().string();
    }
    // The limit is 2,097,152 bytes, and a folder of exactly that size already fails.
    EXPECT_LT(bytes, 2u * 1024 * 1024) << "largest: " << largest << " (" << largestBytes << " bytes)";
}

}  // namespace
