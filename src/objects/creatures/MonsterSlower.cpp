/*
 * Slows the hero on a draw of 1, then makes the plain roll.
 */
#include "objects/creatures/MonsterSlower.h"

#include "objects/creatures/Player.h"
#include "system/MathExtra.h"

uint32_t MonsterSlower::Attack() {
    if (MathExtra::getRandom(0, 6) == 1 && hero_) hero_->slow();
    return roll(false);
}
