#pragma once
#include <cstdint>

#include "platform/display/DisplayObject.h"

// The hop of an item that has just fallen: its picture appears, jumps and lands.
class DropEffect : public platform::DisplayObject {
public:
    DropEffect();
    int32_t counter() const { return t_; }

private:
    int32_t t_;
    void update();
};
