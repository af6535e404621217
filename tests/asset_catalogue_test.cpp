/*
 * Checks the catalogue of asset names against the asset folder, against a store built by hand with
 * known gaps, and against itself. The folder is loaded whole into a store, and the catalogue then
 * reports which of its names that store lacks. The hand-built store shows that the report names
 * exactly the gaps, and the last test keeps the lists free of duplicates and of frames without an
 * atlas.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "asset_catalogue.h"
#include "platform/asset_loader.h"
#include "platform/debug_log.h"

namespace {

// Names the art has not delivered yet. A name missing from the compiled assets and not
// listed here fails the test; a listed name that has arrived is reported so it can go.
const std::set<std::string> kArtStillMissing = {
};

platform::AssetStore loadBuiltAssets() {
    platform::AssetFolder folder(MORVATH_DEFAULT_ASSET_DIR);
    platform::AssetStore store;
    // Declared before the load so that it is in place while the loader logs.
    platform::DebugLogCapture quiet;
    platform::AssetQueue(folder.everything()).loadAll(folder, store);
    return store;
}

}  // namespace

TEST(AssetCatalogue, CompiledAssetsHoldEveryName) {
    const platform::AssetStore store = loadBuiltAssets();
    const std::vector<std::string> missing = asset_catalogue::missingFrom(store);
    // Names are gathered first, so one failure lists them all.
    std::string unexpected;
    for (const auto& m : missing) {
        if (!kArtStillMissing.count(m)) unexpected += "\n  " + m;
    }
    EXPECT_TRUE(unexpected.empty()) << "missing from " << MORVATH_DEFAULT_ASSET_DIR << ":" << unexpected;
    for (const auto& listed : kArtStillMissing) {
        if (std::find(missing.begin(), missing.end(), listed) == missing.end())
            std::cout << "[ arrived  ] " << listed << " (can leave kArtStillMissing)\n";
    }
}

TEST(AssetCatalogue, ReportsWhatAStoreLacks) {
    platform::AssetStore store;
    for (const auto& n : asset_catalogue::pictures()) {
        // The gaps are planned: no logo, no lights atlas, and too few frames for the slash series.
        // One-pixel images are enough, as only names and frame counts matter.
        if (n != "logo") store.addTexture(n, platform::Texture::fromBitmap(platform::Bitmap(1, 1), n));
    }
    for (const auto& n : asset_catalogue::atlases()) {
        if (n == "lights") continue;
        auto atlas = std::make_shared<platform::TextureAtlas>(n, std::make_shared<const platform::Bitmap>(1, 1));
        for (const auto& f : asset_catalogue::frames()) {
            if (f.atlas != n || (n == "slash" && f.prefixFrames)) continue;
            // A prefixFrames of 0 means a single frame under its plain name, hence at least one
            // pass. A series of 3 gets the suffixes 10, 11 and 12.
            const unsigned count = std::max(1u, f.prefixFrames);
            for (unsigned i = 0; i < count; ++i)
                atlas->addRegion(f.prefixFrames ? f.frame + std::to_string(10 + i) : f.frame, {0, 0, 1, 1});
        }
        if (n == "slash") {
            // Five frames where the catalogue wants seven, which gives the "5 of 7" in the
            // expected report.
            for (int i = 0; i < 5; ++i) atlas->addRegion("slash_" + std::to_string(i), {0, 0, 1, 1});
        }
        store.addTextureAtlas(n, atlas);
    }
    // Order matters in this comparison: pictures, then atlases, then frames.
    EXPECT_EQ(asset_catalogue::missingFrom(store),
              (std::vector<std::string>{"picture logo", "atlas lights",
                                        "frame slash/slash_* (5 of 7 frames) (hit animation (stops at its seventh frame))"}));
}

TEST(AssetCatalogue, NamesAreListedOnce) {
    std::set<std::string> seen;
    // The prefixes keep the lists apart, so a picture and an atlas may share a name. Atlases must
    // be entered before the frames, which look up their atlas in the same set.
    for (const auto& n : asset_catalogue::pictures()) EXPECT_TRUE(seen.insert("p:" + n).second) << n;
    for (const auto& n : asset_catalogue::atlases()) EXPECT_TRUE(seen.insert("a:" + n).second) << n;
    for (const auto& f : asset_catalogue::frames()) {
        EXPECT_TRUE(seen.insert("f:" + f.atlas + "/" + f.frame).second) << f.atlas << "/" << f.frame;
        EXPECT_TRUE(seen.count("a:" + f.atlas)) << "frame of an atlas not in the list: " << f.atlas;
    }
}
