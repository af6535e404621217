// Leaving the game while a screen is open: the screens held until the program's end leave
// the screen stack from their destructors, after the other statics have gone. The
// sanitizer build (scripts/soak) reports a use of freed memory there; any build checks the
// exit is clean and silent.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/test_folder.h"

using testing_support::readFile;
using testing_support::TempFolder;
using testing_support::writeFile;

TEST(ExitWithAScreenOpen, StatsInventoryAndMinimapLeaveCleanly) {
    struct Screen {
        const char* name;
        const char* tap;  // its button on the game's bar
    };
    for (const Screen& s : {Screen{"Stats", "122 374"}, Screen{"Inventory", "604 374"}, Screen{"Minimap", "49 374"}}) {
        SCOPED_TRACE(s.name);
        for (const char* end : {"quit\n", ""}) {  // quit, or the script simply runs out
            TempFolder dir;
            writeFile(dir / "s.txt", std::string("wait 30\ntap 324 376\nwait 4\ntap ") + s.tap +
                                         "\nwait 4\ndump d.json\n" + end);
            const std::string cmd = "cd '" + dir.str() + "' && '" MORVATH_GAME_PATH
                                    "' --headless --quiet --seed 1 --new-game 0 0 --script s.txt 2> err.txt";
            const int raw = std::system(cmd.c_str());
            EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << raw;
            EXPECT_EQ(readFile(dir / "err.txt"), "");
            const auto dump = nlohmann::json::parse(readFile(dir / "d.json"), nullptr, false);
            ASSERT_TRUE(dump.is_object());
            EXPECT_EQ(dump["screens"][0]["name"], s.name);
        }
    }
}
