#include "objects/TileSets.h"

#include <iterator>

#include "Game.h"

TileSets::CurrentAtlas TileSets::Atlas;

std::unordered_map<std::string, std::vector<platform::TexturePtr>>& TileSets::cache() {
    static std::unordered_map<std::string, std::vector<platform::TexturePtr>> frames;
    return frames;
}

void TileSets::SetAtlas(int32_t tier) {
    if (tier < 0 || tier > 5) return;
    // A missing atlas is reported by the store; the map then shows no pictures.
    Atlas.atlas = Game::assets.getTextureAtlas("lvl" + std::to_string(tier));
    Atlas.tier = tier;
    cache().clear();
}

const std::vector<platform::TexturePtr>& TileSets::framesOf(const std::string& prefix) {
    auto& frames = cache();
    auto it = frames.find(prefix);
    if (it != frames.end()) return it->second;
    std::vector<platform::TexturePtr> list;
    if (Atlas.atlas) list = Atlas.atlas->getTextures(prefix);
    return frames.emplace(prefix, std::move(list)).first->second;
}

void TileSets::clear() {
    Atlas = CurrentAtlas{};
    cache().clear();
}

namespace {

// The depth tiers, the village's first: the deepest depth of each and its light halo.
struct TierRow {
    uint32_t deepest;
    const char* halo;
};
constexpr TierRow kTiers[] = {{0, "1"}, {5, "1"}, {10, "1"}, {15, "4"}, {20, "2"}, {25, "3"}};
constexpr int32_t kLastTier = int32_t(std::size(kTiers)) - 1;

}  // namespace

int32_t TileSets::tierForDepth(uint32_t depth) {
    for (int32_t tier = 0; tier <= kLastTier; ++tier)
        if (depth <= kTiers[tier].deepest) return tier;
    return kLastTier;  // no level lies below the last tier; any deeper number keeps its look
}

std::string TileSets::lightFrameForTier(int32_t tier) {
    if (tier < 0 || tier > kLastTier) return kTiers[0].halo;
    return kTiers[tier].halo;
}
