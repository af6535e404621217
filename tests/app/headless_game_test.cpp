// The game binary driven by scripts, as a tester or a tool would run it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <regex>
#include <nlohmann/json.hpp>

#include "Main.h"
#include "platform/bitmap.h"
#include "platform/damaged_files.h"
#include "platform/test_folder.h"

using testing_support::TempFolder;
using testing_support::readFile;
using testing_support::writeFile;

namespace {

// What one game process leaves behind for a test to check. The status stays -1 unless the process
// exited by itself, so a crash or a kill by a signal can never pass for one of the codes 0, 1 or 2
// that the tests expect.
struct GameRun {
    int status = -1;
    std::string err;
};

// Runs morvath headless on a script in `dir`; standard error is captured.
GameRun runGame(const TempFolder& dir, const std::string& script, const std::string& extra = "") {
    // The script sits in the folder that the command changes into. The relative names inside it,
    // such as d.json, therefore land in that folder, and error messages carry the short prefix
    // "s.txt:LINE:" that the tests look for.
    writeFile(dir / "s.txt", script);
    // `extra` reaches the shell unquoted so that it splits into separate options; a caller passing
    // a path puts its own single quotes around it.
    const std::string cmd = "cd '" + dir.str() + "' && '" MORVATH_GAME_PATH "' --headless --script s.txt " + extra +
                            " 2> err.txt";
    GameRun r;
    const int raw = std::system(cmd.c_str());
    // std::system returns a wait status, not the exit code: on Linux an exit with 2 comes back as
    // 512. It has to be unpacked before it is compared.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.err = readFile(dir / "err.txt");
    return r;
}

}  // namespace

TEST(HeadlessGame, ShotOfTheBackdropAfterLoading) {
    TempFolder dir;
    const GameRun r = runGame(dir, "wait 40\nshot a.png\nshot small.png 324x204\ndump d.json\n", "--quiet --seed 7");
    ASSERT_EQ(r.status, 0) << r.err;
    auto shot = platform::loadPng((dir / "a.png").string());
    ASSERT_TRUE(shot);
    // The plain shot has the full size; the second one asks for 324x204, a quarter of it each way
    // (1296 / 4 and 816 / 4).
    EXPECT_EQ(shot->width, 1296);
    EXPECT_EQ(shot->height, 816);
    auto small = platform::loadPng((dir / "small.png").string());
    ASSERT_TRUE(small);
    EXPECT_EQ(small->width, 324);
    const auto dump = nlohmann::json::parse(readFile(dir / "d.json"));
    EXPECT_FALSE(dump["loading"].get<bool>());
    // Only waiting moves the frame counter: the two shots between "wait 40" and the dump leave it
    // at 40.
    EXPECT_EQ(dump["frame"], 40);
    ASSERT_FALSE(dump["root"].empty());
    EXPECT_TRUE(dump["screens"].is_array());
}

TEST(HeadlessGame, LoadingScreenIsShownFirst) {
    TempFolder dir;
    // A single frame is too short for loading to end, while the 40 frames waited in the test above
    // are enough.
    const GameRun r = runGame(dir, "wait 1\ndump d.json\n", "--quiet");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto dump = nlohmann::json::parse(readFile(dir / "d.json"));
    EXPECT_TRUE(dump["loading"].get<bool>());
    const std::string text = dump["loading_text"];
    // Only the last two characters are compared, so the test holds for whatever percentage the
    // first frame has reached.
    EXPECT_EQ(text.substr(text.size() - 2), " %");
}

