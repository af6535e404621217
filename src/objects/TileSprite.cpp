/*
 * Keeps one looping movie clip as the child of a map cell's sprite and swaps it when the cell
 * changes its look. The constructor and ChangeFrame both build the clip through makeClip, and
 * destroy takes it away again.
 */
#include "objects/TileSprite.h"

TileSprite::TileSprite(const std::string& frame,
                       const std::vector<platform::TexturePtr>& textures, double fps)
    : currentFrame(frame) {
    touchable = false;
    makeClip(textures, fps);
}

void TileSprite::makeClip(const std::vector<platform::TexturePtr>& textures, double fps) {
    clip_ = std::make_shared<platform::MovieClip>(textures, fps);
    clip_->touchable = false;
    clip_->play();
    addChild(clip_);
}

void TileSprite::ChangeFrame(const std::string& frame,
                             const std::vector<platform::TexturePtr>& textures, double fps) {
    // The old clip must go first: makeClip only overwrites the pointer, so the old child would
    // stay on display beside the new one.
    destroy();
    currentFrame = frame;
    makeClip(textures, fps);
}

void TileSprite::destroy() {
    // Makes a second call harmless, and ChangeFrame usable after destroy.
    if (!clip_) return;
    clip_->stop();
    clip_->removeFromParent();
    clip_.reset();
}
