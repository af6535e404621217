/*
 * Raises the hero's dodge_const by the level's bonus while the skill lasts, then writes back the
 * value saved at activation.
 */
#include "objects/skills/Dodge.h"

#include "objects/creatures/Player.h"
#include "objects/effects/PopUp.h"
#include "objects/skills/SkillFeedback.h"

namespace fb = skill_feedback;

Dodge::Dodge(uint32_t colddown, uint32_t duration, uint32_t icon)
    : SkillBase(&LangTables::dodge_skill, colddown, icon, duration) {
    discription = lang::dodge_skill[1] + joined(bonusAt(1), bonusAt(2), bonusAt(3)) + lang::dodge_skill[2] +
                  std::to_string(duration) + lang::dodge_skill[3];
}

void Dodge::Activate() {
    SkillBase::Activate();
    if (Player* hero = fb::hero()) {
        // Has to be read before the bonus is added, or the bonus would stay after the end.
        dodge_chance_saved = hero->dodge_const;
        hero->dodge_const += bonusAt(skill_lvl);
        fb::popUp(PopUp::state_rings);
    }
    fb::sound("playerhit_magic");
}

void Dodge::Deactivate() {
    SkillBase::Deactivate();
    if (Player* hero = fb::hero()) hero->dodge_const = dodge_chance_saved;
}
