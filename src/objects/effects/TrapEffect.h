#pragma once
#include <cstdint>

#include "platform/display/Image.h"

// One cloud of a sprung trap: it waits a moment, swells in, then thins away.
class TrapEffect : public platform::Sprite {
public:
    static constexpr uint32_t poison = 1;
    static constexpr uint32_t fire = 2;

    TrapEffect(int32_t X, int32_t Y, uint32_t type);
    void destroy();

    uint32_t delay() const { return delay_; }
    bool rising() const { return rising_; }

private:
    uint32_t delay_ = 0;
    uint32_t counter_ = 0;
    bool rising_ = true;
    void update();
};
