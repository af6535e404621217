/*
 * Runs the asset loader over small folders built in a temporary directory, from good files and
 * from damaged ones. An AssetFolder lists and reads the files, an AssetQueue walks through the
 * references and reports progress, and the loaded textures and atlases end up in an AssetStore
 * that the tests then query. The files are written before the AssetFolder is made, and a
 * DebugLogCapture is opened before loading wherever log lines are checked. The common rule under
 * test is that a bad piece costs only itself: it is logged, left out of the store, and the loading
 * goes on.
 */
#include <gtest/gtest.h>


#include "platform/asset_loader.h"
#include "platform/debug_log.h"
#include "platform/damaged_files.h"
#include "platform/test_folder.h"

using namespace platform;
using testing_support::TempFolder;
using testing_support::pngClaiming;
using testing_support::randomBytes;
using testing_support::readFile;
using testing_support::writeFile;

namespace {
// Writes only the red and alpha bytes of each pixel, with alpha at 255 so that the picture is
// opaque.
Bitmap solid(int w, int h, uint8_t r) {
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b.at(x, y)[0] = r, b.at(x, y)[3] = 255;
    return b;
}

// pictures: nightbg_blur, logo; atlas "slash" with three frames and one that overflows.
void makeFolder(const TempFolder& dir) {
    std::filesystem::create_directories(dir / "pictures");
    std::filesystem::create_directories(dir / "atlases");
    // A failed ASSERT in this helper returns from makeFolder alone; the calling test is marked as
    // failed but carries on.
    ASSERT_TRUE(savePng(solid(4, 2, 10), (dir / "pictures/nightbg_blur.png").string()));
    ASSERT_TRUE(savePng(solid(3, 3, 20), (dir / "pictures/logo.png").string()));
    ASSERT_TRUE(savePng(solid(32, 16, 30), (dir / "atlases/slash.png").string()));
    // slash_2 stands before slash_1 so that a sorted result can be told from file order. too_big
    // starts at x 20 and is 16 wide, so it would end at 36 in a picture 32 wide.
    writeFile(dir / "atlases/slash.json", R"({"frames": {
        "slash_2": {"frame": {"x": 16, "y": 0, "w": 16, "h": 16}},
        "slash_1": {"frame": {"x": 0, "y": 0, "w": 16, "h": 16}},
        "other": {"frame": {"x": 0, "y": 0, "w": 8, "h": 8}},
        "too_big": {"frame": {"x": 20, "y": 0, "w": 16, "h": 16}}},
        "meta": {"image": "slash.png", "size": {"w": 32, "h": 16}}})");
}
}  // namespace

TEST(AssetFolder, LoadsPicturesAndAtlasesWithTheirFrames) {
    TempFolder dir;
    makeFolder(dir);
    AssetFolder folder(dir.str());
    // The names come back sorted and without their extensions, although nightbg_blur was written
    // first.
    EXPECT_EQ(folder.pictureNames(), (std::vector<std::string>{"logo", "nightbg_blur"}));
    EXPECT_EQ(folder.atlasNames(), std::vector<std::string>{"slash"});
    AssetStore store;
    DebugLogCapture log;
    AssetQueue(folder.everything()).loadAll(folder, store);
    ASSERT_TRUE(store.hasTexture("logo"));
    EXPECT_EQ(store.getTexture("logo")->width(), 3);
    auto atlas = store.getTextureAtlas("slash");
    ASSERT_TRUE(atlas);
    // The prefix leaves out "other", which is a valid frame of the same atlas.
    EXPECT_EQ(atlas->getNames("slash_"), (std::vector<std::string>{"slash_1", "slash_2"}));
    EXPECT_EQ(atlas->getTexture("slash_2")->region().x, 16);
    // One frame outside the picture is dropped by itself; the atlas and its other frames stay
    // usable.
    EXPECT_FALSE(atlas->hasTexture("too_big"));
    EXPECT_TRUE(log.contains("too_big"));
}

