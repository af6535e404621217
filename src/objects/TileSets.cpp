#include "objects/TileSets.h"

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

int32_t TileSets::tierForDepth(uint32_t depth) {
    if (depth == 0) return 0;
    if (depth > 25) return 5;
    return int32_t((depth - 1) / 5 + 1);
}

std::string TileSets::lightFrameForTier(int32_t tier) {
    switch (tier) {
        case 3: return "4";
        case 4: return "2";
        case 5: return "3";
        default: return "1";
    }
}
