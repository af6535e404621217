/*
 * Makes its parent picture pop up and land after a random delay of up to 6 frames, then plays a
 * sound and removes itself.
 */
#include "objects/effects/DropEffect.h"

#include "objects/effects/effect_pictures.h"
#include "system/MathExtra.h"

DropEffect::DropEffect() : t_(-static_cast<int32_t>(MathExtra::getRandom(0, 6))) {
    touchable = false;
    onEnterFrame = [this] { update(); };
}

void DropEffect::update() {
    platform::DisplayObject* picture = parent();
    if (!picture) return;
    picture->visible = t_ > 0;
    // Placed while still hidden: from -12 it rises to -24 and lands at -4.
    if (t_ == 0) picture->y = -12;
    if (t_ >= 0 && t_ <= 2) picture->y -= 4;
    else if (t_ >= 5 && t_ <= 9) picture->y += 4;
    else if (t_ == 10) {
        effects::playSound("weapon");
        onEnterFrame = nullptr;
        removeFromParent();
        return;
    }
    ++t_;
}
