/*
 * Declares a timed dodge skill that remembers the chance it replaces.
 */
#pragma once
#include "objects/skills/SkillBase.h"

// Huntress: a higher dodge chance while it lasts.
class Dodge : public SkillBase {
public:
    Dodge(uint32_t colddown, uint32_t duration, uint32_t icon);
    void Activate() override;
    void Deactivate() override;

    // Levels 1, 2 and 3 give 15, 30 and 45.
    static uint32_t bonusAt(uint32_t level) { return 15 * level; }
    uint32_t dodgeChanceSaved() const { return dodge_chance_saved; }

private:
    uint32_t dodge_chance_saved = 0;
};
