// scripts/check-layers: the includes of src/ point down the layers, and the seam files may reach
// the screens.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <string>

#include "platform/test_folder.h"
#include "portability/scan_run.h"

namespace {

using testing_support::ScanResult;

// Runs the layer scan as a shell command, first over the real source tree and then over small
// trees built in temporary folders, and judges it by its exit status and the places it names. A
// case writes its files, passes the folder with --root and checks the output, for upward includes
// as a set of FILE:LINE entries. Status 0 stands for no finding, 1 for a finding and 2 for a wrong
// call. Every case gets a folder of its own, so files of one case cannot count in the next.
ScanResult runScan(const std::string& arguments) {
    return testing_support::runSourceScan("check-layers", arguments);
}

// Picks out findings about upward includes by their wording. The tests of the SDL rule and of
// unplaced files search the raw output instead.
std::set<std::string> findings(const std::string& out) {
    return testing_support::scanFindings(out, " of the higher layer ");
}

TEST(Layers, SourcesIncludeOnlyDownward) {
    const ScanResult result = runScan("");
    EXPECT_EQ(result.status, 0) << result.out;
    // An empty set alone would prove little, since it would also follow from a changed wording;
    // the planted cases below make sure the marker still matches.
    EXPECT_TRUE(findings(result.out).empty()) << result.out;
}

// A small tree with one file per layer; each case adds one include and says whether the scan
// must name it.
TEST(Layers, ScanNamesEveryUpwardIncludeAndPassesTheRest) {
    struct Case {
        const char* file;
        const char* include;
        bool upward;
    };
    // Several pairs appear in both directions: the engine may include Rock.h, but Rock.cpp may not
    // include engine.h. A folder is not always one layer: from objects, MathExtra.h and
    // PathFinder.h pass while engine.h of the same folder is named. The same goes for
    // game_session.h and game_session_parts.h.
    const Case cases[] = {
        {"src/objects/Rock.cpp", "system/engine.h", true},
        {"src/objects/Rock.cpp", "ui/Panel.h", true},
        {"src/system/engine.cpp", "ui/Panel.h", true},
        {"src/platform/tree.cpp", "objects/Rock.h", true},
        {"src/platform/tree.cpp", "platform/sdl/window.h", true},
        {"src/lang.cpp", "objects/Rock.h", true},
        {"src/ui/Panel.cpp", "Main.h", true},
        {"src/Main.cpp", "app/game/options.h", true},
        {"src/objects/Rock.h", "../system/engine.h", true},  // relative to the file's folder
        {"src/system/engine.cpp", "objects/Rock.h", false},
        {"src/objects/Rock.cpp", "platform/tree.h", false},
        {"src/objects/Rock.cpp", "system/MathExtra.h", false},  // the random source sits low
        {"src/objects/Rock.cpp", "system/PathFinder.h", false},
        {"src/objects/Rock.cpp", "ui/screen.h", false},
        {"src/objects/Rock.cpp", "Game.h", false},
        {"src/ui/Panel.cpp", "ui/menu/Title.h", false},  // the screens are one layer
        {"src/ui/menu/Title.cpp", "ui/Panel.h", false},
        {"src/platform/sound.cpp", "platform/headless/quiet.h", false},
        {"src/objects/RockFeedback.cpp", "ui/Panel.h", false},  // the seam
        {"src/objects/RockFeedback.cpp", "system/engine.h", false},
        {"src/objects/RockFeedback.h", "ui/Panel.h", true},  // a seam header is not the seam
        {"src/objects/RockFeedback.cpp", "Main.h", true},  // the seam reaches the screens, no higher
        {"src/objects/Rock.cpp", "no/such/header.h", false},  // outside src/: not the scan's
        {"src/app/cli/main.cpp", "Main.h", false},
        {"src/objects/Rock.cpp", "session/game_session.h", false},  // names the parts only
        {"src/objects/Rock.cpp", "session/game_session_parts.h", true},
        {"src/session/game_session.cpp", "ui/Panel.h", false},
    };
    // Every header the cases include exists in each tree, except no/such/header.h, which has to
    // lead nowhere.
    const char* headers[] = {"system/engine.h",     "ui/Panel.h",      "objects/Rock.h",
                             "platform/tree.h",     "platform/sdl/window.h", "Main.h",
                             "app/game/options.h",  "system/MathExtra.h", "system/PathFinder.h",
                             "ui/screen.h",         "Game.h",          "ui/menu/Title.h",
                             "platform/headless/quiet.h", "session/game_session.h",
                             "session/game_session_parts.h"};
    for (const Case& c : cases) {
        testing_support::TempFolder root("morvath-layers");
        // The headers come first because a case's file may be one of them: src/objects/Rock.h is
        // written here as a stub and then replaced by the version with the include.
        for (const char* h : headers) testing_support::writeFile(root / (std::string("src/") + h), "#pragma once\n");
        testing_support::writeFile(root / c.file, std::string("// one include\n#include <vector>\n#include \"") +
                                                      c.include + "\"\n");
        const ScanResult result = runScan("--root " + root.str());
        const std::string where = std::string(c.file) + " -> " + c.include;
        EXPECT_EQ(result.status, c.upward ? 1 : 0) << where << "\n" << result.out;
        const std::set<std::string> expected =
            c.upward ? std::set<std::string>{std::string(c.file) + ":3"} : std::set<std::string>{};
        // Comparing whole sets also catches a finding too many, which the status alone would not
        // show.
        EXPECT_EQ(findings(result.out), expected) << where << "\n" << result.out;
    }
}

TEST(Layers, OnlyTheBackEndsAndTheProgramsIncludeSdl) {
    // The flag says whether the file may include SDL. A platform file outside the back ends, such
    // as src/platform/host.cpp, may not.
    const std::pair<const char*, bool> cases[] = {
        {"src/platform/sdl/window.cpp", true}, {"src/platform/web/loop.cpp", true},
        {"src/app/game/main.cpp", true},       {"src/platform/host.cpp", false},
        {"src/ui/Panel.cpp", false},
    };
    for (const auto& [file, allowed] : cases) {
        testing_support::TempFolder root("morvath-layers");
        testing_support::writeFile(root / file, "#include <vector>\n#include <SDL2/SDL.h>\n");
        const ScanResult result = runScan("--root " + root.str());
        EXPECT_EQ(result.status, allowed ? 0 : 1) << file << "\n" << result.out;
        // For a forbidden file the output has to begin with the finding, for example
        // "src/ui/Panel.cpp:2: ", as find must return 0. For an allowed one the text must not
        // occur at all.
        EXPECT_EQ(result.out.find(std::string(file) + ":2: "), allowed ? std::string::npos : 0) << result.out;
    }
}

// A file in a folder the table does not place cannot be checked, so the scan names it.
TEST(Layers, AFileOfNoLayerIsNamed) {
    testing_support::TempFolder root("morvath-layers");
    // A header in a known folder, so the include in Pick.cpp leads to a real file and the unplaced
    // folder is what remains to be reported.
    testing_support::writeFile(root / "src/objects/Rock.h", "#pragma once\n");
    testing_support::writeFile(root / "src/quarry/Pick.cpp", "#include \"objects/Rock.h\"\n");
    const ScanResult result = runScan("--root " + root.str());
    EXPECT_EQ(result.status, 1) << result.out;
    EXPECT_NE(result.out.find("src/quarry/Pick.cpp:1: belongs to no layer"), std::string::npos) << result.out;
}

TEST(Layers, BadUsageIsStatusTwo) {
    // An option without its value, a root that does not exist and an unknown option. Status 2
    // keeps these apart from a finding, so a mistyped call cannot be taken for a bad include.
    EXPECT_EQ(runScan("--root").status, 2);
    EXPECT_EQ(runScan("--root /nonexistent/morvath-layers").status, 2);
    EXPECT_EQ(runScan("--what").status, 2);
}

}  // namespace
