/*
 * Stuns the hero on a draw of 1, then makes the plain roll.
 */
#include "objects/creatures/MonsterStunner.h"

#include "objects/creatures/Player.h"
#include "system/MathExtra.h"

uint32_t MonsterStunner::Attack() {
    if (MathExtra::getRandom(0, 6) == 1 && hero_) hero_->stun();
    return roll(false);
}
