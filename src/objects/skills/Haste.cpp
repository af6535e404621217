#include "objects/skills/Haste.h"

#include "objects/skills/SkillFeedback.h"
#include "objects/skills/SkillFlags.h"

namespace fb = skill_feedback;

Haste::Haste(uint32_t colddown, uint32_t icon) : SkillBase(lang::jump_skill[0], colddown, icon, 1) {
    useStrings(&LangTables::jump_skill);
    discription = lang::jump_skill[1];
}

// The map is drawn again so that the cells the hero may leap to show at once.
void Haste::Activate() {
    SkillBase::Activate();
    fb::flags().skl_haste = true;
    fb::redrawAroundHero();
    fb::sound("playerhit_magic");
}

void Haste::Deactivate() {
    SkillBase::Deactivate();
    fb::flags().skl_haste = false;
}

bool Haste::Upgrade() {
    if (!SkillBase::Upgrade()) return false;
    colddown_reset -= 4;
    return true;
}
