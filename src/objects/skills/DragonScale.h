#pragma once
#include "objects/skills/SkillBase.h"

// Berserker: more armour while it lasts.
class DragonScale : public SkillBase {
public:
    DragonScale(uint32_t colddown, uint32_t duration, uint32_t icon, uint32_t armor_bonus);
    void Activate() override;
    void Deactivate() override;

    // The armour added at a level: the bonus x level / 1.5 + 1, fraction cut (2, 3, 5).
    uint32_t bonusAt(uint32_t level) const;
    uint32_t armorBonus() const { return armor_bonus; }
    uint32_t armorAdded() const { return armor_added; }

private:
    uint32_t armor_bonus;
    uint32_t armor_added = 0;
};
