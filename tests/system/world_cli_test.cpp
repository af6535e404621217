// The map commands of morvath-cli, run as a separate program: their grids must be the
// ones the game builds from the same seed.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "cli_run.h"
#include "objects/TileSets.h"
#include "platform/bitmap.h"
#include "system/MathExtra.h"
#include "system/PathFinder.h"
#include "system/world_generator.h"

namespace fs = std::filesystem;
using W = world_generator;

namespace {

using testing_support::CliRun;

CliRun cli(const std::string& args) { return testing_support::runCli(args); }

// Output that is not JSON makes parse throw, which gtest reports as a failure of the running test.
nlohmann::json json(const CliRun& r) { return nlohmann::json::parse(r.out); }

// Both sides are indexed by column first, [x][y]. The sizes are asserted before the cells so that
// the loops don't index beyond a shorter array. A failed ASSERT here returns from this helper
// only, and the calling test goes on.
void expectGridIs(const nlohmann::json& level, const TileGrid& map) {
    ASSERT_EQ(level["width"], map.width());
    ASSERT_EQ(level["height"], map.height());
    ASSERT_EQ(level["cells"].size(), map.width());
    for (size_t x = 0; x < map.width(); ++x) {
        ASSERT_EQ(level["cells"][x].size(), map.height());
        for (size_t y = 0; y < map.height(); ++y) {
            EXPECT_EQ(level["cells"][x][y], map[x][y]._sprite_frame) << x << "," << y;
            EXPECT_EQ(level["passable"][x][y], map[x][y]._passable) << x << "," << y;
        }
    }
}

}  // namespace

TEST(WorldCli, LevelIsTheGridTheGameBuilds) {
    // The first entry spells out std::pair because the list's element type is deduced from it.
    for (auto [depth, seed] : {std::pair{1, 42}, {13, 7}, {25, 3}}) {
        const CliRun r = cli("level --depth " + std::to_string(depth) + " --seed " + std::to_string(seed));
        ASSERT_EQ(r.status, 0) << r.err;
        const auto level = json(r);
        // The command ran in its own process, so this process must start from the same seed, set
        // before init and generate.
        MathExtra::seed(uint64_t(seed));
        auto& world = W::getInstance();
        const int32_t tier = TileSets::tierForDepth(uint32_t(depth));
        world.init(35, 35, tier, TileSets::lightFrameForTier(tier));
        world.generate(depth == 25);
        EXPECT_EQ(level["depth"], depth);
        EXPECT_EQ(level["start"], nlohmann::json::array({world.START_X, world.START_Y}));
        EXPECT_EQ(level["end"], nlohmann::json::array({world.END_X, world.END_Y}));
        expectGridIs(level, world.TileMap);
    }
}

TEST(WorldCli, VillageAndDepthZero) {
    const CliRun village = cli("village");
    ASSERT_EQ(village.status, 0) << village.err;
    auto& world = W::getInstance();
    world.make_town();
    expectGridIs(json(village), world.TileMap);
    EXPECT_EQ(json(village)["start"], nlohmann::json::array({14, 15}));
    // Depth 0 is accepted by the level command and gives the village's cells, whatever grid the
    // seed would give elsewhere.
    const CliRun zero = cli("level --depth 0 --seed 1");
    ASSERT_EQ(zero.status, 0);
    EXPECT_EQ(json(zero)["cells"], json(village)["cells"]);
}

TEST(WorldCli, FieldOfViewAndPath) {
    MathExtra::seed(8);
    auto& world = W::getInstance();
    // Tier 1 and light frame "1" are what the commands below must arrive at from --depth 2. This
    // one build, with seed 8, serves all three comparisons.
    world.init(35, 35, 1, "1");
    world.generate(false);
    const uint32_t sx = world.START_X, sy = world.START_Y;

    const CliRun fov = cli("fov --depth 2 --seed 8 --at " + std::to_string(sx) + " " + std::to_string(sy));
    ASSERT_EQ(fov.status, 0) << fov.err;
    // The command above names no radius, so a match with 5 here pins its default.
    world.TrueSight(sx, sy, 5);
    const auto grid = json(fov)["fov"];
    ASSERT_EQ(grid.size(), 35u);
    for (size_t x = 0; x < 35; ++x) {
        for (size_t y = 0; y < 35; ++y) EXPECT_EQ(grid[x][y], world.FOVMap[x][y]) << x << "," << y;
    }
    const CliRun wide = cli("fov --depth 2 --seed 8 --radius 7 --at " + std::to_string(sx) + " " + std::to_string(sy));
    // FOVMap still holds the radius 5 result, so it is computed again before the comparison.
    world.TrueSight(sx, sy, 7);
    EXPECT_EQ(json(wide)["fov"][sx + 5][sy], world.FOVMap[sx + 5][sy]);

    const auto up = world.rooms.front().center();
    const CliRun path = cli("path --depth 2 --seed 8 --from " + std::to_string(sx) + " " + std::to_string(sy) +
                         " --to " + std::to_string(up.x) + " " + std::to_string(up.y + 1));
    ASSERT_EQ(path.status, 0) << path.err;
    const auto expected = PathFinder::getBestPath(int32_t(sx), int32_t(sy), int32_t(up.x), int32_t(up.y + 1),
                                                  world.TileMap);
    // Starting from an explicit array makes an empty path compare as [] and not as null. Each step
    // is added as a two-element array, [x, y], so the order of the steps counts too.
    nlohmann::json cells = nlohmann::json::array();
    for (const auto& n : expected) cells.push_back({n.x, n.y});
    EXPECT_EQ(json(path)["path"], cells);
    // Two empty paths would be equal as well, so the length is checked to show that a route was
    // found.
    EXPECT_GT(cells.size(), 1u);
}

