#include "objects/skills/Haste.h"

#include "objects/skills/SkillFeedback.h"

namespace fb = skill_feedback;

Haste::Haste(uint32_t colddown, uint32_t icon)
    : FlagSkill(&SkillFlags::skl_haste, &LangTables::jump_skill, colddown, icon, 1) {}

// The map is drawn again so that the cells the hero may leap to show at once.
void Haste::Activate() {
    FlagSkill::Activate();
    fb::redrawAroundHero();
    fb::sound("playerhit_magic");
}

bool Haste::Upgrade() {
    if (!SkillBase::Upgrade()) return false;
    colddown_reset -= 4;
    return true;
}
