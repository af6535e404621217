/*
 * Builds small stages, renders them into bitmaps without a window and checks single pixels, so the
 * expected colours can be worked out by hand. Text is judged more loosely, by the columns its ink
 * covers and by the number of lines, since exact glyph shapes depend on the font. The text tests
 * go through the shared Fonts instance, so a font registered or a fallback set by one test stays
 * in place for later ones in the same process.
 */
#include <gtest/gtest.h>

#include "platform/debug_log.h"
#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/software_renderer.h"
#include "platform/test_folder.h"
#include "platform/text/fonts.h"

using namespace platform;

namespace {
const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// 2x1 picture: red on the left, blue on the right.
TexturePtr redBlue() {
    Bitmap b(2, 1);
    uint8_t* l = b.at(0, 0);
    // Only red and alpha are set; the pixel counts as pure red because the other bytes of a new
    // Bitmap are zero.
    l[0] = 255, l[3] = 255;
    uint8_t* r = b.at(1, 0);
    r[2] = 255, r[3] = 255;
    return Texture::fromBitmap(std::move(b), "rb");
}

// Returns ints because gtest prints them as numbers in a failure.
std::vector<int> rgb(const Bitmap& b, int x, int y) {
    const uint8_t* p = b.at(x, y);
    return {p[0], p[1], p[2]};
}

// Columns with any ink brighter than the background.
std::pair<int, int> inkColumns(const Bitmap& b) {
    // A picture without ink gives {width, -1}, so the check that hi is greater than lo fails on
    // it.
    int lo = b.width, hi = -1;
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x)
            if (b.at(x, y)[1] > 128) lo = std::min(lo, x), hi = std::max(hi, x);
    return {lo, hi};
}
}  // namespace

