#pragma once
#include "objects/skills/FlagSkill.h"

// Cleric's Exile: the next blow adds the monster's own damage; each level shortens the
// wait after use by one.
class PathOfExile : public FlagSkill {
public:
    PathOfExile(uint32_t colddown, uint32_t icon);
    void Activate() override;
    void Deactivate() override;
};
