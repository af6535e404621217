#include "objects/effects/missile.h"

#include <cmath>
#include <string>

#include "objects/effects/effect_pictures.h"

namespace {
constexpr double kTargetTile = 48;
constexpr double kArrivedWithin = 4;
}  // namespace

missile::missile(uint32_t tile_size, int32_t tx, int32_t ty) {
    x = static_cast<double>(tx) * tile_size;
    y = static_cast<double>(ty) * tile_size;
    touchable = false;
}

void missile::shoot(uint32_t type, int32_t x_target, int32_t y_target) {
    picture_ = std::make_shared<platform::Image>(effects::atlasFrame("missiles", std::to_string(type)));
    addChild(picture_);
    target_x_ = x_target * kTargetTile;
    target_y_ = y_target * kTargetTile;
    onEnterFrame = [this] { fly(); };
}

void missile::fly() {
    const double dx = target_x_ - x, dy = target_y_ - y;
    if (std::abs(dx) > kArrivedWithin || std::abs(dy) > kArrivedWithin) {
        x += dx / 3;
        y += dy / 3;
        return;
    }
    onEnterFrame = nullptr;
    removeFromParent();
}
