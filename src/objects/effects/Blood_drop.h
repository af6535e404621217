#pragma once
#include <cstdint>
#include <memory>

#include "platform/display/Image.h"

// One drop of blood that jumps off a wounded creature, falls, lies a while and fades.
class Blood_drop : public platform::Sprite {
public:
    static constexpr uint32_t color_blue = 1;
    static constexpr uint32_t color_grey = 2;
    static constexpr uint32_t color_pink = 3;
    static constexpr uint32_t color_green = 4;

    Blood_drop(int32_t X, int32_t Y, uint32_t color = color_blue);

    double speed_x() const { return speed_x_; }
    double speed_y() const { return speed_y_; }
    double start_y() const { return start_y_; }
    uint32_t frames() const { return frames_; }

    static const char* pictureOf(uint32_t color);

private:
    double speed_x_, speed_y_, start_y_;
    uint32_t frames_ = 0;
    void update();
};
