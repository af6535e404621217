/*
 * Raises skl_shdw_walk and draws the hero at half opacity until the end, which sets the opacity to
 * 1.
 */
#include "objects/skills/ShadowWalk.h"

#include "objects/creatures/Player.h"
#include "objects/skills/SkillFeedback.h"

namespace fb = skill_feedback;

ShadowWalk::ShadowWalk(uint32_t colddown, uint32_t icon, uint32_t duration)
    : FlagSkill(&SkillFlags::skl_shdw_walk, &LangTables::shadow_skill, colddown, icon, duration) {}

void ShadowWalk::Activate() {
    FlagSkill::Activate();
    // Set anew at each use so that upgrades count: level 2 gives 4 turns.
    deactivate_turns = 2 * skill_lvl;
    if (Player* hero = fb::hero()) hero->alpha = hidden_alpha;
    fb::sound("snd_effects_spell");
}

void ShadowWalk::Deactivate() {
    FlagSkill::Deactivate();
    if (Player* hero = fb::hero()) hero->alpha = 1;
}