// A page polls the dump from its first frame on, while loading still runs: reading the game's
// layers then must not make them ask for pictures that are not loaded yet.
TEST(HeadlessGame, DumpsWhileLoadingAskForNoPicture) {
    TempFolder dir;
    // The dumps are taken at frames 0, 1 and 61, two during loading and one after it. The checks
    // at the end read the log from standard error, so this run goes without --quiet.
    const GameRun r = runGame(dir, "dump a.json\nwait 1\ndump b.json\nwait 60\ndump c.json\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(nlohmann::json::parse(readFile(dir / "a.json"))["loading"].get<bool>());
    EXPECT_TRUE(nlohmann::json::parse(readFile(dir / "b.json"))["loading"].get<bool>());
    EXPECT_FALSE(nlohmann::json::parse(readFile(dir / "c.json"))["loading"].get<bool>());
    EXPECT_EQ(r.err.find("No picture named"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("No atlas named"), std::string::npos) << r.err;
}

TEST(HeadlessGame, BadScriptsStopWithTheLineAndStatusTwo) {
    const struct {
        // The first script has its fault on the third line, after a valid command and a remark,
        // which shows that remark lines count in the reported number.
        const char* script;
        const char* message;
    } cases[] = {
        {"wait 2\n# fine\nteleport 3 4\n", "s.txt:3: unknown command 'teleport'"},
        {"tap 1 2 3\n", "s.txt:1: 'tap' takes tap X Y (got 3 arguments)"},
    };
    for (const auto& c : cases) {
        // A fresh folder for each case, so that a picture written by one run could not be mistaken
        // for the next one's.
        TempFolder dir;
        // A valid shot follows the faulty line, and in the first case a valid wait comes before
        // it. The missing picture and the status 2 together show that the script was refused.
        const GameRun r = runGame(dir, std::string(c.script) + "shot never.png\n");
        EXPECT_EQ(r.status, 2) << c.script;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_FALSE(std::filesystem::exists(dir / "never.png")) << "nothing runs before the script is read whole";
    }
}

TEST(HeadlessGame, UnwritableShotFailsTheRun) {
    TempFolder dir;
    const GameRun r = runGame(dir, "shot no/such/folder/a.png\n", "--quiet");
    // The script itself is well formed and fails only while it runs, hence status 1, where a
    // script that cannot be understood gives 2. The message appears in spite of --quiet.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("s.txt:1: cannot write no/such/folder/a.png"), std::string::npos) << r.err;
}

TEST(MainOptions, ReadsEveryOption) {
    auto parsed = parseMainOptions({"--seed", "42", "--data-dir", "/tmp/d", "--assets", "/tmp/a", "--window",
                                    "800x600", "--fullscreen", "--quiet", "--new-game", "cleric", "1", "--record", "r.txt"});
    // The text after << is evaluated only when the assertion fails. That matters here, because
    // std::get<std::string> would throw on a variant that holds the options.
    ASSERT_TRUE(std::holds_alternative<MainOptions>(parsed)) << std::get<std::string>(parsed);
    const MainOptions& o = std::get<MainOptions>(parsed);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.assetDir, "/tmp/a");
    EXPECT_EQ(o.windowWidth, 800);
    EXPECT_EQ(o.windowHeight, 600);
    EXPECT_TRUE(o.fullscreen && o.quiet);
    // Class and difficulty are each accepted as a name or a number: "cleric" "1" gives (2, 1)
    // here, and "0" "normal" gives (0, 0) below.
    EXPECT_EQ(o.newGame, std::make_pair(2u, 1u));
    EXPECT_EQ(o.record, "r.txt");
    auto numeric = parseMainOptions({"--headless", "--script", "s", "--new-game", "0", "normal"});
    ASSERT_TRUE(std::holds_alternative<MainOptions>(numeric));
    EXPECT_EQ(std::get<MainOptions>(numeric).newGame, std::make_pair(0u, 0u));
    EXPECT_FALSE(std::get<MainOptions>(numeric).continueGame);
    // A value spelt like a switch stays the value of its option.
    auto odd_path = parseMainOptions({"--headless", "--script", "--quiet"});
    ASSERT_TRUE(std::holds_alternative<MainOptions>(odd_path)) << std::get<std::string>(odd_path);
    EXPECT_EQ(std::get<MainOptions>(odd_path).script, "--quiet");
    EXPECT_FALSE(std::get<MainOptions>(odd_path).quiet);
    auto continued = parseMainOptions({"--continue"});
    ASSERT_TRUE(std::holds_alternative<MainOptions>(continued));
    EXPECT_TRUE(std::get<MainOptions>(continued).continueGame);
    EXPECT_FALSE(std::get<MainOptions>(continued).fullGame);
    auto full = parseMainOptions({"--full-game"});
    ASSERT_TRUE(std::holds_alternative<MainOptions>(full));
    EXPECT_TRUE(std::get<MainOptions>(full).fullGame);
}

// --full-game lights the achievements for the run and writes nothing: the next run of the
// same folder without it has them dimmed again.
TEST(HeadlessGame, FullGameForOneRunOnly) {
    TempFolder dir;
    // Both runs share this folder, so it is made outside the loop; with a new one for each run,
    // nothing left by the first could show up in the second.
    TempFolder data("morvath-full-data");
    const std::string script = "wait 40\ntap 274 204\nwait 10\ndump d.json\n";
    // The order matters: the run with the switch goes first, so anything it stored would light the
    // achievements in the second run and fail the test.
    for (const bool full : {true, false}) {
        const GameRun r = runGame(dir, script, "--quiet --seed 7 --data-dir '" + data.str() + "'" + (full ? " --full-game" : ""));
        ASSERT_EQ(r.status, 0) << r.err;
        // The menu is copied out of the parsed document, which is a temporary that dies at the end
        // of this statement; a reference would dangle.
        const auto menu = nlohmann::json::parse(readFile(dir / "d.json"))["screens"][0];
        EXPECT_EQ(menu["name"], "MainMenu");
        EXPECT_EQ(menu["achievements"], full) << (full ? "with" : "without") << " --full-game";
        EXPECT_EQ(menu["continue"], false) << "nothing saved";
    }
}

TEST(MainOptions, RejectsBadOptionsWithTheReason) {
    const struct {
        std::vector<std::string> args;
        // Each reason is only a part of the expected message, so "class must be" matches whatever
        // list of names follows it. A window of "0x10" has the right shape but no width, and gets
        // the same reason as "800".
        const char* reason;
    } cases[] = {
        {{"--seed"}, "missing value for --seed"},
        {{"--seed", "-3"}, "--seed needs a whole number, got '-3'"},
        {{"--seed", "1", "--seed", "2"}, "--seed is given more than once"},
        {{"--quiet", "--quiet"}, "--quiet is given more than once"},
        {{"--data-dir", ""}, "--data-dir needs a path"},
        {{"--window", "800"}, "--window needs WxH"},
        {{"--window", "0x10"}, "--window needs WxH"},
        {{"--new-game", "rogue", "1"}, "class must be"},
        {{"--new-game", "2", "3"}, "difficulty must be"},
        {{"--new-game", "2"}, "missing value for --new-game"},
        {{"--headless"}, "--headless needs --script"},
        {{"--script", "s.txt"}, "--script runs only with --headless"},
        {{"--fly"}, "unknown option '--fly'"},
        {{"--quiet", "stray"}, "unexpected argument 'stray'"},
        {{"--continue", "--new-game", "0", "0"}, "--continue and --new-game exclude each other"},
    };
    for (const auto& c : cases) {
        auto parsed = parseMainOptions(c.args);
        // An accepted command line ends the whole test here, since the next line can read only a
        // string from the variant; a wrong reason is merely noted and the loop goes on.
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.reason;
        EXPECT_NE(std::get<std::string>(parsed).find(c.reason), std::string::npos) << std::get<std::string>(parsed);
    }
}

TEST(HeadlessGame, CommandLineFaultsExitWithStatusTwo) {
    TempFolder dir;
    const struct {
        const char* args;
        int status;
        const char* text;
    } cases[] = {
        {"--fly", 2, "morvath: unknown option '--fly'"},
        {"--headless", 2, "--headless needs --script FILE"},
        {"--headless --script missing.txt", 2, "cannot read the script missing.txt"},
        {"--help", 0, ""},
    };
    for (const auto& c : cases) {
        // The command is built by hand because runGame adds --headless and a script to every call,
        // which would hide the cases about their absence. Standard output is kept as well, for the
        // help text.
        const std::string cmd = "cd '" + dir.str() + "' && '" MORVATH_GAME_PATH "' " + c.args + " > out.txt 2> err.txt";
        const int raw = std::system(cmd.c_str());
        EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, c.status) << c.args;
        EXPECT_NE(readFile(dir / "err.txt").find(c.text), std::string::npos) << c.args << ": " << readFile(dir / "err.txt");
    }
    // Every run overwrites out.txt, so after the loop it holds the output of the last case. The
    // --help case must therefore stay at the end of the table.
    EXPECT_NE(readFile(dir / "out.txt").find("--new-game CLASS DIFF"), std::string::npos) << "--help prints the options";
}

