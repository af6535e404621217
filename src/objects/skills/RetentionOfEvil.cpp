#include "objects/skills/RetentionOfEvil.h"

#include "objects/effects/PopUp.h"
#include "objects/skills/SkillFeedback.h"

namespace fb = skill_feedback;

RetentionOfEvil::RetentionOfEvil(uint32_t colddown, uint32_t icon, uint32_t duration)
    : FlagSkill(&SkillFlags::skl_retention, &LangTables::retention_skill, colddown, icon, duration) {}

void RetentionOfEvil::Activate() {
    FlagSkill::Activate();
    added_turns = skill_lvl;
    deactivate_turns_saved = deactivate_turns;
    deactivate_turns += added_turns;
    fb::sound("snd_effects_spell");
    fb::popUp(PopUp::state_rings);
}

// The end is logged against the lengthened duration, then the duration is given back.
void RetentionOfEvil::Deactivate() {
    FlagSkill::Deactivate();
    deactivate_turns = deactivate_turns_saved;
}
