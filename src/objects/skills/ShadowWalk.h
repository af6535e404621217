#pragma once
#include "objects/skills/FlagSkill.h"

// Huntress: monsters in view do not act until she strikes; she is drawn half transparent
// for 2 x level turns (the duration it was built with holds only until the first use).
class ShadowWalk : public FlagSkill {
public:
    ShadowWalk(uint32_t colddown, uint32_t icon, uint32_t duration);
    void Activate() override;
    void Deactivate() override;

    static constexpr double hidden_alpha = 0.5;
};
