/*
 * Builds a halo from one atlas picture and fades it in through a per-frame handler that raises the
 * picture's alpha, while the layer's own alpha stays at HALO_ALPHA.
 */
#include "objects/effects/Lights.h"

#include "Game.h"

Lights::Lights(const std::string& frame) {
    touchable = false;
    alpha = HALO_ALPHA;
    platform::TexturePtr texture;
    if (auto atlas = Game::assets.getTextureAtlas("lights")) texture = atlas->getTexture(frame);
    picture_ = std::make_shared<platform::Image>(texture);
    picture_->x = -OFFSET;
    picture_->y = -OFFSET;
    picture_->alpha = 0;
    picture_->touchable = false;
    addChild(picture_);
    onEnterFrame = [this] { fade(); };
}

void Lights::fade() {
    // Once the fade is done the handler stays set and just returns here.
    if (picture_->alpha >= FADE_END) return;
    picture_->alpha += FADE_STEP;
}

void Lights::Destroy() {
    onEnterFrame = nullptr;
    removeFromParent();
}
