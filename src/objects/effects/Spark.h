#pragma once
#include <cstdint>

#include "platform/display/DisplayObject.h"

// One glowing spark of the title backdrop: it drifts right at its speed, eases towards
// a height it keeps choosing anew, and flickers in size every frame.
class Spark : public platform::Sprite {
public:
    explicit Spark(uint32_t speed);

    uint32_t speed;    // pixels to the right per frame, 2 or 3
    int32_t target_y;  // the height it is heading for

    // One frame of drift; called by its own per-frame handler.
    void update();
    // Ends the per-frame handler and leaves the parent.
    void destroy();
};
