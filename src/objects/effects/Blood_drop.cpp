/*
 * Throws one drop from a random height within the tile, lets it fall under growing speed, then
 * fades and removes it. All of it runs from the drop's own frame handler.
 */
#include "objects/effects/Blood_drop.h"

#include "objects/effects/effect_pictures.h"
#include "system/MathExtra.h"

namespace {
constexpr double kGravity = 0.6;
constexpr double kFallDistance = 20;
constexpr uint32_t kFadeAfter = 40;
constexpr uint32_t kGoneAfter = 60;
constexpr double kFadeStep = 0.05;
}  // namespace

const char* Blood_drop::pictureOf(uint32_t color) {
    switch (color) {
        case color_grey: return "white";
        case color_pink: return "pink";
        case color_green: return "green";
        default: return "blue";
    }
}

Blood_drop::Blood_drop(int32_t X, int32_t Y, uint32_t color) {
    touchable = false;
    // The order of the draws is fixed: height, transparency, then the two speeds.
    x = X * 48.0 + 24;
    y = Y * 48.0 + 20 - MathExtra::getRandom(0, 30);
    alpha = MathExtra::getRandom(3, 10) / 10.0;
    // The cast comes before the subtraction so that draws below 8 go negative; the result runs
    // from -2 to 2.
    speed_x_ = (static_cast<int32_t>(MathExtra::getRandom(0, 16)) - 8) / 4.0;
    speed_y_ = -(MathExtra::getRandom(0, 10) / 10.0);
    start_y_ = y;
    addChild(std::make_shared<platform::Image>(effects::atlasFrame("blood", pictureOf(color))));
    onEnterFrame = [this] { update(); };
}

void Blood_drop::update() {
    speed_y_ += kGravity;
    if (y < start_y_ + kFallDistance) {
        x += speed_x_;
        y += speed_y_;
    }
    ++frames_;
    // Frames 41 to 61 take off 1.05 in total, enough to hide even a drop that began fully opaque.
    if (frames_ > kFadeAfter) alpha -= kFadeStep;
    if (frames_ > kGoneAfter) {
        onEnterFrame = nullptr;
        removeFromParent();
    }
}
