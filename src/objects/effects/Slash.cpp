#include "objects/effects/Slash.h"

#include "objects/effects/effect_pictures.h"

Slash::Slash() {
    touchable = false;
    clip_ = std::make_shared<platform::MovieClip>(effects::atlasFrames("slash", "slash_"),
                                                  frames_per_second);
    // An animation shorter than seven frames ends after one run instead of never.
    clip_->loop = false;
    clip_->play();
    addChild(clip_);
    onEnterFrame = [this] { update(); };
}

void Slash::update() {
    // Without its pictures (none, or a single one) the clip never runs: the slash goes at once.
    if (clip_->currentFrame() == last_frame || !clip_->isPlaying() || clip_->numFrames() < 2) {
        clip_->pause();
        onEnterFrame = nullptr;
        removeFromParent();
    }
}