TEST(WorldCli, BadArgumentsGiveOneLineAndStatusTwo) {
    // Wrong values, missing options, missing values and options the command doesn't take. Cells
    // are checked against the grid of the chosen depth: x = 35 is one past the last column of a
    // 35-wide level, while x = 30 fails at depth 0 because the village is only 30 wide.
    const char* cases[] = {
        "level --depth 26 --seed 1",
        "level --depth -1 --seed 1",
        "level --depth two --seed 1",
        "level --seed 1",
        "level --depth 3",
        "level --depth 3 --seed",
        "level --depth 3 --seed 1 --colour red",
        "village --depth 2",
        "fov --depth 3 --seed 1 --at 4",
        "fov --depth 3 --seed 1 --at 35 4",
        "fov --depth 0 --seed 1 --at 30 4",
        "fov --depth 3 --seed 1 --at 4 4 --radius -2",
        "fov --depth 3 --seed 1",
        "path --depth 3 --seed 1 --from 1 1",
        "path --depth 3 --seed 1 --from 1 1 --to 2 40",
        "path --depth 30 --seed 1 --from 1 1 --to 2 2",
    };
    for (const char* args : cases) {
        const CliRun r = cli(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_TRUE(r.out.empty()) << args;
        // Must come before the newline check: for an empty string find gives npos and size() - 1
        // wraps round to the same value, so the two would compare equal.
        ASSERT_FALSE(r.err.empty()) << args;
        // The first newline being the last character means exactly one line, properly ended.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << args << ": " << r.err;
    }
}

namespace {

// A tiny asset folder with a tier-1 atlas of two flat colours: red 10 for "wall_", red 200
// for "floor_"; every other kind has no picture.
fs::path twoColourAssets() {
    // The process id keeps test programs running at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("world_cli_png_" + std::to_string(::getpid()));
    fs::create_directories(dir / "atlases");
    platform::Bitmap sheet(96, 48);
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 96; ++x) {
            uint8_t* p = sheet.at(x, y);
            p[0] = x < 48 ? 10 : 200;  // left half "wall_", right half "floor_"
            p[1] = 20;
            p[2] = 30;
            p[3] = 255;
        }
    }
    // EXPECT and not ASSERT, because ASSERT needs a function that returns void.
    EXPECT_TRUE(platform::savePng(sheet, (dir / "atlases" / "lvl1.png").string()));
    // The stream is a temporary, closed at the end of this statement, so the JSON is completely
    // written before the command reads it.
    std::ofstream(dir / "atlases" / "lvl1.json")
        << R"({"frames": {"wall_1": {"frame": {"x": 0, "y": 0, "w": 48, "h": 48}},)"
        << R"( "floor_1": {"frame": {"x": 48, "y": 0, "w": 48, "h": 48}}}, "meta": {"image": "lvl1.png"}})";
    return dir;
}

}  // namespace

TEST(WorldCli, PictureOfAWholeLevel) {
    const fs::path dir = twoColourAssets();
    const fs::path png = dir / "level.png";
    const CliRun r = cli("level --depth 1 --seed 4 --png " + png.string() + " --assets " + dir.string());
    ASSERT_EQ(r.status, 0) << r.err;
    const auto picture = platform::loadPng(png.string());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 35 * 48);
    EXPECT_EQ(picture->height, 35 * 48);
    const auto level = json(r);
    bool sawFloor = false, sawMissing = false;
    for (int x = 0; x < 35; ++x) {
        for (int y = 0; y < 35; ++y) {
            const std::string frame = level["cells"][x][y];
            // The middle pixel of the 48-pixel cell: cell (2, 3) is sampled at (120, 168).
            const uint8_t* p = picture->at(x * 48 + 24, y * 48 + 24);
            if (frame == "wall_") {
                EXPECT_EQ(p[0], 10) << x << "," << y;
            } else if (frame == "floor_") {
                EXPECT_EQ(p[0], 200) << x << "," << y;
                sawFloor = true;
            } else {
                sawMissing = true;  // no picture in this atlas: marked, not skipped
                EXPECT_EQ(p[0], 200) << frame;
                // Red is 200 for floor and for the missing mark alike; green tells them apart, 20
                // in the atlas and 0 in the mark.
                EXPECT_EQ(p[1], 0) << frame;
            }
        }
    }
    // Without these flags the loop could pass on a level that had no such cells.
    EXPECT_TRUE(sawFloor);
    EXPECT_TRUE(sawMissing);
    // The folder holds the tier-1 atlas alone, so a level that needs another one must end in an
    // error.
    const CliRun noArt = cli("level --depth 7 --seed 4 --png " + png.string() + " --assets " + dir.string());
    EXPECT_NE(noArt.status, 0);
    fs::remove_all(dir);
}
