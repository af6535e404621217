#pragma once
#include "objects/skills/SkillBase.h"

// Huntress: leaves a trap on her tile that holds the first monster stepping on it. Each
// upgrade shortens the cooldown by 4.
class Trap : public SkillBase {
public:
    Trap(uint32_t colddown, uint32_t icon);
    void Activate() override;
    bool Upgrade() override;

    static constexpr uint32_t trap_frame = 72;
    // The inner name of the trap item, by which the map's items know to spring it.
    static constexpr const char* item_name = "HeroTrap";
};
