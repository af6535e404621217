// `morvath-cli save-info` on stored numbers of any size.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli_run.h"
#include "platform/test_folder.h"

using testing_support::TempFolder;
using testing_support::writeFile;

// Numbers beyond any whole number type are shown as they are, not cast.
TEST(SaveInfo, NumbersBeyondWholeNumbersAreShownAsTheyAre) {
    TempFolder dir;
    writeFile(dir / "morvath_settings.json", R"({"zoom":1e308,"x":-1e308,"n":3,"edge":9.3e18})");
    const auto r = testing_support::runCli("save-info --data-dir '" + dir.str() + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto info = nlohmann::json::parse(r.out, nullptr, false);
    ASSERT_TRUE(info.is_object());
    const auto& settings = info["settings"];
    EXPECT_EQ(settings["zoom"].get<double>(), 1e308);
    EXPECT_EQ(settings["x"].get<double>(), -1e308);
    EXPECT_EQ(settings["edge"].get<double>(), 9.3e18);
    EXPECT_TRUE(settings["n"].is_number_integer());
    EXPECT_EQ(settings["n"].get<int>(), 3);
}
