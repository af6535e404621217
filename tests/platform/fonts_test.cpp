/*
 * Checks font registration, the listing of glyphs a font lacks, the masks that text is rendered
 * to, and UTF-8 decoding. Fonts::instance() is shared by the tests, and what one registers is
 * still there for the next, so each registers under names of its own. Registration comes first,
 * then a DrawText naming the font is rendered to a mask whose size, place and coverage are
 * compared. The DejaVu files have to be installed at the paths below.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/debug_log.h"
#include "platform/test_folder.h"
#include "platform/text/fonts.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {
const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Adds up coverage instead of counting pixels, so thicker strokes and fuller edges both raise the
// sum. A full 200 x 40 mask gives at most 8000 * 255 = 2,040,000, well within an int.
int ink(const TextMask& m) {
    int n = 0;
    for (uint8_t c : m.coverage) n += c;
    return n;
}
}  // namespace

TEST(Fonts, RegistersTheTableOfAnAssetFolder) {
    testing_support::TempFolder dir;
    fs::create_directories(dir / "fonts");
    fs::copy_file(kRegular, dir / "fonts/plain.ttf");
    fs::copy_file(kBold, dir / "fonts/plain-bold.ttf");
    testing_support::writeFile(dir / "fonts/fonts.json", R"({
        "Table Sans": {"file": "plain.ttf", "bold": "plain-bold.ttf"},
        "Escaping": {"file": "../../fonts/plain.ttf"},
        "Broken": {"file": "nowhere.ttf"},
        "Bare": 3})");
    Fonts& fonts = Fonts::instance();
    DebugLogCapture log;
    // Two of the four entries count: Table Sans, whose bold file adds nothing to the number, and
    // Escaping. Followed literally from the fonts folder, the path of Escaping would lead to a
    // fonts folder beside the temporary one.
    EXPECT_EQ(fonts.registerFromJson((dir / "fonts/fonts.json").string()), 2u);
    EXPECT_TRUE(fonts.has("Table Sans"));
    EXPECT_TRUE(fonts.has("Escaping")) << "only the file name is used: it is found in the folder";
    EXPECT_FALSE(fonts.has("Broken"));
    EXPECT_TRUE(log.contains("nowhere.ttf"));
    EXPECT_TRUE(log.contains("Bare"));

    DrawText t;
    t.text = "Heavy";
    t.font = "Table Sans";
    t.size = 20;
    t.box = {0, 0, 200, 40};
    const int regular = ink(*fonts.render(t, 1, 1));
    t.bold = true;
    // Bold has to lay down over a tenth more ink: a regular sum of 50,000 asks for more than
    // 55,000. Only the bold flag differs between the two renders.
    EXPECT_GT(ink(*fonts.render(t, 1, 1)), regular * 11 / 10) << "bold draws with the bold file";
}

TEST(Fonts, MissingGlyphsOfAFontAreListedOnce) {
    Fonts& fonts = Fonts::instance();
    ASSERT_TRUE(fonts.registerFont("Glyph Test", kRegular));
    EXPECT_TRUE(fonts.missingGlyphs("Glyph Test", "Привет, hero!").empty());
    // The four bytes F0 9F 80 80 encode U+1F000. It occurs twice in the text but is listed once,
    // and the letters and the space are not listed.
    const std::u32string tile = fonts.missingGlyphs("Glyph Test", "a\xF0\x9F\x80\x80 b\xF0\x9F\x80\x80");
    ASSERT_EQ(tile.size(), 1u);
    EXPECT_EQ(static_cast<uint32_t>(tile[0]), 0x1F000u);
    // For a name that was not registered every character counts as lacking; the fallback font does
    // not fill in here.
    EXPECT_EQ(fonts.missingGlyphs("Never Registered", "ab").size(), 2u);
}

TEST(Fonts, MasksHoldOnlyTheInkedRectangleOfTheBox) {
    Fonts& fonts = Fonts::instance();
    ASSERT_TRUE(fonts.registerFont("Ink Test", kRegular));
    DrawText t;
    t.text = std::string("I");
    t.font = "Ink Test";
    t.size = 20;
    t.box = {0, 0, 648, 408};
    // At scale 2 the box of 648 x 408 becomes 1296 x 816 pixels, so its centre is at 648, 408. The
    // mask's x and y are in these scaled pixels.
    const auto centred = fonts.render(t, 2, 2);
    EXPECT_LT(centred->width, 40);
    EXPECT_NEAR(centred->x + centred->width / 2.0, 648, 8);
    EXPECT_NEAR(centred->y + centred->height / 2.0, 408, 16);
    t.vAlign = VAlign::Bottom;
    t.hAlign = HAlign::Right;
    // At scale 1 the right edge of the box is 648 again, and the ink may touch it but not pass it.
    const auto corner = fonts.render(t, 1, 1);
    EXPECT_LE(corner->x + corner->width, 648);
    EXPECT_GT(corner->x, 620);
    EXPECT_GT(corner->y, 370);
    t.text.assign(3, ' ');  // blanks only
    // Blank text still returns a mask that can be dereferenced, only with no coverage in it.
    EXPECT_EQ(fonts.render(t, 1, 1)->coverage.size(), 0u);
    // Boxes without width or height (the rows of a zero-width box are never indexed).
    t.text = "I";
    for (const Rect box : {Rect{0, 0, 0, 40}, Rect{0, 0, 40, 0}, Rect{0, 0, 0, 0}}) {
        t.box = box;
        const auto none = fonts.render(t, 1, 1);
        EXPECT_EQ(none->width * none->height, 0) << box.width << "x" << box.height;
        EXPECT_TRUE(none->coverage.empty()) << box.width << "x" << box.height;
    }
}

TEST(Fonts, DecodesUtf8AndReplacesMalformedBytes) {
    EXPECT_EQ(decodeUtf8("Aж€"), U"Aж€");
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // \xFF escape.
    EXPECT_EQ(decodeUtf8("a\xFF" "b"), U"a\uFFFDb");
    EXPECT_EQ(decodeUtf8("\xD0"), U"\uFFFD") << "a sequence cut short";
}

// Damaged font files and font tables are logged and skipped; text in their names is still
// drawn, with the fallback font.
TEST(Fonts, DamagedFontFilesAndTablesAreLoggedAndSurvived) {
    testing_support::TempFolder dir;
    fs::create_directories(dir / "fonts");
    const std::string real = testing_support::readFile(kRegular);
    std::string random(20000, '\0');
    uint32_t state = 12345;
    // A fixed start value gives the same bytes on every run. The unsigned product wraps by
    // definition, and the shift keeps the top byte.
    for (char& c : random) c = static_cast<char>((state = state * 1103515245u + 12345u) >> 24);
    const struct {
        const char* file;
        std::string bytes;
    } damaged[] = {
        {"half.ttf", real.substr(0, real.size() / 2)},
        {"head.ttf", real.substr(0, 2000)},
        {"random.ttf", random},
        {"signed-random.ttf", real.substr(0, 12) + random},
        {"empty.ttf", ""},
    };
    std::string table = "{";
    for (const auto& d : damaged) {
        testing_support::writeFile(dir / "fonts" / d.file, d.bytes);
        // The comma is left out before the first entry, when table holds only the opening brace.
        table += std::string(table.size() > 1 ? "," : "") + "\"Damaged " + d.file + "\": {\"file\": \"" + d.file + "\"}";
    }
    testing_support::writeFile(dir / "fonts/fonts.json", table + "}");
    Fonts& fonts = Fonts::instance();
    // An earlier test may already have set a fallback in the shared instance, so one is set only
    // if there is none.
    ASSERT_TRUE(fonts.hasFallback() || fonts.setFallback(kRegular));
    {
        DebugLogCapture log;
        EXPECT_EQ(fonts.registerFromJson((dir / "fonts/fonts.json").string()), 0u);
        for (const auto& d : damaged) {
            EXPECT_FALSE(fonts.has(std::string("Damaged ") + d.file));
            EXPECT_TRUE(log.contains(d.file)) << log.text();
        }
        DrawText t;
        t.text = "Still legible";
        // This name was refused just above, so any ink has to come from the fallback.
        t.font = "Damaged half.ttf";
        t.size = 16;
        t.box = {0, 0, 200, 40};
        EXPECT_GT(ink(*fonts.render(t, 1, 1)), 0) << "drawn with the fallback";
    }
    // The same file is now damaged as a table: cut in half, random, 100,000 brackets deep, and
    // empty.
    for (const std::string& bad : {table.substr(0, table.size() / 2), random, std::string(100000, '['), std::string()}) {
        testing_support::writeFile(dir / "fonts/fonts.json", bad);
        DebugLogCapture log;
        EXPECT_EQ(fonts.registerFromJson((dir / "fonts/fonts.json").string()), 0u);
        EXPECT_TRUE(log.contains("fonts.json")) << log.text();
    }
}
