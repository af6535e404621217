#pragma once
#include <memory>

#include "platform/display/MovieClip.h"

// The hit animation over a struck creature; it plays once and goes.
class Slash : public platform::Sprite {
public:
    static constexpr double frames_per_second = 15;
    static constexpr size_t last_frame = 6;  // the seventh frame ends the slash

    Slash();

private:
    std::shared_ptr<platform::MovieClip> clip_;
    void update();
};
