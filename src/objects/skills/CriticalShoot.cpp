/*
 * Makes the hero's critical chance 100 while the skill lasts, with a multiplier set by the level;
 * Deactivate puts back the saved chance and the usual multiplier.
 */
#include "objects/skills/CriticalShoot.h"

#include <cstdio>

#include "objects/creatures/Player.h"
#include "objects/effects/PopUp.h"
#include "objects/skills/SkillFeedback.h"

namespace fb = skill_feedback;

namespace {
// std::to_string would show 1.3 as 1.300000; this keeps one decimal for the description.
std::string oneDecimal(double v) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}
}  // namespace

CriticalShoot::CriticalShoot(uint32_t colddown, uint32_t icon)
    : SkillBase(&LangTables::critical_skill, colddown, icon, 1) {
    discription = lang::critical_skill[1] +
                  joined(oneDecimal(multiplierAt(1)), oneDecimal(multiplierAt(2)), oneDecimal(multiplierAt(3))) + ")";
}

void CriticalShoot::Activate() {
    SkillBase::Activate();
    if (Player* hero = fb::hero()) {
        hero->critical_damage_multiplier = multiplierAt(skill_lvl);
        // Saved before the overwrite; the other way round, Deactivate would restore 100 and the
        // chance would stay there.
        critical_chance_saved = hero->critical_chance;
        hero->critical_chance = 100;
        fb::popUp(PopUp::state_yellowpower);
    }
    fb::sound("snd_effect_critical_bow");
}

// The multiplier goes back to the usual one, not to what it was before the shot.
void CriticalShoot::Deactivate() {
    SkillBase::Deactivate();
    if (Player* hero = fb::hero()) {
        hero->critical_damage_multiplier = usual_multiplier;
        hero->critical_chance = critical_chance_saved;
    }
}
