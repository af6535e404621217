/*
 * Raises skl_exile with a duration of 1 and, on ending, shortens the cooldown still running.
 */
#include "objects/skills/PathOfExile.h"

#include <algorithm>

#include "objects/effects/PopUp.h"
#include "objects/skills/SkillFeedback.h"

namespace fb = skill_feedback;

PathOfExile::PathOfExile(uint32_t colddown, uint32_t icon)
    : FlagSkill(&SkillFlags::skl_exile, &LangTables::exile_skill, colddown, icon, 1) {}

void PathOfExile::Activate() {
    FlagSkill::Activate();
    fb::sound("snd_effect_burn");
    fb::popUp(PopUp::state_yellowpower);
}

void PathOfExile::Deactivate() {
    FlagSkill::Deactivate();
    // Only the running cooldown shrinks, colddown_reset stays; at level 2 a remaining 8 becomes 6,
    // and min stops it at 0.
    colddown -= std::min(colddown, skill_lvl);
}