TEST(AssetFolder, MissingPiecesAreLoggedAndSkipped) {
    TempFolder dir;
    makeFolder(dir);
    writeFile(dir / "atlases/broken.json", "{\"frames\": ");
    AssetFolder folder(dir.str());
    AssetStore store;
    DebugLogCapture log;
    // Three references fail in different ways: spark and lights have no file, and broken has a
    // table cut off in mid-object. The good logo comes last, so it loads only if the queue goes on
    // after each failure.
    AssetQueue queue({{AssetRef::Kind::Picture, "spark"}, {AssetRef::Kind::Atlas, "broken"},
                      {AssetRef::Kind::Atlas, "lights"}, {AssetRef::Kind::Picture, "logo"}});
    std::vector<double> reports;
    queue.loadAll(folder, store, [&](double p) { reports.push_back(p); });
    // Progress counts pieces tried, not pieces loaded: the failed spark already gives 1/4.
    // Quarters are exact in binary, so the doubles can be compared with ==.
    EXPECT_EQ(reports, (std::vector<double>{0.25, 0.5, 0.75, 1.0}));
    EXPECT_TRUE(store.hasTexture("logo"));
    EXPECT_FALSE(store.hasTexture("spark"));
    for (const char* name : {"spark.png", "broken", "lights"}) EXPECT_TRUE(log.contains(name)) << name;
}

TEST(AssetQueue, ProgressReachesOneExactlyWhenDone) {
    TempFolder dir;
    makeFolder(dir);
    AssetFolder folder(dir.str());
    AssetStore store;
    AssetQueue queue;
    // The same picture three times is still three steps, since the queue does not merge
    // duplicates.
    for (int i = 0; i < 3; ++i) queue.enqueue({AssetRef::Kind::Picture, "logo"});
    EXPECT_DOUBLE_EQ(queue.progress(), 0);
    EXPECT_DOUBLE_EQ(queue.loadSome(folder, store, 2), 2.0 / 3);
    EXPECT_FALSE(queue.done());
    // One piece is left and five are asked for; progress has to stop at 1.0, not run on to 7/3.
    EXPECT_DOUBLE_EQ(queue.loadSome(folder, store, 5), 1.0);
    EXPECT_TRUE(queue.done());
    std::vector<double> empty;
    AssetQueue().loadAll(folder, store, [&](double p) { empty.push_back(p); });
    EXPECT_EQ(empty, std::vector<double>{1.0}) << "an empty group still reports its end";
}


// Every damaged file is logged and skipped; the good pieces around it still load.
TEST(AssetFolder, DamagedPicturesAndTablesAreLoggedAndSurvived) {
    TempFolder dir;
    makeFolder(dir);
    const std::string png = readFile(dir / "pictures/logo.png");
    // The first eight bytes are the PNG signature. With them in front, random data gets past a
    // check of the signature and reaches the decoding behind it.
    const std::string signature = png.substr(0, 8);
    const struct {
        const char* what;
        std::string bytes;
        const char* logged;
    } damages[] = {
        {"huge header", pngClaiming(png, 200000, 200000), "200000 x 200000"},
        {"one side too long", pngClaiming(png, 8193, 1), "8193 x 1"},
        {"too many pixels", pngClaiming(png, 8192, 4097), "8192 x 4097"},
        {"truncated", png.substr(0, png.size() / 2), "logo"},
        {"random bytes", randomBytes(600, 1), "logo"},
        {"signature then random", signature + randomBytes(600, 2), "logo"},
        {"empty", "", "logo"},
    };
    for (const auto& d : damages) {
        writeFile(dir / "pictures/logo.png", d.bytes);
        // The atlas gets the same bad picture while its frame table stays good, so one round
        // covers both users of the PNG reader.
        writeFile(dir / "atlases/slash.png", d.bytes);
        AssetFolder folder(dir.str());
        AssetStore store;
        DebugLogCapture log;
        AssetQueue(folder.everything()).loadAll(folder, store);
        EXPECT_FALSE(store.hasTexture("logo")) << d.what;
        EXPECT_FALSE(store.getTextureAtlas("slash")) << d.what;
        EXPECT_TRUE(store.hasTexture("nightbg_blur")) << d.what;
        EXPECT_TRUE(log.contains(d.logged)) << d.what << ": " << log.text();
        EXPECT_TRUE(log.contains("slash")) << d.what;
    }
    // The largest size allowed still loads: the limit is not off by one.
    writeFile(dir / "pictures/logo.png", png);
    ASSERT_TRUE(savePng(Bitmap(8192, 1), (dir / "pictures/wide.png").string()));
    AssetFolder folder(dir.str());
    AssetStore store;
    EXPECT_TRUE(folder.loadPicture("wide", store));
    EXPECT_TRUE(folder.loadPicture("logo", store));
}

