/*
 * Shifts its parent by 2 px a frame, three up and three down, then removes itself. A random start
 * from -4 to 0 delays the hop.
 */
#include "objects/effects/AttackShake.h"

#include "system/MathExtra.h"

AttackShake::AttackShake() : counter_(-static_cast<int32_t>(MathExtra::getRandom(0, 4))) {
    touchable = false;
    onEnterFrame = [this] { update(); };
}

void AttackShake::update() {
    platform::DisplayObject* hopper = parent();
    if (counter_ >= 6 || !hopper) {
        onEnterFrame = nullptr;
        removeFromParent();
        return;
    }
    if (counter_ >= 0 && counter_ <= 2) hopper->y -= 2;
    else if (counter_ >= 3 && counter_ <= 5) hopper->y += 2;
    ++counter_;
}
