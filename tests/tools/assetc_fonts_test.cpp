// The asset compiler's fonts: each named file cut down to the game's letters, a missing
// file or subsetter reported.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "assetc_runner.h"
#include "platform/text/fonts.h"

namespace {

namespace fs = std::filesystem;
using assetc_test::AssetcRun;

// Both system fonts must be installed at these paths. The tests compare the compiled copies with
// them by size and expect the copies to keep the bare file name, such as DejaVuSans.ttf.
const std::string kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Starts each test with a list in which Plain has a regular and a bold file and Again names the
// same regular file, so one run covers a pair and a shared source.
class AssetcFonts : public AssetcRun {
protected:
    void SetUp() override {
        // The base class goes first because it sets root and empties the folder; write() builds
        // its path from root.
        AssetcRun::SetUp();
        write("fonts/fonts.json", R"({"Plain": {"file": ")" + kRegular + R"(", "bold": ")" + kBold + R"("},
                                      "Again": {"file": ")" + kRegular + R"("}})");
    }
    nlohmann::json fontTable() {
        std::ifstream in(root / "out" / "fonts" / "fonts.json");
        return nlohmann::json::parse(in);
    }
};

TEST_F(AssetcFonts, EachFileIsCutToTheGameLettersOnce) {
    ASSERT_EQ(run(true, "fonts"), 0) << log;
    const auto table = fontTable();
    EXPECT_EQ(table["Plain"]["file"], "DejaVuSans.ttf");
    EXPECT_EQ(table["Plain"]["bold"], "DejaVuSans-Bold.ttf");
    EXPECT_EQ(table["Again"]["file"], "DejaVuSans.ttf") << "two names share one compiled file";
    for (const std::string& source : {kRegular, kBold}) {
        const fs::path cut = root / "out" / "fonts" / fs::path(source).filename();
        // The copy must be under a fifth of its source: for a source of 500 bytes, 99 passes (495
        // < 500) and 100 does not.
        EXPECT_LT(fs::file_size(cut) * 5, fs::file_size(source)) << cut;
    }
    platform::Fonts fonts;
    ASSERT_EQ(fonts.registerFromJson((root / "out" / "fonts" / "fonts.json").string()), 2u);
    for (bool bold : {false, true}) {
        // Letters of the texts, printable ASCII and the Russian alphabet stay; Greek goes.
        EXPECT_TRUE(fonts.missingGlyphs("Plain", "Новая игра ~ {Ёё} 0123", bold).empty()) << bold;
        // A font left whole could pass the check above too; only the absence of these two letters
        // shows that glyphs were dropped.
        EXPECT_EQ(fonts.missingGlyphs("Plain", "λΩ", bold), U"λΩ") << bold;
    }
}

TEST_F(AssetcFonts, AMissingFileIsReported) {
    // Replaces the list from SetUp(), so the missing font is the only entry.
    write("fonts/fonts.json", R"({"Plain": {"file": "/no/such/font.ttf"}})");
    EXPECT_EQ(run(true, "fonts"), 1);
    EXPECT_NE(log.find("font file /no/such/font.ttf is not installed"), std::string::npos) << log;
    // The table has to be written even when the run returns 1, just without the failed name.
    EXPECT_FALSE(fontTable().contains("Plain"));
}

// Without fonttools the game still gets its fonts, whole, and the strict build says why.
TEST_F(AssetcFonts, WithoutTheSubsetterTheWholeFileIsShipped) {
    // Built by hand because run() cannot change the environment. The empty search path hides
    // pyftsubset, while assetc still starts because it is given by its path.
    const std::string cmd = "env PATH=/nonexistent '" + assetc_test::assetcPath().string() + "' --strict --in '" +
                            (root / "src").string() + "' --out '" + (root / "out").string() +
                            "' --only fonts 2> '" + (root / "log").string() + "'";
    const int status = std::system(cmd.c_str());
    std::ifstream in(root / "log");
    log.assign(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(WEXITSTATUS(status), 1) << log;
    EXPECT_NE(log.find("pyftsubset (package fonttools, scripts/install-deps) is missing"), std::string::npos) << log;
    EXPECT_EQ(fs::file_size(root / "out" / "fonts" / "DejaVuSans.ttf"), fs::file_size(kRegular));
    EXPECT_EQ(fontTable()["Plain"]["file"], "DejaVuSans.ttf");
}

}  // namespace
