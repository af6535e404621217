// Where the programs find their compiled assets: beside themselves in the build tree,
// under PREFIX/share/morvath once installed, or where the player points; and what the
// game says when there are none.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/asset_loader.h"
#include "platform/bitmap.h"
#include "platform/test_folder.h"

using testing_support::TempFolder;
using testing_support::readFile;
using testing_support::writeFile;
namespace fs = std::filesystem;

namespace {

// How a program run ended, with what it wrote to standard error.
struct ProgramRun {
    int status = -1;
    std::string err;
};

// Runs `program ARGS` from `cwd` with $MORVATH_ASSETS set to `env` (unset when empty).
ProgramRun runFrom(const TempFolder& cwd, const std::string& program, const std::string& args,
            const std::string& env = "") {
    // env -u takes the variable out of the child's environment, so a setting in the tester's own
    // shell cannot change the result. Values go in single quotes, so a path must not contain one.
    const std::string assets = env.empty() ? "env -u MORVATH_ASSETS" : "env MORVATH_ASSETS='" + env + "'";
    // The cd comes first, so err.txt and the files a script names land in cwd. The arguments are
    // passed unquoted, which lets a caller give several options or even a redirection of standard
    // output.
    const std::string cmd = "cd '" + cwd.str() + "' && " + assets + " '" + program + "' " + args + " 2> err.txt";
    const int raw = std::system(cmd.c_str());
    // system() returns a wait status, not an exit code, and WEXITSTATUS has a meaning only after
    // WIFEXITED. The fallback -1 equals no exit code a test expects.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(cwd / "err.txt")};
}

// Counts newline characters, so text after the last newline is not counted as a line.
size_t lineCount(const std::string& s) {
    size_t n = 0;
    for (char c : s) n += c == '\n';
    return n;
}

// The 40 frames of waiting let loading finish before the picture and the state are taken.
const char* kShotScript = "wait 40\nshot a.png\ndump d.json\nquit\n";

}  // namespace

TEST(AssetFolderChoice, UsableOnlyWithAPictureOrAnAtlas) {
    TempFolder dir;
    EXPECT_EQ(platform::AssetFolder((dir / "none").string()).unusable(), "missing");
    // A fonts folder with a file in it still counts as empty, because neither a picture nor an
    // atlas is there.
    fs::create_directories(dir / "empty" / "fonts");
    writeFile(dir / "empty" / "fonts" / "fonts.json", "{}");
    EXPECT_EQ(platform::AssetFolder((dir / "empty").string()).unusable(), "empty") << "fonts alone show nothing";
    // The check asks only whether a picture file is there and does not decode it, so plain text
    // under this name passes.
    writeFile(dir / "one" / "pictures" / "logo.png", "not a picture");
    EXPECT_EQ(platform::AssetFolder((dir / "one").string()).unusable(), "") << "a broken piece is skipped later";
}

TEST(AssetFolderChoice, SearchesBesideTheProgramThenTheSharedFolder) {
    const fs::path bin = fs::path(MORVATH_BUILD_DIR);  // where this test program lives
    const auto candidates = platform::assetDirCandidates();
    ASSERT_EQ(candidates.size(), 2u);
    // weakly_canonical evens out links and dots and also accepts paths that do not exist, as
    // either candidate may not. A build directory /w/build would give /w/build/assets first and
    // /w/share/morvath second.
    EXPECT_EQ(fs::weakly_canonical(candidates[0]), fs::weakly_canonical(bin / "assets"));
    EXPECT_EQ(fs::weakly_canonical(candidates[1]), fs::weakly_canonical(bin.parent_path() / "share" / "morvath"));

    ::unsetenv("MORVATH_ASSETS");
    EXPECT_EQ(fs::weakly_canonical(platform::defaultAssetDir()), fs::weakly_canonical(MORVATH_DEFAULT_ASSET_DIR));
    ::setenv("MORVATH_ASSETS", "/somewhere/else", 1);
    // The variable's folder is returned as given, without a check that it exists.
    EXPECT_EQ(platform::defaultAssetDir(), "/somewhere/else");
    ::setenv("MORVATH_ASSETS", "", 1);
    EXPECT_EQ(fs::weakly_canonical(platform::defaultAssetDir()), fs::weakly_canonical(MORVATH_DEFAULT_ASSET_DIR));
    ::unsetenv("MORVATH_ASSETS");
}

