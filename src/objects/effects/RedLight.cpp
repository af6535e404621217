/*
 * Centres the glow on the screen inside an inner sprite and pulses that sprite's alpha up and
 * down. The outer alpha is left to the owner, so showing or hiding the glow does not disturb the
 * pulse.
 */
#include "objects/effects/RedLight.h"

#include "Game.h"
#include "objects/effects/effect_pictures.h"
#include "ui/screen.h"

RedLight::RedLight() {
    touchable = false;
    inner_ = std::make_shared<platform::Sprite>();
    inner_->alpha = start_alpha;
    auto glow = std::make_shared<platform::Image>(Game::assets.getTexture("near_death"));
    if (glow->texture()) {
        glow->x = (screen::width - glow->texture()->width()) / 2;
        glow->y = (screen::height - glow->texture()->height()) / 2;
    }
    inner_->addChild(glow);
    addChild(inner_);
    onEnterFrame = [this] { pulse(); };
}

void RedLight::pulse() {
    // The turn is tested before the step; at 0.012 a frame, a climb from 0.02 to 0.98 takes about
    // 80 frames.
    if (inner_->alpha > 0.98 || inner_->alpha < 0.02) {
        step_ = -step_;
        // The top of a pulse beats once, and only while the glow is shown.
        if (step_ < 0 && alpha > 0) effects::playSound("snd_effects_extra_vit");
    }
    inner_->alpha += step_;
}

void RedLight::Destroy() {
    onEnterFrame = nullptr;
    inner_->removeChildren();
    removeFromParent();
}
