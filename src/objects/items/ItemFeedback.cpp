/*
 * Passes each request of the belongings on to the layer that serves it, and treats a missing map
 * or level as a plain refusal.
 */
#include "objects/items/ItemFeedback.h"

#include "system/SoundManager.h"
#include "system/items_generator.h"
#include "system/level_maker.h"
#include "ui/Dialog.h"
#include "ui/Log.h"

namespace item_feedback {

void sound(const std::string& name) { SoundManager::getInstance().playSFX(name); }
void log(const std::string& line) { Log::getInstance().AddMessage(line); }
void dialog(const std::string& title, const std::string& text) { Dialog::getInstance().dialog(-1, title, text); }

bool mapReady() { return items_generator::getInstance() != nullptr; }

void drop(const ItemPtr& item, uint32_t x, uint32_t y) {
    // Without a map nothing is laid down and no error comes back, so DropLoot and DropEquip ask
    // mapReady() first.
    if (items_generator* map = items_generator::getInstance()) map->dropItem(item, x, y);
}

bool usePortalScroll(const std::function<void()>& use_up) {
    level_maker* level = level_maker::getInstance();
    // With no level, use_up does not run and the scroll is kept.
    return level && level->usePortalScroll(use_up);
}

}  // namespace item_feedback
