#pragma once
#include "objects/skills/FlagSkill.h"

// Cleric: struck monsters hit weaker; each level adds a turn to the effect.
class Weakness : public FlagSkill {
public:
    Weakness(uint32_t colddown, uint32_t icon, uint32_t duration);
    void Activate() override;
    void Deactivate() override;

    uint32_t addedTurns() const { return added_turns; }

private:
    uint32_t added_turns = 0;
};
