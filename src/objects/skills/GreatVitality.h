#pragma once
#include "objects/skills/SkillBase.h"

// Berserker: more maximum health, and as much healed, while it lasts.
class GreatVitality : public SkillBase {
public:
    GreatVitality(uint32_t colddown, uint32_t duration, uint32_t icon, uint32_t vit_bonus);
    void Activate() override;
    void Deactivate() override;

    // The health added at a level: the bonus x level / 1.5, fraction cut.
    uint32_t bonusAt(uint32_t level) const;
    uint32_t vitBonus() const { return vit_bonus; }
    uint32_t vitAdded() const { return vit_added; }

private:
    uint32_t vit_bonus;
    uint32_t vit_added = 0;
};
