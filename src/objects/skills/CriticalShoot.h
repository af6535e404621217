#pragma once
#include "objects/skills/SkillBase.h"

// Huntress: the next shot is surely critical, with a multiplier that grows with the level.
class CriticalShoot : public SkillBase {
public:
    CriticalShoot(uint32_t colddown, uint32_t icon);
    void Activate() override;
    void Deactivate() override;

    // The critical multiplier while active at a level: 1 + 0.3 x level (1.3, 1.6, 1.9).
    static double multiplierAt(uint32_t level) { return 1 + 0.3 * level; }
    // The multiplier every hero has outside the skill; the end of the skill restores it.
    static constexpr double usual_multiplier = 1.5;
    uint32_t criticalChanceSaved() const { return critical_chance_saved; }

private:
    uint32_t critical_chance_saved = 0;
};
