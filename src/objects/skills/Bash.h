#pragma once
#include "objects/skills/FlagSkill.h"

// Berserker: blows may stun while it lasts (the monsters read the flag).
class Bash : public FlagSkill {
public:
    Bash(uint32_t colddown, uint32_t icon, uint32_t duration);
    void Activate() override;
};
