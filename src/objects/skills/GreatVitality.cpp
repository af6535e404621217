/*
 * Raises both health maxima and heals by the same amount, then takes that amount back at the end.
 * vit_added holds it between the two calls, so an upgrade meanwhile does not change what is
 * removed.
 */
#include "objects/skills/GreatVitality.h"

#include <algorithm>
#include <cmath>

#include "objects/creatures/Player.h"
#include "objects/effects/PopUp.h"
#include "objects/skills/SkillFeedback.h"

namespace fb = skill_feedback;

// The description rounds the level values while the effect cuts them (7/13/20 shown, 6 added at level 1).
GreatVitality::GreatVitality(uint32_t colddown, uint32_t duration, uint32_t icon, uint32_t vit_bonus_)
    : SkillBase(&LangTables::vit_skill, colddown, icon, duration), vit_bonus(vit_bonus_) {
    auto shown = [this](uint32_t k) { return uint32_t(std::lround(vit_bonus * k / 1.5)); };
    discription = lang::vit_skill[1] + joined(shown(1), shown(2), shown(3)) + lang::vit_skill[2] +
                  std::to_string(duration) + lang::vit_skill[3];
}

// The division yields a double and the cast cuts it: a bonus of 10 gives 6, 13 and 20.
uint32_t GreatVitality::bonusAt(uint32_t level) const { return uint32_t(vit_bonus * level / 1.5); }

void GreatVitality::Activate() {
    SkillBase::Activate();
    vit_added = bonusAt(skill_lvl);
    if (Player* hero = fb::hero()) {
        // The maxima go up first, so that a hero at full health has room for the heal.
        hero->health_max_clean += vit_added;
        hero->health_max += vit_added;
        hero->GoHealth(vit_added);
        fb::drawHP();
        fb::popUp(PopUp::state_yellowpower);
    }
    fb::sound("snd_effects_extra_vit");
}

// Taking the health back never kills: the hero keeps at least 1.
void GreatVitality::Deactivate() {
    SkillBase::Deactivate();
    if (Player* hero = fb::hero()) {
        hero->health_max_clean -= std::min(hero->health_max_clean, vit_added);
        hero->health_max -= std::min(hero->health_max, vit_added);
        // Signed, because 4 minus 6 would wrap round in unsigned arithmetic; here it gives -2,
        // which max lifts to 1.
        hero->health = uint32_t(std::max<int64_t>(1, int64_t(hero->health) - int64_t(vit_added)));
        fb::drawHP();
    }
    vit_added = 0;
}
