// The sprite compiler, run as the build runs it, on small source folders.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/bitmap.h"

#include "assetc_runner.h"

namespace {

using assetc_test::AssetcRun;

TEST_F(AssetcRun, FramesAreGridTimesScaleWithKeysAndTransparency) {
    // The characters 1 and 2 are the palette's red and green from SetUp(), while x is a key this
    // source defines for itself.
    write("atlases/test/a.spr",
          "# comment\nframe big\n1.\n.2\nscale 1   # one to one\nframe small\n12\n"
          "key x #0000ff\nframe own\nx\n");
    ASSERT_EQ(run(), 0) << log;
    auto t = table();
    // The frame big stands before the scale line and gets the default of 3 pixels a cell, so 2 by
    // 2 cells become 6 by 6 pixels. The later small is at scale 1 and stays 2 by 1.
    EXPECT_EQ(t["frames"]["big"]["frame"]["w"], 6);
    EXPECT_EQ(t["frames"]["big"]["frame"]["h"], 6);
    EXPECT_EQ(t["frames"]["small"]["frame"]["w"], 2);
    EXPECT_EQ(t["frames"]["small"]["frame"]["h"], 1);
    EXPECT_EQ(t["meta"]["image"], "test.png");
    auto img = atlasImage();
    EXPECT_EQ(t["meta"]["size"]["w"], img.width);
    EXPECT_EQ(t["meta"]["size"]["h"], img.height);
    EXPECT_EQ(pixel("big", 0, 0), 0xff0000ffu);
    // Pixels 0 to 2 belong to the first cell, so (2, 2) is its far corner and (3, 0) already lies
    // in the next one.
    EXPECT_EQ(pixel("big", 2, 2), 0xff0000ffu);
    EXPECT_EQ(pixel("big", 3, 0) & 0xff, 0u);  // '.' is transparent
    EXPECT_EQ(pixel("big", 5, 5), 0x00ff00ffu);
    EXPECT_EQ(pixel("small", 1, 0), 0x00ff00ffu);
    EXPECT_EQ(pixel("own", 0, 0), 0x0000ffffu);
}

TEST_F(AssetcRun, FramesNeverOverlapInThePackedPicture) {
    std::string src = "scale 1\n";
    // Heights cycle through 1 to 7 and widths through 1 to 11. As 7 and 11 share no factor, a pair
    // of sizes would repeat only after 77 frames, so these 40 all differ.
    for (int i = 0; i < 40; ++i) {
        src += "frame f" + std::to_string(i) + "\n";
        for (int r = 0; r < 1 + i % 7; ++r) src += std::string(1 + (i * 5) % 11, '1') + "\n";
    }
    write("atlases/test/many.spr", src);
    ASSERT_EQ(run(), 0) << log;
    auto frames = table()["frames"];
    ASSERT_EQ(frames.size(), 40u);
    std::vector<std::array<int, 4>> rects;
    for (auto& [name, f] : frames.items())
        rects.push_back({f["frame"]["x"], f["frame"]["y"], f["frame"]["w"], f["frame"]["h"]});
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j) {
            auto a = rects[i], b = rects[j];
            // Two rectangles are apart if one ends where the other starts, or before it, on either
            // axis. Touching is allowed: x 0 with width 6 and a neighbour at x 6 give 6 <= 6.
            bool apart = a[0] + a[2] <= b[0] || b[0] + b[2] <= a[0] || a[1] + a[3] <= b[1] ||
                         b[1] + b[3] <= a[1];
            EXPECT_TRUE(apart) << i << " overlaps " << j;
        }
}

