// What cannot be done ends the programs with one line on stderr and a status that says so:
// no abort, no silent success. Each case is a file or folder that cannot serve.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "cli_run.h"
#include "platform/bitmap.h"
#include "platform/test_folder.h"

namespace fs = std::filesystem;
using testing_support::CliRun;
using testing_support::readFile;
using testing_support::runCli;
using testing_support::TempFolder;
using testing_support::writeFile;

namespace {

bool oneLine(const std::string& err) { return !err.empty() && err.find('\n') == err.size() - 1; }

// The game binary, headless, in `dir`; stderr in dir/err.txt.
int runGame(const TempFolder& dir, const std::string& args) {
    const std::string cmd =
        "cd '" + dir.str() + "' && '" MORVATH_GAME_PATH "' --headless --quiet " + args + " 2> err.txt";
    const int raw = std::system(cmd.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

}  // namespace

TEST(FailuresSayOneLine, CliCommandsThatCannotWriteOrDraw) {
    TempFolder dir;
    // An asset folder whose one atlas has more frames than one sheet can hold.
    fs::create_directories(dir / "assets/atlases");
    fs::copy(fs::path(MORVATH_DEFAULT_ASSET_DIR) / "fonts", dir / "assets/fonts", fs::copy_options::recursive);
    ASSERT_TRUE(platform::savePng(platform::Bitmap(4, 4), (dir / "assets/atlases/many.png").string()));
    std::string frames;
    for (int i = 0; i < 20000; ++i) {
        frames += (i ? ",\"f" : "\"f") + std::to_string(i) + R"(":{"frame":{"x":0,"y":0,"w":1,"h":1}})";
    }
    writeFile(dir / "assets/atlases/many.json", "{\"frames\":{" + frames + "}}");
    fs::create_directories(dir / "scripts/play-1-0-0.txt");  // a folder where a script file goes

    struct Case {
        std::string args;
        int status;
        std::string says;
    };
    const Case cases[] = {
        {"level --depth 1 --seed 1 --png " + (dir / "no/such/folder/l.png").string(), 2, "cannot write"},
        {"contact-sheet --out " + (dir / "sheets").string() + " --assets " + (dir / "assets").string(), 2,
         "pixels high"},
        {"play --seed 1 --turns 5 --scripts " + (dir / "no/such/folder").string(), 2, "no folder"},
        {"play --seed 1 --class 0 --difficulty 0 --turns 5 --scripts " + (dir / "scripts").string(), 1,
         "cannot write"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const CliRun r = runCli(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_TRUE(oneLine(r.err)) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
}

TEST(FailuresSayOneLine, GameScriptsThatAreNoFilesAndRecordingsThatCannotBeWritten) {
    TempFolder dir;
    fs::create_directories(dir / "folder.txt");
    ASSERT_EQ(::mkfifo((dir / "fifo.txt").c_str(), 0600), 0);
    for (const char* script : {"folder.txt", "/dev/zero", "fifo.txt", "missing.txt"}) {
        SCOPED_TRACE(script);
        EXPECT_EQ(runGame(dir, std::string("--script ") + script), 2);
        const std::string err = readFile(dir / "err.txt");
        EXPECT_TRUE(oneLine(err)) << err;
        EXPECT_NE(err.find("cannot read the script"), std::string::npos) << err;
    }
    writeFile(dir / "s.txt", "wait 3\nquit\n");
    EXPECT_EQ(runGame(dir, "--script s.txt --record /dev/full"), 1);
    const std::string err = readFile(dir / "err.txt");
    EXPECT_TRUE(oneLine(err)) << err;
    EXPECT_NE(err.find("could not be written"), std::string::npos) << err;
}
