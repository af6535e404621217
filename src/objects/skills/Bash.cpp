/*
 * Builds a timed skill on FlagSkill: the base raises and lowers skl_bash, and Activate adds only a
 * sound and rings over the hero.
 */
#include "objects/skills/Bash.h"

#include "objects/effects/PopUp.h"
#include "objects/skills/SkillFeedback.h"

namespace fb = skill_feedback;

Bash::Bash(uint32_t colddown, uint32_t icon, uint32_t duration)
    : FlagSkill(&SkillFlags::skl_bash, &LangTables::bash_skill, colddown, icon, duration) {
    discription = lang::bash_skill[1] + std::to_string(duration) + lang::bash_skill[2];
}

void Bash::Activate() {
    FlagSkill::Activate();
    fb::sound("snd_effects_bush_on");
    fb::popUp(PopUp::state_rings);
}
