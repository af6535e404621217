#pragma once
#include "objects/skills/FlagSkill.h"

// Cleric's Evil Retention: struck monsters cannot leave their tile; each level adds a turn.
class RetentionOfEvil : public FlagSkill {
public:
    RetentionOfEvil(uint32_t colddown, uint32_t icon, uint32_t duration);
    void Activate() override;
    void Deactivate() override;

    uint32_t addedTurns() const { return added_turns; }
    uint32_t deactivateTurnsSaved() const { return deactivate_turns_saved; }

private:
    uint32_t added_turns = 0;
    uint32_t deactivate_turns_saved = 0;
};
