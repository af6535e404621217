/*
 * Carries the hero's events to the screen, the sound, the skills and the saved game. Effects
 * become children of the object passed in, while the bars, dialogs and other services are reached
 * through their shared instances. The hero's numbers must be updated before a call, since the
 * drawing functions are given no values.
 */
#include "objects/creatures/PlayerFeedback.h"

#include <memory>

#include "lang.h"

#include "objects/effects/AttackShake.h"
#include "objects/effects/PopUp.h"
#include "objects/effects/Slash.h"
#include "system/Achivments.h"
#include "system/SoundManager.h"
#include "system/full_game.h"
#include "system/level_maker.h"
#include "system/save_game.h"
#include "system/skillholder.h"
#include "ui/Dialog.h"
#include "ui/Inventory.h"
#include "ui/Log.h"
#include "ui/TextBubble.h"
#include "session/game_session.h"

namespace player_feedback {

// The index goes straight to the table, without the empty-string fallback that the monsters'
// lookups have.
std::string playerString(uint32_t index) { return lang::player_strings.at(index); }
std::string buffString(uint32_t index) { return lang::buffs.at(index); }
void log(const std::string& line) { Log::getInstance().AddMessage(line); }

void sound(const std::string& name) { SoundManager::getInstance().playSFX(name); }

// The hero passes its inner sprite for an ordinary blow and itself for a critical one, so the two
// hops add up on screen.
void hop(platform::DisplayObject& target) { target.addChild(std::make_shared<AttackShake>()); }

void popUp(platform::DisplayObject& over, uint32_t state) { over.addChild(std::make_shared<PopUp>(state)); }

void bubble(platform::DisplayObject& over, const std::string& text, uint32_t color, double ax, double ay,
            uint32_t size) {
    over.addChild(std::make_shared<TextBubble>(ax, ay, size, text, color));
}

void slash(platform::DisplayObject& over) { over.addChild(std::make_shared<Slash>()); }

// The status bars exist only once the inventory has been made (the hero is made before it).
void drawHP() {
    if (Inventory::exists()) Inventory::getInstance().drawHP();
}
void drawFood() {
    if (Inventory::exists()) Inventory::getInstance().drawFood();
}
void drawXP() {
    if (Inventory::exists()) Inventory::getInstance().drawXP();
}
void learnSkills(uint32_t cls) { skillholder::getInstance().learn_skills(cls); }

void heroDied() {
    if (GameSession::current().difficulty > 0) {
        // The mark is set before the dialog opens, so it already holds when the player is offered
        // a choice.
        save_game::setCanLoad(false);
        Dialog::getInstance().dead();
    } else {
        Dialog::getInstance().dead_with_save();
    }
}

// Only the full game reports starving: as the game is offered by default it never does.
void diedOfHunger() {
    // By now heroDied has run inside GoDamage, so the death dialog was requested first.
    if (full_game::on()) Achivments::getInstance().getAch("hunger");
}

}  // namespace player_feedback