TEST(SoftwareRenderer, StretchesEachAxisAndScalesNearestNeighbour) {
    auto stage = std::make_shared<Stage>(4, 2);
    auto img = std::make_shared<Image>(redBlue());
    img->scaleX = 2;  // 4 x 1 stage units
    stage->addChild(img);
    const Bitmap out = SoftwareRenderer::render(*stage, 8, 8);  // 2 px per unit across, 4 down
    EXPECT_EQ(rgb(out, 0, 0), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(rgb(out, 3, 3), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(rgb(out, 4, 0), (std::vector<int>{0, 0, 255}));
    EXPECT_EQ(rgb(out, 7, 3), (std::vector<int>{0, 0, 255}));
    EXPECT_EQ(rgb(out, 0, 4), (std::vector<int>{0, 0, 0})) << "below the picture is background";
}

TEST(SoftwareRenderer, MirrorsTintsAndBlends) {
    auto stage = std::make_shared<Stage>(2, 1);
    stage->color = 0x000000;
    auto img = std::make_shared<Image>(redBlue());
    img->scaleX = -1;
    img->x = 2;  // mirrored around its left edge: blue now on the left
    // Together 0x80FF00: red is halved, green kept and blue removed.
    img->color = 0x00FF00 | 0x800000;
    img->alpha = 0.5;
    stage->addChild(img);
    const Bitmap out = SoftwareRenderer::render(*stage, 2, 1);
    // Blue pixel tinted by 0x80FF00 keeps no blue; red pixel tinted keeps half its red.
    EXPECT_EQ(rgb(out, 0, 0), (std::vector<int>{0, 0, 0}));
    // Red 255 is tinted by 0x80 to 128, and alpha 0.5 over black leaves 64.
    EXPECT_EQ(rgb(out, 1, 0), (std::vector<int>{64, 0, 0}));
    EXPECT_EQ(out.at(1, 0)[3], 255);
}

TEST(SoftwareRenderer, TextIsAlignedInItsBoxAndWrapped) {
    Fonts& fonts = Fonts::instance();
    ASSERT_TRUE(fonts.registerFont("Test Sans", kFont));
    struct Case {
        // The ranges are wide enough for small differences in glyph width but do not overlap, so
        // text with the wrong alignment falls outside its own.
        HAlign align;
        int minLeft, maxRight;  // ink columns allowed at 1:1 on a 200-wide stage
    } cases[] = {{HAlign::Left, 0, 60}, {HAlign::Center, 70, 130}, {HAlign::Right, 140, 199}};
    for (const Case& c : cases) {
        auto stage = std::make_shared<Stage>(200, 40);
        auto tf = std::make_shared<TextField>(200, 40, "MMM", "Test Sans", 20, 0x00FF00);
        tf->hAlign = c.align;
        stage->addChild(tf);
        const auto [lo, hi] = inkColumns(SoftwareRenderer::render(*stage, 200, 40));
        EXPECT_GE(lo, c.minLeft) << static_cast<int>(c.align);
        EXPECT_LE(hi, c.maxRight) << static_cast<int>(c.align);
        EXPECT_GT(hi, lo);
    }
    DrawText t;
    t.text = "one two three four";
    t.font = "Test Sans";
    t.size = 10;
    t.box = {0, 0, 40, 100};
    const int lines = fonts.render(t, 1, 1)->lines;
    EXPECT_GE(lines, 3);
    // The font stretches with the stage, so the same words share a line at any window size.
    EXPECT_EQ(fonts.render(t, 3, 1)->lines, lines);
    EXPECT_EQ(fonts.render(t, 2, 2)->lines, lines);
    t.box.width = 400;
    EXPECT_EQ(fonts.render(t, 1, 1)->lines, 1);
    // A field stretched sideways on the stage keeps its words on the same lines.
    t.box.width = 40;
    const int narrow = fonts.render(t, 1, 1)->width;
    t.box.width = 120;
    // A box of 120 at three times the width leaves room for 40 units of text, as before, so the
    // lines must break at the same words. The mask should be about three times as wide; twice is
    // asked, to allow for rounding.
    t.scaleX = 3;
    EXPECT_EQ(fonts.render(t, 1, 1)->lines, lines);
    EXPECT_GT(fonts.render(t, 1, 1)->width, narrow * 2);
    // The empty line between the two breaks counts as a line.
    t.text = "a\n\nb";
    EXPECT_EQ(fonts.render(t, 1, 1)->lines, 3);
}

TEST(SoftwareRenderer, UnknownFontFallsBackWithOneDiagnostic) {
    Fonts& fonts = Fonts::instance();
    ASSERT_TRUE(fonts.setFallback(kFont));
    DebugLogCapture log;
    DrawText t;
    t.text = "Hi";
    t.font = "No Such Font Anywhere";
    t.size = 12;
    t.box = {0, 0, 50, 20};
    auto mask = fonts.render(t, 1, 1);
    int ink = 0;
    for (uint8_t c : mask->coverage) ink += c > 0;
    EXPECT_GT(ink, 0);
    // Another text in the same unknown font, so a second rendering really has to look the font up
    // or remember it.
    t.text = "Again";
    fonts.render(t, 1, 1);
    // The first and the last place of the name are the same when it was not logged twice.
    EXPECT_EQ(log.text().find("No Such Font Anywhere"), log.text().rfind("No Such Font Anywhere"));
}

TEST(SoftwareRenderer, RenderToPngWritesTheRequestedSize) {
    testing_support::TempFolder dir;
    auto stage = std::make_shared<Stage>(648, 408);
    stage->addChild(std::make_shared<Image>(redBlue()));
    const std::string path = (dir / "shot.png").string();
    ASSERT_TRUE(renderToPng(*stage, 1296, 816, path));
    // Loaded again from disk, so the size and colour checked are those of the written file.
    auto back = loadPng(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 1296);
    EXPECT_EQ(back->height, 816);
    EXPECT_EQ(rgb(*back, 0, 0), (std::vector<int>{255, 0, 0}));
    DebugLogCapture log;
    // The folder does not exist; the failure must come back as false and not as an exception.
    EXPECT_FALSE(renderToPng(*stage, 10, 10, (dir / "no/such/dir/x.png").string()));
}
