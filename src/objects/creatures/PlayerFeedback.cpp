#include "objects/creatures/PlayerFeedback.h"

namespace feedback {

std::string playerString(uint32_t index) { return "player_strings[" + std::to_string(index) + "]"; }
std::string buffString(uint32_t index) { return "buffs[" + std::to_string(index) + "]"; }
void log(const std::string&) {}
void sound(const std::string&) {}
void hop(platform::DisplayObject&) {}
void popUp(platform::DisplayObject&, PopUpState) {}
void bubble(platform::DisplayObject&, const std::string&, uint32_t, double, double, uint32_t) {}
void slash(platform::DisplayObject&) {}
void drawHP() {}
void drawFood() {}
void drawXP() {}
void learnSkills(uint32_t) {}
void heroDied() {}

}  // namespace feedback
