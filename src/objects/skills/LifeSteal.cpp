/*
 * Adds skill_lvl to the hero's lifesteal while active and restores the earlier value at the end.
 */
#include "objects/skills/LifeSteal.h"

#include "objects/creatures/Player.h"
#include "objects/effects/PopUp.h"
#include "objects/skills/SkillFeedback.h"

namespace fb = skill_feedback;

LifeSteal::LifeSteal(uint32_t colddown, uint32_t duration, uint32_t icon)
    : SkillBase(&LangTables::lifesteal_skill, colddown, icon, duration) {
    // The literals 1, 2, 3 mirror the skill_lvl added in Activate; a change to one needs the
    // other.
    discription = lang::lifesteal_skill[1] + joined(1, 2, 3) + lang::lifesteal_skill[2];
}

void LifeSteal::Activate() {
    SkillBase::Activate();
    if (Player* hero = fb::hero()) {
        // Taken before the addition, or the bonus would outlive the skill.
        LifeSteal_saved = hero->lifesteal;
        hero->lifesteal += skill_lvl;
        fb::popUp(PopUp::state_rings);
    }
    fb::sound("playerhit_magic");
}

// The value from before the activation comes back, whatever the equipment did meanwhile.
void LifeSteal::Deactivate() {
    SkillBase::Deactivate();
    if (Player* hero = fb::hero()) hero->lifesteal = LifeSteal_saved;
}
