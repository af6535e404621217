#pragma once
// What the hero's belongings show and tell while items change hands: sounds, log lines,
// dialogs, items laid on the map and the portal jump. Gathered here so that the rules of
// the belongings read without the layers they reach.
#include <functional>
#include <string>

#include "objects/items/ItemBase.h"

namespace item_feedback {

void sound(const std::string& name);
void log(const std::string& line);
// A dialog without a picture.
void dialog(const std::string& title, const std::string& text);
// True while a level's items are on the map, so that an item can be laid down.
bool mapReady();
// Lays an item on a cell of the map (its log line included).
void drop(const ItemPtr& item, uint32_t x, uint32_t y);
// The portal jump to the village; use_up runs when the scroll is spent. False when the
// jump cannot be made now (or there is no level).
bool usePortalScroll(const std::function<void()>& use_up);

}  // namespace item_feedback
