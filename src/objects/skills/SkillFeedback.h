#pragma once
// What the skills reach outside themselves: the hero, the log, sounds, pop-ups over the
// hero, the health bar, the skill bar's flags, the map and the items on it. Each call does
// nothing when its layer is missing (no game running, or a test without it), so a skill's
// own rules stay testable on their own.
#include <cstdint>
#include <string>

#include "objects/items/ItemBase.h"

class Player;
struct SkillFlags;

namespace skill_feedback {

// The hero of the running game, or nullptr.
Player* hero();
SkillFlags& flags();
void log(const std::string& line);
void sound(const std::string& name);
void popUp(uint32_t state);
void drawHP();
// The map drawn again around the hero with the radius of its last draw.
void redrawAroundHero();
// Puts an item on the hero's tile and brings the map's items up to date at once.
void dropOnHeroTile(const ItemPtr& item);

}  // namespace skill_feedback
