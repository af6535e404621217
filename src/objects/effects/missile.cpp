/*
 * Flies a picture from a start tile to a target tile and removes it on arrival. The constructor
 * only sets the start; shoot must follow, since it loads the picture, sets the target, turns the
 * picture and starts the per-frame flight.
 */
#include "objects/effects/missile.h"

#include <cmath>
#include <string>

#include "objects/effects/effect_pictures.h"

namespace {
// Target tiles are always 48 pixels, whatever tile_size the start was given in.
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
    // Needs both the picture and the target set above.
    faceFlight();
    onEnterFrame = [this] { fly(); };
}

void missile::faceFlight() {
    // The pictures point up and to the right; mirroring about their own centre turns them
    // toward the quarter they fly into.
    const auto& t = picture_->texture();
    // Pivot and position are equal, so mirroring leaves the picture on the same area.
    picture_->pivotX = picture_->x = t ? t->width() / 2 : 0;
    picture_->pivotY = picture_->y = t ? t->height() / 2 : 0;
    picture_->scaleX = target_x_ < x ? -1 : 1;
    picture_->scaleY = target_y_ > y ? -1 : 1;
}

void missile::fly() {
    const double dx = target_x_ - x, dy = target_y_ - y;
    // Each move covers a third of what is left: 48 pixels become 32, 21.3, 14.2, 9.5, 6.3, 4.2,
    // 2.8, and the next frame ends the flight.
    if (std::abs(dx) > kArrivedWithin || std::abs(dy) > kArrivedWithin) {
        x += dx / 3;
        y += dy / 3;
        return;
    }
    onEnterFrame = nullptr;
    removeFromParent();
}
