#include "objects/skills/ShadowWalk.h"

#include "objects/creatures/Player.h"
#include "objects/skills/SkillFeedback.h"
#include "objects/skills/SkillFlags.h"

namespace fb = skill_feedback;

ShadowWalk::ShadowWalk(uint32_t colddown, uint32_t icon, uint32_t duration)
    : SkillBase(lang::shadow_skill[0], colddown, icon, duration) {
    useStrings(&LangTables::shadow_skill);
    discription = lang::shadow_skill[1];
}

void ShadowWalk::Activate() {
    SkillBase::Activate();
    deactivate_turns = 2 * skill_lvl;
    if (Player* hero = fb::hero()) hero->alpha = hidden_alpha;
    fb::flags().skl_shdw_walk = true;
    fb::sound("snd_effects_spell");
}

void ShadowWalk::Deactivate() {
    SkillBase::Deactivate();
    if (Player* hero = fb::hero()) hero->alpha = 1;
    fb::flags().skl_shdw_walk = false;
}
