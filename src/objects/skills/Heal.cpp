/*
 * Heals the hero in one go on activation; nothing is left to take back, so the base Deactivate
 * serves as it is.
 */
#include "objects/skills/Heal.h"

#include "objects/creatures/Player.h"
#include "objects/effects/PopUp.h"
#include "objects/skills/SkillFeedback.h"

namespace fb = skill_feedback;

Heal::Heal(uint32_t colddown, uint32_t icon, uint32_t heal_hp_)
    : SkillBase(&LangTables::heal_skill, colddown, icon, 1), heal_hp(heal_hp_) {
    discription = lang::heal_skill[1] + joined(amountAt(1), amountAt(2), amountAt(3)) + lang::heal_skill[2];
}

// Halves stay doubles until the cast: a heal_hp of 5 gives 5 at level 1 and 7.5, cut to 7, at
// level 2.
uint32_t Heal::amountAt(uint32_t level) const { return uint32_t(heal_hp / 2.0 + level * heal_hp / 2.0); }

// At full health the hero heals 0, and the cooldown still starts.
void Heal::Activate() {
    SkillBase::Activate();
    if (Player* hero = fb::hero()) {
        hero->GoHealth(amountAt(skill_lvl));
        fb::popUp(PopUp::state_greenpower);
    }
    fb::sound("snd_effects_spell");
}
