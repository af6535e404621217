#pragma once
#include "objects/skills/SkillBase.h"

// Cleric's Healing: heals at once, more at each level.
class Heal : public SkillBase {
public:
    Heal(uint32_t colddown, uint32_t icon, uint32_t heal_hp);
    void Activate() override;

    // heal / 2 + level x heal / 2, fraction cut (4, 6, 8 for 4).
    uint32_t amountAt(uint32_t level) const;
    uint32_t healHp() const { return heal_hp; }

private:
    uint32_t heal_hp;
};
