/*
 * Places a trap cloud on its tile with a random picture and delay, then lets update raise, show
 * and thin it until it destroys itself.
 */
#include "objects/effects/TrapEffect.h"

#include <algorithm>
#include <string>

#include "objects/effects/effect_pictures.h"
#include "system/MathExtra.h"

TrapEffect::TrapEffect(int32_t X, int32_t Y, uint32_t type) {
    touchable = false;
    x = X * 48.0;
    y = Y * 48.0 + 10;
    alpha = 0;
    uint32_t picture;
    // Fire clouds are shrunk to 0.3 to 0.7 and shifted 10 further each way: tile (2, 3) gives x
    // 106, y 164.
    if (type == fire) {
        picture = MathExtra::getRandom(3, 4);
        scaleX = scaleY = MathExtra::getRandom(3, 7) / 10.0;
        x += 10;
        y += 10;
    } else {
        picture = MathExtra::getRandom(1, 2);
    }
    addChild(std::make_shared<platform::Image>(effects::atlasFrame("traps", std::to_string(picture))));
    delay_ = MathExtra::getRandom(0, 30);
    onEnterFrame = [this] { update(); };
}

void TrapEffect::update() {
    ++counter_;
    if (counter_ <= delay_) return;
    y -= 0.1;
    if (rising_) {
        alpha = std::min(1.0, alpha + 0.1);
        // Stopping at 0.95 spares an exact match with 1 after summing tenths; the cloud then thins
        // by 0.01 over about 100 frames.
        if (alpha > 0.95) rising_ = false;
        return;
    }
    alpha = std::max(0.0, alpha - 0.01);
    if (alpha <= 0) destroy();
}

void TrapEffect::destroy() {
    onEnterFrame = nullptr;
    removeChildren();
    removeFromParent();
}