TEST_F(AssetcRun, OutlineGrowsAroundOpaquePixelsOnly) {
    // ',' is a translucent shadow: it gets no outline of its own, but an opaque pixel
    // next to it outlines over it.
    write("atlases/test/o.spr",
          "scale 1\noutline on\nkey , #00000080\nframe o\n.....\n..1..\n.....\n,,...\n,,,1.\n");
    ASSERT_EQ(run(), 0) << log;
    // At scale 1 a pixel is one character of the grid, column first, so the opaque ones are (2, 1)
    // and (3, 4). The outline colour 0x010203 is palette entry 0, marked outline in SetUp().
    EXPECT_EQ(pixel("o", 2, 1), 0xff0000ffu);
    EXPECT_EQ(pixel("o", 1, 1), 0x010203ffu);  // left of the opaque pixel
    EXPECT_EQ(pixel("o", 2, 0), 0x010203ffu);  // above
    EXPECT_EQ(pixel("o", 1, 0) & 0xff, 0u);    // diagonal stays clear
    EXPECT_EQ(pixel("o", 0, 2) & 0xff, 0u);    // above the shadow: no outline
    EXPECT_EQ(pixel("o", 0, 3), 0x00000080u);  // shadow keeps its alpha
    EXPECT_EQ(pixel("o", 2, 4), 0x010203ffu);  // shadow pixel beside an opaque one
}

TEST_F(AssetcRun, BaseDrawsFramesOverAnEarlierFrame) {
    write("atlases/test/b.spr",
          "scale 1\nframe floor\n22\n22\nbase floor\nframe chest\n1.\n..\nbase none\nframe bare\n1.\n..\n");
    ASSERT_EQ(run(), 0) << log;
    EXPECT_EQ(pixel("chest", 0, 0), 0xff0000ffu);
    // The chest has '.' here, so the green floor shows through; after "base none" the same grid
    // leaves this pixel clear.
    EXPECT_EQ(pixel("chest", 1, 1), 0x00ff00ffu);
    EXPECT_EQ(pixel("bare", 1, 1) & 0xff, 0u);
}

TEST_F(AssetcRun, IncludedFilesShareTheIncludingFilesKeys) {
    write("shared/wall.inc", "frame wall\nww\n");
    // The include path counts from the folder of a.spr, so ../../ leads from atlases/test up to
    // src. The included file defines no w, which leaves the key line here as its only source.
    write("atlases/test/a.spr", "scale 1\nkey w #123456\ninclude ../../shared/wall.inc\n");
    ASSERT_EQ(run(), 0) << log;
    EXPECT_EQ(pixel("wall", 1, 0), 0x123456ffu);
}

TEST_F(AssetcRun, FaultySourcesAreReportedWithTheirLine) {
    struct Case {
        const char* source;
        const char* message;
    };
    // Each message holds the file and line to be blamed: a short row its own line, a second
    // definition the repeated frame line, and an unknown base the frame that uses it, not the base
    // line.
    const Case cases[] = {
        {"frame a\n1z\n", "a.spr:2: warning: unknown key 'z'"},
        {"frame a\n11\n1\n", "a.spr:3: warning: row of 1 characters"},
        {"scale 0\nframe a\n1\n", "a.spr:1: warning: scale must be"},
        {"key zz #ffffff\n", "a.spr:1: warning: expected 'key C"},
        {"key z #fffff\n", "a.spr:1: warning: expected 'key C"},
        {"11\n", "a.spr:1: warning: grid line outside a frame"},
        {"frame a\n1\nframe a\n2\n", "a.spr:3: warning: frame 'a' is defined twice"},
        {"base nothing\nframe a\n1\n", "a.spr:2: warning: base frame 'nothing'"},
        {"colour 1\n", "a.spr:1: warning: unknown directive 'colour'"},
        {"include missing.spr\n", "a.spr:1: error: cannot open"},
    };
    for (const Case& c : cases) {
        // Overwrites the previous case, so the folder holds one fault at a time.
        write("atlases/test/a.spr", c.source);
        EXPECT_EQ(run(true), 1) << c.source;
        EXPECT_NE(log.find(c.message), std::string::npos) << c.source << "\n" << log;
    }
    // Without --strict a warning does not fail the build, and the frame is still made.
    write("atlases/test/a.spr", "frame a\n1z\n");
    EXPECT_EQ(run(false), 0);
    // Two cells at the default scale of 3 make 6, so the unknown key still takes up its cell.
    EXPECT_EQ(table()["frames"]["a"]["frame"]["w"], 6);
}

}  // namespace