// One line on standard error that names the folder and both ways out, and status 1, for
// every way of naming a folder that holds no assets.
TEST(AssetFolderChoice, NoAssetsStopsTheGameWithOneLine) {
    TempFolder cwd;
    // Holds only a sounds folder, so it exists but has nothing to show; "gone" below is never
    // created.
    fs::create_directories(cwd / "empty" / "sounds");
    writeFile(cwd / "s.txt", kShotScript);
    const std::string missing = (cwd / "gone").string(), empty = (cwd / "empty").string();
    // Both problems, each named once by option and once by environment variable.
    const struct {
        std::string args, env, folder, problem;
    } cases[] = {
        {"--assets '" + missing + "'", "", missing, "(missing)"},
        {"--assets '" + empty + "'", "", empty, "(empty)"},
        {"", missing, missing, "(missing)"},
        {"", empty, empty, "(empty)"},
    };
    for (const auto& c : cases) {
        // A headless and a windowed start must both stop on the missing assets, which makes eight
        // runs in all.
        for (const std::string mode : {"--headless --script s.txt", "--window 64x40"}) {
            const ProgramRun r = runFrom(cwd, MORVATH_GAME_PATH, mode + " " + c.args, c.env);
            const std::string what = c.args + " MORVATH_ASSETS=" + c.env + " " + mode;
            EXPECT_EQ(r.status, 1) << what << "\n" << r.err;
            EXPECT_EQ(lineCount(r.err), 1u) << what << "\n" << r.err;
            // rfind with position 0 can match only at the very start, so this tests for a prefix.
            EXPECT_EQ(r.err.rfind("morvath: no compiled assets in " + c.folder + " " + c.problem, 0), 0u) << r.err;
            EXPECT_NE(r.err.find("cmake --build build"), std::string::npos) << r.err;
            EXPECT_NE(r.err.find("--assets DIR or MORVATH_ASSETS=DIR"), std::string::npos) << r.err;
        }
    }
    // The headless runs had cwd as their working folder, so a script that got as far as its shot
    // would have left the picture here.
    EXPECT_FALSE(fs::exists(cwd / "a.png")) << "nothing ran";
}

// A folder with pieces in it plays on: the broken loading picture is logged and skipped.
TEST(AssetFolderChoice, ABrokenPieceIsLoggedAndSkipped) {
    TempFolder cwd;
    // Starts like a PNG signature and then breaks off, so the file is found but cannot be decoded.
    writeFile(cwd / "art" / "pictures" / "nightbg_blur.png", "\x89PNG truncated");
    writeFile(cwd / "s.txt", kShotScript);
    const ProgramRun r = runFrom(cwd, MORVATH_GAME_PATH, "--headless --script s.txt --assets art");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("nightbg_blur"), std::string::npos) << r.err;
    EXPECT_TRUE(fs::exists(cwd / "a.png"));
}

// `cmake --install` into a fresh prefix: both programs run from another folder with no
// hint of where the build was, and draw what the build tree's game draws.
TEST(AssetFolderChoice, AFreshInstallRunsFromAnywhere) {
    // The installed and the built game run in separate folders, since both write a.png, d.json and
    // err.txt under the same names.
    TempFolder prefix("morvath-install"), elsewhere, reference;
    const std::string install = std::string("'") + MORVATH_CMAKE + "' --install '" + MORVATH_BUILD_DIR +
                                "' --prefix '" + prefix.str() + "' > '" + (prefix / "install.log").string() + "' 2>&1";
    ASSERT_EQ(std::system(install.c_str()), 0) << readFile(prefix / "install.log");
    const fs::path game = prefix / "bin" / "morvath", cli = prefix / "bin" / "morvath-cli";
    ASSERT_TRUE(fs::exists(game) && fs::exists(cli));
    ASSERT_TRUE(fs::exists(prefix / "share" / "morvath" / "pictures" / "nightbg.png"));
    EXPECT_FALSE(fs::exists(prefix / "share" / "morvath" / ".stamp"));
    // The build's asset folder is not written into the program.
    EXPECT_EQ(readFile(game).find(MORVATH_DEFAULT_ASSET_DIR), std::string::npos);

    writeFile(elsewhere / "s.txt", kShotScript);
    writeFile(reference / "s.txt", kShotScript);
    // Neither run names an asset folder and runFrom unsets the variable, so each program has to
    // find its own. The equal seeds make the two pictures comparable.
    const ProgramRun installed = runFrom(elsewhere, game.string(), "--headless --script s.txt --seed 3");
    ASSERT_EQ(installed.status, 0) << installed.err;
    const ProgramRun built = runFrom(reference, MORVATH_GAME_PATH, "--headless --script s.txt --seed 3");
    ASSERT_EQ(built.status, 0) << built.err;
    // Skipped pieces are reported on standard error, so a piece left out of the install would make
    // the two texts differ.
    EXPECT_EQ(installed.err, built.err) << "the same pieces load, none missing";
    const auto a = platform::loadPng((elsewhere / "a.png").string()), b = platform::loadPng((reference / "a.png").string());
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(a->pixels == b->pixels) << "the installed game draws the build's backdrop";
    // Two equal pictures of the loading screen would pass the comparison above; this shows that
    // the shot was taken after loading.
    EXPECT_FALSE(nlohmann::json::parse(readFile(elsewhere / "d.json"))["loading"].get<bool>());

    // The redirection is part of the arguments, so the shell sends standard output to v.json in
    // the elsewhere folder.
    const ProgramRun village = runFrom(elsewhere, cli.string(), "village --png v.png > v.json");
    EXPECT_EQ(village.status, 0) << village.err;
    EXPECT_TRUE(platform::loadPng((elsewhere / "v.png").string())) << "the installed tool finds the tile atlas";

    // With the shared folder gone and no assets folder beside the program, both places of the
    // search fail.
    fs::remove_all(prefix / "share" / "morvath");
    const ProgramRun lost = runFrom(elsewhere, game.string(), "--headless --script s.txt");
    EXPECT_EQ(lost.status, 1);
    // The message lists the candidates in the order they are searched: for a prefix /p,
    // "/p/bin/assets or /p/share/morvath".
    const std::string searched =
        (prefix / "bin" / "assets").string() + " or " + (prefix / "share" / "morvath").string();
    EXPECT_NE(lost.err.find(searched), std::string::npos) << lost.err;
}