// One line: the project's version and the commit it was built from, before any asset or
// window is looked for (an installed game answers it from anywhere).
TEST(HeadlessGame, VersionPrintsTheVersionAndBuild) {
    TempFolder dir;
    // The assignment in front of the command holds for this one process and names an asset folder
    // that does not exist, so a version printed with status 0 did not depend on it.
    const std::string cmd = "cd '" + dir.str() + "' && MORVATH_ASSETS=/nonexistent '" MORVATH_GAME_PATH
                            "' --version > out.txt 2> err.txt";
    const int raw = std::system(cmd.c_str());
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 0) << readFile(dir / "err.txt");
    const std::string out = readFile(dir / "out.txt");
    // regex_match has to cover the whole output: a second line, a missing final newline or a
    // version of two numbers fails. "morvath 1.2.3 (build abc)" with its newline would pass.
    EXPECT_TRUE(std::regex_match(out, std::regex("morvath [0-9]+\\.[0-9]+\\.[0-9]+ \\(build [^ )]+\\)\n"))) << out;
}

TEST(HeadlessGame, DumpListsTheSoundsAskedFor) {
    TempFolder dir;
    // With --new-game the run goes into a game without passing through menu taps; class 2 and
    // difficulty 1 are given as numbers.
    const GameRun r = runGame(dir, "wait 40\ndump d.json\n", "--quiet --seed 5 --new-game 2 1");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto dump = nlohmann::json::parse(readFile(dir / "d.json"));
    ASSERT_TRUE(dump.contains("sounds"));
    const auto& sounds = dump["sounds"];
    ASSERT_FALSE(sounds.empty());
    EXPECT_LE(sounds.size(), 50u);
    bool townMusic = false;
    // The flag stays set once the track is found, so its place among the other sounds does not
    // matter.
    for (const auto& s : sounds) townMusic = townMusic || (s["kind"] == "music" && s["name"] == "snd_music_town");
    EXPECT_TRUE(townMusic) << sounds.dump();
    EXPECT_EQ(dump["music"]["music_playing"], 1) << "the village's track";
    EXPECT_TRUE(dump["music"]["playing"].get<bool>());
}

