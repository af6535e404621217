/*
 * Gives each test a private source tree and the means to compile it and look at the result.
 * SetUp() makes the tree with a three-colour palette, write() adds sources, run() compiles src
 * into out and keeps stderr in log, and the readers parse what lies on disk. The readers open only
 * the atlas named test, so its sources belong under atlases/test and run() has to come before
 * them. A derived fixture that overrides SetUp() must call this one, which sets root.
 */
#pragma once
// Runs the asset compiler as the build runs it, on a small source folder of a test's own.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/bitmap.h"

namespace assetc_test {

namespace fs = std::filesystem;

inline fs::path assetcPath() { return fs::path(MORVATH_CLI_PATH).parent_path() / "tools" / "assetc" / "assetc"; }

class AssetcRun : public ::testing::Test {
protected:
    void SetUp() override {
        // The test name and process id keep tests that run side by side apart.
        root = fs::temp_directory_path() /
               ("assetc_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                "_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "src" / "palettes");
        write("palettes/master.pal",
              "# test palette\n0 #010203  outline\n1 #ff0000\n2 #00ff00\n");
    }
    void TearDown() override { fs::remove_all(root); }

    void write(const std::string& rel, const std::string& text) {
        // An ofstream creates no folders, so the parents are made first.
        fs::create_directories((root / "src" / rel).parent_path());
        std::ofstream(root / "src" / rel) << text;
    }
    // Runs assetc over the folder; returns its exit status; stderr goes to `log`.
    int run(bool strict = true, const std::string& only = "test") {
        std::string cmd = assetcPath().string() + " --in " + (root / "src").string() + " --out " +
                          (root / "out").string() + (strict ? " --strict" : "") + " --only " + only + " 2> " +
                          (root / "log").string();
        // system() returns a wait status, from which WEXITSTATUS takes the exit code.
        int status = std::system(cmd.c_str());
        std::ifstream in(root / "log");
        log.assign(std::istreambuf_iterator<char>(in), {});
        return WEXITSTATUS(status);
    }
    nlohmann::json table() {
        std::ifstream in(root / "out" / "atlases" / "test.json");
        return nlohmann::json::parse(in);
    }
    platform::Bitmap atlasImage() {
        auto b = platform::loadPng((root / "out" / "atlases" / "test.png").string());
        EXPECT_TRUE(b.has_value());
        return b ? *b : platform::Bitmap();
    }
    // Pixel (x, y) of frame `name`, as 0xRRGGBBAA.
    uint32_t pixel(const std::string& name, int x, int y) {
        auto f = table()["frames"][name]["frame"];
        auto img = atlasImage();
        const uint8_t* p = img.at(f["x"].get<int>() + x, f["y"].get<int>() + y);
        // Widened before the shift, since a byte would be promoted to a signed int. Opaque red,
        // 255 0 0 255, gives 0xff0000ff.
        return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
    }

    fs::path root;
    std::string log;
};

}  // namespace assetc_test
