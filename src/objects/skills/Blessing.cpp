/*
 * Adds a level-dependent bonus to the hero's intelligence in Activate and takes it back in
 * Deactivate.
 */
#include "objects/skills/Blessing.h"

#include <algorithm>

#include "objects/creatures/Player.h"
#include "objects/effects/PopUp.h"
#include "objects/skills/SkillFeedback.h"

namespace fb = skill_feedback;

Blessing::Blessing(uint32_t colddown, uint32_t duration, uint32_t icon, uint32_t int_bonus_)
    : SkillBase(&LangTables::blessing_skill, colddown, icon, duration), int_bonus(int_bonus_) {
    discription = lang::blessing_skill[1] + joined(bonusAt(1), bonusAt(2), bonusAt(3)) + lang::blessing_skill[2] +
                  std::to_string(duration) + lang::blessing_skill[3];
}

void Blessing::Activate() {
    SkillBase::Activate();
    // Kept for Deactivate, since an Upgrade in between may change what bonusAt gives.
    int_added = bonusAt(skill_lvl);
    if (Player* hero = fb::hero()) {
        hero->intelligence += int_added;
        fb::popUp(PopUp::state_yellowpower);
    }
    fb::sound("snd_effect_burn");
}

void Blessing::Deactivate() {
    SkillBase::Deactivate();
    // Takes at most what the hero has: with 3 left and 5 to take, the result is 0.
    if (Player* hero = fb::hero()) hero->intelligence -= std::min(hero->intelligence, int_added);
    int_added = 0;
}
