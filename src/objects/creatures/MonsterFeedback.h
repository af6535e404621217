#pragma once
// What a monster shows and tells while it acts: texts from the string tables, log
// lines, sounds, hops, pop-ups, bubbles, slashes, blood, missiles, the boss's speech,
// and the map items it drops. Gathered here so that the monsters' rules read without
// the plumbing of the layers they reach.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/DisplayObject.h"

class ItemBase;

namespace monster_feedback {

// lang.monster_names, lang.buffs_monsters and lang.dialogs in the language in force.
std::string monsterName(uint32_t index);
std::string buffString(uint32_t index);
std::string dialogLine(uint32_t index);

void log(const std::string& line);
void sound(const std::string& name);
void hop(platform::DisplayObject& target);
void popUp(platform::DisplayObject& over, uint32_t state);
void bubble(platform::DisplayObject& over, const std::string& text, uint32_t color, double ax,
            double ay);
void slash(platform::DisplayObject& over);
// Ten drops of a blood colour at tile (x, y), on the map's layer.
void blood(uint32_t x, uint32_t y, uint32_t color);
// A missile of a type from tile (x, y) to (tx, ty), on the given layer.
void shoot(platform::DisplayObject& layer, uint32_t type, uint32_t x, uint32_t y, uint32_t tx,
           uint32_t ty);

// A report to the achievements: a kill by the monster's name, a boss's or the final victory's key.
void achievement(const std::string& name);

// The boss's greeting and the end of the game.
bool inventoryExists();
void speech(uint32_t portrait, const std::string& title, const std::string& line);
void gameOver();

// The map items.
void dropNewItem(uint32_t x, uint32_t y);
void dropItem(const std::shared_ptr<ItemBase>& item, uint32_t x, uint32_t y);
void itemsUpdate();
// The price rule of items (getPrice).
void setPrice(ItemBase& item);

}  // namespace monster_feedback
