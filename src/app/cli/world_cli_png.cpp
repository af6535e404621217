// A whole level as a picture: every cell drawn with the first frame of its kind in the
// tier's tile atlas, straight from the atlas's pixels.
#include <stdexcept>

#include "Game.h"
#include "app/cli/world_cli.h"
#include "objects/TileSets.h"
#include "platform/asset_loader.h"
#include "platform/bitmap.h"
#include "system/world_generator.h"

namespace world_cli {
namespace {

constexpr uint8_t MISSING[4] = {200, 0, 200, 255};  // cells whose kind has no picture

// Draws the texture's region unscaled from the top left of the cell: a region larger than size is
// cut off, and a smaller one leaves the rest of the cell as it was.
void blit(const platform::Texture& texture, platform::Bitmap& out, int left, int top, int size) {
    const platform::Bitmap& src = *texture.bitmap();
    const auto& r = texture.region();
    for (int dy = 0; dy < size && dy < int(r.height); ++dy) {
        for (int dx = 0; dx < size && dx < int(r.width); ++dx) {
            const int sx = int(r.x) + dx, sy = int(r.y) + dy;
            // A region may reach past its bitmap; those pixels are skipped, so src.at gets only
            // valid coordinates.
            if (sx < 0 || sy < 0 || sx >= src.width || sy >= src.height) continue;
            const uint8_t* s = src.at(sx, sy);
            uint8_t* d = out.at(left + dx, top + dy);
            const unsigned a = s[3];
            // Blends by the source alpha: 255 replaces the pixel and 0 keeps it. With source 200,
            // alpha 128 and 100 below, (25600 + 12700) / 255 gives 150. The result never exceeds
            // 255, so the cast is lossless.
            for (int c = 0; c < 3; ++c) d[c] = uint8_t((s[c] * a + d[c] * (255 - a)) / 255);
            d[3] = 255;
        }
    }
}

void fill(platform::Bitmap& out, int left, int top, int size, const uint8_t* colour) {
    for (int dy = 0; dy < size; ++dy) {
        for (int dx = 0; dx < size; ++dx) {
            uint8_t* d = out.at(left + dx, top + dy);
            for (int c = 0; c < 4; ++c) d[c] = colour[c];
        }
    }
}

}  // namespace

void savePng(uint32_t depth, const std::string& path, const std::string& assetDir) {
    const int32_t tier = TileSets::tierForDepth(depth);
    const std::string atlasName = "lvl" + std::to_string(tier);
    // The short circuit matters: the asset folder is read only when the store has no such atlas.
    if (!Game::assets.hasTextureAtlas(atlasName) &&
        !platform::AssetFolder(assetDir).loadAtlas(atlasName, Game::assets)) {
        throw std::runtime_error("no tile atlas " + atlasName + " in " + assetDir);
    }
    // Selects the tier's atlas before the loop below asks framesOf for its pictures.
    TileSets::SetAtlas(tier);
    const auto& map = world_generator::getInstance().TileMap;
    const int size = int(world_generator::TILE_SIZE);
    platform::Bitmap out(int(map.width()) * size, int(map.height()) * size);
    for (size_t x = 0; x < map.width(); ++x) {
        for (size_t y = 0; y < map.height(); ++y) {
            const auto& frames = TileSets::framesOf(map[x][y]._sprite_frame);
            // The test for an empty list comes first, since front() needs an element; a null first
            // frame is also drawn as MISSING.
            if (frames.empty() || !frames.front()) {
                fill(out, int(x) * size, int(y) * size, size, MISSING);
            } else {
                blit(*frames.front(), out, int(x) * size, int(y) * size, size);
            }
        }
    }
    if (!platform::savePng(out, path)) throw std::runtime_error("cannot write " + path);
}

}  // namespace world_cli
