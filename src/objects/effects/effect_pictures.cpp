/*
 * Gives the effects one short way to the asset store and the sound manager.
 */
#include "objects/effects/effect_pictures.h"

#include "Game.h"
#include "system/SoundManager.h"

namespace effects {

platform::TexturePtr atlasFrame(const std::string& atlas, const std::string& frame) {
    auto a = Game::assets.getTextureAtlas(atlas);
    return a ? a->getTexture(frame) : nullptr;
}

// A missing atlas gives an empty list, not a null, so callers can hand the result straight to a
// MovieClip.
std::vector<platform::TexturePtr> atlasFrames(const std::string& atlas, const std::string& prefix) {
    auto a = Game::assets.getTextureAtlas(atlas);
    return a ? a->getTextures(prefix) : std::vector<platform::TexturePtr>{};
}

void playSound(const std::string& effectName) { SoundManager::getInstance().playSFX(effectName); }

}  // namespace effects
