#pragma once
// What the hero shows and tells while it acts: log lines, sounds, hops, pop-ups, text
// bubbles, slashes and the status bars. Gathered here so that the hero's rules read
// without the plumbing of the layers they reach.
#include <cstdint>
#include <string>

#include "platform/display/DisplayObject.h"

namespace player_feedback {

std::string playerString(uint32_t index);
std::string buffString(uint32_t index);
void log(const std::string& line);
void sound(const std::string& name);
void hop(platform::DisplayObject& target);
void popUp(platform::DisplayObject& over, uint32_t state);
void bubble(platform::DisplayObject& over, const std::string& text, uint32_t color, double ax, double ay,
            uint32_t size);
void slash(platform::DisplayObject& over);
void drawHP();
void drawFood();
void drawXP();
void learnSkills(uint32_t cls);
// The hero has fallen: mark the game as not continuable on hard difficulty, open the death dialog.
void heroDied();
// The hero has just died of hunger (after heroDied).
void diedOfHunger();

}  // namespace player_feedback
