#include "objects/skills/DragonScale.h"

#include <algorithm>

#include "objects/creatures/Player.h"
#include "objects/effects/PopUp.h"
#include "objects/skills/SkillFeedback.h"

namespace fb = skill_feedback;

// The level values 2/4/6 are written into the description text itself.
DragonScale::DragonScale(uint32_t colddown, uint32_t duration, uint32_t icon, uint32_t armor_bonus_)
    : SkillBase(&LangTables::dragon_skill, colddown, icon, duration), armor_bonus(armor_bonus_) {
    discription = lang::dragon_skill[1] + std::to_string(duration) + lang::dragon_skill[2];
}

uint32_t DragonScale::bonusAt(uint32_t level) const { return uint32_t(armor_bonus * level / 1.5 + 1); }

void DragonScale::Activate() {
    SkillBase::Activate();
    armor_added = bonusAt(skill_lvl);
    if (Player* hero = fb::hero()) {
        hero->armor += armor_added;
        fb::popUp(PopUp::state_greenpower);
    }
    fb::sound("snd_effect_armor");
}

// The equipment may have recomputed the armour meanwhile: the take-back stops at 0.
void DragonScale::Deactivate() {
    SkillBase::Deactivate();
    if (Player* hero = fb::hero()) hero->armor -= std::min(hero->armor, armor_added);
    armor_added = 0;
}
