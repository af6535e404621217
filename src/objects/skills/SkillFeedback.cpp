/*
 * Routes the skills' outside effects to the game's singletons. Where the hero, the inventory, the
 * map or its items may be absent, the call checks first and returns quietly, so skills need no
 * such tests for these calls.
 */
#include "objects/skills/SkillFeedback.h"

#include <memory>

#include "objects/creatures/Player.h"
#include "objects/effects/PopUp.h"
#include "system/SoundManager.h"
#include "system/items_generator.h"
#include "system/skillholder.h"
#include "system/world_generator.h"
#include "ui/Inventory.h"
#include "ui/Log.h"

namespace skill_feedback {

Player* hero() { return Player::getInstance(); }

// Returned by reference, so a flag set through it is written into the skill holder itself.
SkillFlags& flags() { return skillholder::getInstance(); }

void log(const std::string& line) { Log::getInstance().AddMessage(line); }

void sound(const std::string& name) { SoundManager::getInstance().playSFX(name); }

void popUp(uint32_t state) {
    if (Player* h = hero()) h->addChild(std::make_shared<PopUp>(state));
}

void drawHP() {
    if (Inventory::exists()) Inventory::getInstance().drawHP();
}

void redrawAroundHero() {
    Player* h = hero();
    world_generator& map = world_generator::getInstance();
    if (h && map.inited) map.draw(h->X, h->Y, map.FOV_last);
}

void dropOnHeroTile(const ItemPtr& item) {
    Player* h = hero();
    items_generator* items = items_generator::getInstance();
    // Both are checked before the drop, so the item is either placed and updated or nothing
    // happens.
    if (!h || !items) return;
    items->dropItem(item, h->X, h->Y, false);
    items->Update();
}

}  // namespace skill_feedback
