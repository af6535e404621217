#pragma once
#include <cstdint>

#include "platform/display/DisplayObject.h"

// The hop of a creature that strikes: its parent rises 6 px and comes back down.
// Several hops on one parent add up.
class AttackShake : public platform::DisplayObject {
public:
    AttackShake();
    int32_t counter() const { return counter_; }

private:
    int32_t counter_;
    void update();
};
