/*
 * Turns each request from a monster's rules into a lookup in the text tables, a call on a shared
 * service such as the log or the dialogs, or a new effect object. An effect is added as a child of
 * a display object and no reference to it is kept here. Nothing is remembered between calls, so
 * their order matters only to the services behind them.
 */
#include "objects/creatures/MonsterFeedback.h"

#include "lang.h"
#include "objects/effects/AttackShake.h"
#include "objects/effects/Blood_drop.h"
#include "objects/effects/PopUp.h"
#include "objects/effects/Slash.h"
#include "objects/effects/missile.h"
#include "system/Achivments.h"
#include "system/SoundManager.h"
#include "system/items_generator.h"
#include "system/world_generator.h"
#include "ui/Dialog.h"
#include "ui/Inventory.h"
#include "ui/Log.h"
#include "ui/TextBubble.h"

namespace monster_feedback {

namespace {
// An index equal to the table's size is already outside it and gives an empty string, so a missing
// text shows as blank.
std::string entry(const LangList& table, uint32_t index) {
    return index < table.size() ? table[index] : std::string();
}
constexpr uint32_t blood_drops_per_blow = 10;
constexpr double bubble_font_size = 18;
}  // namespace

std::string monsterName(uint32_t index) { return entry(lang::monster_names, index); }
std::string buffString(uint32_t index) { return entry(lang::buffs_monsters, index); }
std::string dialogLine(uint32_t index) { return entry(lang::dialogs, index); }

void log(const std::string& line) { Log::getInstance().AddMessage(line); }

void sound(const std::string& name) { SoundManager::getInstance().playSFX(name); }

void hop(platform::DisplayObject& target) { target.addChild(std::make_shared<AttackShake>()); }

void popUp(platform::DisplayObject& over, uint32_t state) {
    over.addChild(std::make_shared<PopUp>(state));
}

void bubble(platform::DisplayObject& over, const std::string& text, uint32_t color, double ax,
            double ay) {
    over.addChild(std::make_shared<TextBubble>(ax, ay, bubble_font_size, text, color));
}

void slash(platform::DisplayObject& over) { over.addChild(std::make_shared<Slash>()); }

void blood(uint32_t x, uint32_t y, uint32_t color) {
    // The drops belong to the map, not to the wounded creature, so they do not hop or move along
    // with it.
    auto& map = world_generator::getInstance();
    for (uint32_t i = 0; i < blood_drops_per_blow; ++i)
        map.addChild(std::make_shared<Blood_drop>(int32_t(x), int32_t(y), color));
}

void shoot(platform::DisplayObject& layer, uint32_t type, uint32_t x, uint32_t y, uint32_t tx,
           uint32_t ty) {
    // The missile joins the layer first, so it already has a parent when its flight is started.
    auto m = std::make_shared<missile>(world_generator::TILE_SIZE, int32_t(x), int32_t(y));
    layer.addChild(m);
    m->shoot(type, int32_t(tx), int32_t(ty));
}

bool inventoryExists() { return Inventory::exists(); }

void speech(uint32_t portrait, const std::string& title, const std::string& line) {
    Dialog::getInstance().dialog(int32_t(portrait), title, line);
}

void achievement(const std::string& name) { Achivments::getInstance().getAch(name); }

void gameOver() { Dialog::getInstance().gameOver(); }

void dropNewItem(uint32_t x, uint32_t y) {
    // The generator is reached by pointer and may be absent; the drop is then skipped without a
    // report.
    if (auto* items = items_generator::getInstance()) items->dropNewItem(x, y);
}

void dropItem(const std::shared_ptr<ItemBase>& item, uint32_t x, uint32_t y) {
    if (auto* items = items_generator::getInstance()) items->dropItem(item, x, y);
}

// Called for its effect on the item; any result is discarded.
void setPrice(ItemBase& item) { item.getPrice(); }

void itemsUpdate() {
    if (auto* items = items_generator::getInstance()) items->Update();
}

}  // namespace monster_feedback
