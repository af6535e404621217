#pragma once
#include <cstdint>
#include <memory>

#include "platform/display/Image.h"

// A projectile that flies from its tile to a target tile, slowing as it closes in.
class missile : public platform::Sprite {
public:
    static constexpr uint32_t type_arrow = 1;
    static constexpr uint32_t type_energy = 2;
    static constexpr uint32_t type_web = 3;
    static constexpr uint32_t type_fireball = 4;
    static constexpr uint32_t type_light = 5;

    missile(uint32_t tile_size, int32_t x, int32_t y);
    void shoot(uint32_t type, int32_t x_target, int32_t y_target);

private:
    double target_x_ = 0, target_y_ = 0;
    std::shared_ptr<platform::Image> picture_;
    void fly();
    void faceFlight();
};