TEST(AssetFolder, DamagedFrameTablesAreLoggedAndSurvived) {
    TempFolder dir;
    makeFolder(dir);
    const std::string good = readFile(dir / "atlases/slash.json");
    const struct {
        const char* what;
        std::string table;
    } damages[] = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"random bytes", randomBytes(400, 3)},
        {"nested deeply", std::string(200000, '[') + std::string(200000, ']')},
        {"nested deeply under frames", "{\"frames\": " + std::string(100000, '[') + std::string(100000, ']') + "}"},
        {"frames of the wrong kind", R"({"frames": {"slash_1": 7, "slash_2": {"frame": {"x": "a"}},
            "slash_3": {"frame": {"x": -1, "y": 0, "w": 4, "h": 4}}, "slash_4": {"frame": {"x": 0, "y": 0, "w": 1e300, "h": 4}}}})"},
        {"empty", ""},
    };
    for (const auto& d : damages) {
        writeFile(dir / "atlases/slash.json", d.table);
        AssetFolder folder(dir.str());
        AssetStore store;
        DebugLogCapture log;
        AssetQueue(folder.everything()).loadAll(folder, store);
        EXPECT_TRUE(store.hasTexture("logo")) << d.what;
        EXPECT_TRUE(log.contains("slash")) << d.what;
        // Either outcome is accepted: no atlas at all, or an atlas in which none of the bad frames
        // was kept.
        if (auto atlas = store.getTextureAtlas("slash")) {
            EXPECT_TRUE(atlas->getNames("slash_").empty()) << d.what;
        }
    }
}

// Pictures that are each valid but together too large: what fits within the folder's
// memory bound loads, the rest is refused with a line, the atlas included.
TEST(AssetFolder, PicturesBeyondTheFoldersMemoryBoundAreNotLoaded) {
    TempFolder dir;
    std::filesystem::create_directories(dir / "pictures");
    std::filesystem::create_directories(dir / "atlases");
    const int side = 4096;  // 64 MB each, decoded
    // Each picture decodes to 4096 * 4096 * 4 = 67,108,864 bytes, so a bound of 128 MB holds
    // exactly two. The loop below writes one more than fit.
    const size_t fit = kMaxAssetBytes / (size_t(side) * side * 4);
    ASSERT_GE(fit, 1u);
    const Bitmap big = solid(side, side, 40);
    for (size_t i = 0; i < fit + 1; ++i) {
        ASSERT_TRUE(savePng(big, (dir / ("pictures/big" + std::to_string(i) + ".png")).string()));
    }
    ASSERT_TRUE(savePng(solid(16, 16, 30), (dir / "atlases/small.png").string()));
    writeFile(dir / "atlases/small.json", R"({"frames": {"a": {"frame": {"x": 0, "y": 0, "w": 8, "h": 8}}}})");
    AssetFolder folder(dir.str());
    AssetStore store;
    DebugLogCapture log;
    size_t loaded = 0;
    // The expected result needs the pictures to come before the atlases: big0 and big1 use up the
    // bound, then big2 and even the 16 x 16 picture of the atlas are refused.
    for (const AssetRef& ref : folder.everything()) loaded += folder.load(ref, store) ? 1 : 0;
    EXPECT_EQ(loaded, fit);
    EXPECT_LE(store.pixelBytes(), kMaxAssetBytes);
    EXPECT_FALSE(store.hasTextureAtlas("small"));
    EXPECT_TRUE(log.contains("take more than 128 MB; the picture 'big" + std::to_string(fit) + "' is not loaded"))
        << log.text();
}
