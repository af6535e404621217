#pragma once
#include "objects/skills/SkillBase.h"
#include "objects/skills/SkillFlags.h"

// A skill whose effect is one of the fight's flags: raised when it fires, lowered when it
// ends. What a skill does besides comes after these (Haste's map is drawn with its flag up).
class FlagSkill : public SkillBase {
public:
    void Activate() override;
    void Deactivate() override;

protected:
    FlagSkill(bool SkillFlags::*flag, LangList LangTables::*strings, uint32_t colddown, uint32_t icon,
              uint32_t duration);

private:
    bool SkillFlags::*flag_;
};
