#include "objects/creatures/MonsterVampire.h"

#include "objects/creatures/MonsterFeedback.h"
#include "system/MathExtra.h"

namespace {
constexpr uint32_t color_heal = 0x88FF88;
}

void MonsterVampire::drinkBlood(MonsterBase& monster) {
    const uint32_t h = MathExtra::getRandom(0, 2);
    if (h == 0) return;
    monster.health += h;  // no cap: a vampire may hold more than its maximum
    const std::string amount = std::to_string(h);
    monster_feedback::bubble(monster, std::string(1, '+').append(amount), color_heal, 16, 0);
    // The words are the game's own, the same in every language.
    monster_feedback::log(monster.type + " healed " + amount + "HP");
}

uint32_t MonsterVampire::Attack() {
    drinkBlood(*this);
    return roll(false);
}
