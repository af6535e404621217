#pragma once
#include "objects/skills/SkillBase.h"

// Berserker: each blow that hits heals the hero, the level more than before.
class LifeSteal : public SkillBase {
public:
    LifeSteal(uint32_t colddown, uint32_t duration, uint32_t icon);
    void Activate() override;
    void Deactivate() override;

    uint32_t lifestealSaved() const { return LifeSteal_saved; }

private:
    uint32_t LifeSteal_saved = 0;
};
