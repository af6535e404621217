#include "app/bot/bot_judgement.h"

#include <algorithm>

#include "objects/creatures/MonsterBase.h"
#include "objects/creatures/Player.h"
#include "session/game_session.h"

namespace bot {

namespace {

uint32_t mainAttribute(const Player& hero) {
    switch (GameSession::current().hero_class) {
        case Player::class_rogue: return hero.strength + hero.strength_bonus;
        case Player::class_huntress: return hero.agility + hero.agility_bonus;
        default: return hero.intelligence + hero.intelligence_bonus;
    }
}

}  // namespace

double meanBlow(const Player& hero) {
    const double faces = double(hero.weapon_damage_sides) + double(mainAttribute(hero) / 3);
    return double(hero.weapon_damage_bonus) + double(hero.weapon_damage_drops) * (faces + 1) / 2;
}

// A monster rolls 0 to its damage; the hero's strength and armour take their part, and what
// is left below 1 is 0 or 1; the hero dodges on floor(D) + 1 of 101 draws.
double meanHurt(const Player& hero, const MonsterBase& foe) {
    const double reduction = double(hero.strength + hero.strength_bonus) / 3 + hero.armor + hero.armor_bonus;
    double sum = 0;
    for (uint32_t roll = 0; roll <= foe.damage; ++roll) sum += std::max(double(roll) - reduction, 0.5);
    const double dodge = std::min(80.0, hero.dodge + hero.dodge_const + double(hero.agility + hero.agility_bonus) / 2);
    return sum / (foe.damage + 1) * (1 - (uint32_t(dodge) + 1) / 101.0);
}

double expectedLoss(const Player& hero, const MonsterBase& foe) {
    const double per_blow = std::max(meanBlow(hero) - foe.armor, 0.5);
    // The monster dodges on dodge + 1 of 101 draws.
    const double hit = std::max(0.01, (100.0 - std::min(foe.dodge, 100u)) / 101.0);
    const double blows = double(foe.health) / per_blow / hit;
    return blows * meanHurt(hero, foe);
}

uint32_t fitLevel(int32_t depth) {
    // A step behind deep-save's hero, who arrives having killed three quarters of every level.
    static const uint32_t levels[] = {1, 1, 1, 1, 2, 4, 5, 5, 6, 6, 7, 7, 7, 7, 7, 8, 8, 8, 8, 9, 9, 9, 9, 9, 9, 10};
    return levels[std::clamp(depth, 0, 25)];
}

}  // namespace bot