// A copy of the asset folder with one damaged file of every kind: the game logs each and
// plays on to the backdrop.
TEST(HeadlessGame, DamagedAssetsAreLoggedAndTheGameStarts) {
    namespace fs = std::filesystem;
    TempFolder dir;
    const fs::path assets = dir / "assets";
    // The damage is done to a copy, since the original folder also serves the other tests.
    fs::copy(MORVATH_DEFAULT_ASSET_DIR, assets, fs::copy_options::recursive);
    // The old content is read in full as an argument before writeFile replaces the same file.
    writeFile(assets / "pictures/logo.png", testing_support::pngClaiming(readFile(assets / "pictures/logo.png"), 200000, 200000));
    const std::string spark = readFile(assets / "pictures/spark.png");
    // Half of a real picture: the file starts properly and breaks off in the middle.
    writeFile(assets / "pictures/spark.png", spark.substr(0, spark.size() / 2));
    // Fifty thousand open brackets that are never closed, then two bytes that are not valid UTF-8,
    // so the text is broken in its nesting and in its encoding.
    writeFile(assets / "atlases/lights.json", std::string(50000, '[') + "\x9C\xFF");
    for (const auto& f : fs::directory_iterator(assets / "fonts")) {
        // The .json files beside the fonts stay whole; the others are cut to their first 3000
        // bytes, and a shorter one would be left as it is.
        if (f.path().extension() != ".json") writeFile(f.path(), readFile(f.path()).substr(0, 3000));
    }
    // The path given to --assets is relative and works because the game starts inside `dir`. No
    // --quiet here, as the log is what gets checked.
    const GameRun r = runGame(dir, "wait 40\ndump d.json\n", "--seed 3 --assets assets");
    ASSERT_EQ(r.status, 0) << r.err;
    // Each damaged kind has to be named in the log; the claimed size stands for the logo.
    for (const char* piece : {"200000 x 200000", "spark", "lights", "font"}) EXPECT_NE(r.err.find(piece), std::string::npos) << piece << ": " << r.err;
    const auto dump = nlohmann::json::parse(readFile(dir / "d.json"));
    EXPECT_FALSE(dump["loading"].get<bool>());
}

#ifdef MORVATH_HAVE_SDL
// Without a display (and no video driver chosen by the user) the window does not run on
// an invisible driver: one line says why, and the status is 1.
TEST(WindowedGame, WithoutADisplayOneLineSaysSoAndTheStatusIsOne) {
    TempFolder dir;
    // A Wayland client without WAYLAND_DISPLAY still tries a default socket in the runtime folder,
    // so that folder is taken away too, once by unsetting the variable and once by naming a
    // missing path.
    for (const char* runtime : {"-u XDG_RUNTIME_DIR", "XDG_RUNTIME_DIR=/nonexistent"}) {
        // If a window did open, the game could run on for good; timeout ends it after 60 seconds
        // with status 124, which fails the check for 1 instead of hanging the tests.
        const std::string cmd = "cd '" + dir.str() + "' && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + runtime +
                                " timeout 60 '" MORVATH_GAME_PATH "' --data-dir data > out.txt 2> err.txt";
        const int raw = std::system(cmd.c_str());
        EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 1) << runtime;
        const std::string err = readFile(dir / "err.txt");
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        // rfind with position 0 can match only at the very start, so the one line has to begin
        // with this text.
        EXPECT_EQ(err.rfind("morvath: no display", 0), 0u) << err;
        EXPECT_NE(err.find("--headless"), std::string::npos) << err;
    }
}
#endif
