#pragma once
// How the automatic player weighs a fight and a depth, from what the game shows of the hero
// and the monsters (the fields the state dump holds), never from a rule's own code.
#include <cstdint>

class Player;
class MonsterBase;

namespace bot {

// The mean damage of one blow of the hero's, before the target's armour.
double meanBlow(const Player& hero);
// The mean damage the hero takes from one attack of the monster, dodges counted.
double meanHurt(const Player& hero, const MonsterBase& foe);
// The health the hero should expect to lose killing the monster in melee.
double expectedLoss(const Player& hero, const MonsterBase& foe);
// The hero level an average run has on arriving at a depth (what deep-save gives).
uint32_t fitLevel(int32_t depth);

}  // namespace bot
