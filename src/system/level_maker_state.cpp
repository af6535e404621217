// The controller's class-level values, which the hero and the monsters read.
#include "system/level_maker.h"

uint32_t level_maker::FOV = 5;
uint32_t level_maker::DIFFICULTY = 0;
level_maker* level_maker::instance_ = nullptr;

level_maker* level_maker::getInstance() { return instance_; }
