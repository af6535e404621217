#include "objects/skills/Weakness.h"

#include <algorithm>

#include "objects/effects/PopUp.h"
#include "objects/skills/SkillFeedback.h"

namespace fb = skill_feedback;

Weakness::Weakness(uint32_t colddown, uint32_t icon, uint32_t duration)
    : FlagSkill(&SkillFlags::skl_weakness, &LangTables::weak_skill, colddown, icon, duration) {}

void Weakness::Activate() {
    FlagSkill::Activate();
    added_turns = skill_lvl;
    deactivate_turns += added_turns;
    fb::sound("snd_effects_spell");
    fb::popUp(PopUp::state_rings);
}

// The end is logged against the lengthened duration, then the duration is given back.
void Weakness::Deactivate() {
    FlagSkill::Deactivate();
    deactivate_turns -= std::min(deactivate_turns, added_turns);
}
