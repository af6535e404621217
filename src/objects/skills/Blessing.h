/*
 * Declares a timed intelligence skill whose bonus grows by 3 per level.
 */
#pragma once
#include "objects/skills/SkillBase.h"

// Cleric: more intelligence while it lasts.
class Blessing : public SkillBase {
public:
    Blessing(uint32_t colddown, uint32_t duration, uint32_t icon, uint32_t int_bonus);
    void Activate() override;
    void Deactivate() override;

    // bonus + 3 x level (4, 7, 10 for 1).
    uint32_t bonusAt(uint32_t level) const { return int_bonus + 3 * level; }
    uint32_t intBonus() const { return int_bonus; }
    uint32_t intAdded() const { return int_added; }

private:
    uint32_t int_bonus;
    // Amount lent by the latest Activate; Deactivate resets it, so a second call in a row takes
    // nothing.
    uint32_t int_added = 0;
};
