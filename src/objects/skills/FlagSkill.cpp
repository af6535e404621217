/*
 * Ties a skill to one SkillFlags member through a pointer to member, so a derived skill only names
 * its flag and shares both transitions.
 */
#include "objects/skills/FlagSkill.h"

#include "objects/skills/SkillFeedback.h"

FlagSkill::FlagSkill(bool SkillFlags::*flag, LangList LangTables::*strings, uint32_t colddown, uint32_t icon,
                     uint32_t duration)
    : SkillBase(strings, colddown, icon, duration), flag_(flag) {}

void FlagSkill::Activate() {
    SkillBase::Activate();
    skill_feedback::flags().*flag_ = true;
}

void FlagSkill::Deactivate() {
    SkillBase::Deactivate();
    skill_feedback::flags().*flag_ = false;
}
