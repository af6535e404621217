#pragma once
#include "objects/skills/FlagSkill.h"

// Berserker's Jump: for one turn a tap on a seen free cell leaps there. Each upgrade
// shortens the cooldown by 4.
class Haste : public FlagSkill {
public:
    Haste(uint32_t colddown, uint32_t icon);
    void Activate() override;
    bool Upgrade() override;
};
