#include "objects/skills/PathOfExile.h"

#include <algorithm>

#include "objects/effects/PopUp.h"
#include "objects/skills/SkillFeedback.h"

namespace fb = skill_feedback;

PathOfExile::PathOfExile(uint32_t colddown, uint32_t icon)
    : FlagSkill(&SkillFlags::skl_exile, lang::exile_skill[0], colddown, icon, 1) {
    useStrings(&LangTables::exile_skill);
    discription = lang::exile_skill[1];
}

void PathOfExile::Activate() {
    FlagSkill::Activate();
    fb::sound("snd_effect_burn");
    fb::popUp(PopUp::state_yellowpower);
}

void PathOfExile::Deactivate() {
    FlagSkill::Deactivate();
    colddown -= std::min(colddown, skill_lvl);
}
