/*
 * Runs the life cycle the skills share. Activate starts the cooldown and marks the skill active;
 * each Update then counts down and calls the virtual Deactivate when the time is up, so a derived
 * skill's clean-up runs from here. There is no separate timer: elapsed time is colddown_reset
 * minus colddown, so changing either while active moves the end. toRecord and isNamed serve
 * storing a skill and recognising it again.
 */
#include "objects/skills/SkillBase.h"

#include "objects/skills/SkillFeedback.h"

SkillBase::SkillBase(std::string name, uint32_t colddown_reset_, uint32_t sprite_frame_, uint32_t deactivate_turns_)
    : NAME(std::move(name)),
      colddown_reset(colddown_reset_),
      deactivate_turns(deactivate_turns_),
      sprite_frame(sprite_frame_) {}

void SkillBase::Update() {
    colddown = colddown > 1 ? colddown - 1 : 0;
    // A cooldown of 10 is down to 1 after nine ticks, and the skill may fire again then, not only
    // at 0.
    enabled = colddown <= 1;
    // Checked after the countdown, so this tick counts: with one turn and a cooldown of 10, the
    // second tick gives 10 - 8 = 2 > 1 and ends it.
    if (activated && ticksSinceActivation() > int64_t(deactivate_turns)) Deactivate();
}

void SkillBase::Activate() {
    skill_feedback::log(lang::skills[4] + NAME + lang::skills[5]);
    colddown = colddown_reset;
    enabled = false;
    activated = true;
}

// One-turn skills end without a word: their end always follows the very next turn.
void SkillBase::Deactivate() {
    if (deactivate_turns > 1) skill_feedback::log(lang::skills[4] + NAME + lang::skills[6]);
    activated = false;
}

bool SkillBase::Upgrade() {
    if (skill_lvl >= skill_lvl_max) return false;
    ++skill_lvl;
    return true;
}

bool SkillBase::isNamed(const std::string& stored) const {
    if (stored == NAME) return true;
    // A skill built from a plain name has no string table, so only NAME can match.
    return strings_ && lang::matches(stored, strings_, 0);
}

platform::Value SkillBase::toRecord() const {
    platform::Value record = platform::Value::newRecord();
    platform::writeFields(storedFields(), *this, *record.asRecord());
    return record;
}

const platform::RecordTable<SkillBase>& SkillBase::storedFields() {
    using platform::member;
    using platform::Missing;
    using platform::writtenOnly;
    using S = SkillBase;
    // Built once on first use and shared by the skills, as it describes members and holds no
    // skill's data.
    static const platform::RecordTable<SkillBase> table = {
        member<&S::NAME>("NAME"),
        writtenOnly(member<&S::colddown>("colddown", 0, 0, "")),
        writtenOnly(member<&S::colddown_reset>("colddown_reset", 0, 0, "")),
        writtenOnly(member<&S::enabled>("enabled")),
        writtenOnly(member<&S::activated>("activated")),
        writtenOnly(member<&S::deactivate_turns>("deactivate_turns", 0, 0, "")),
        writtenOnly(member<&S::sprite_frame>("sprite_frame", 0, 0, "")),
        writtenOnly(member<&S::discription>("discription")),
        member<&S::skill_lvl>("skill_lvl", 1, 3, "a skill's levels run from 1 to 3, which index its values",
                              Missing::keep),
        writtenOnly(member<&S::skill_lvl_max>("skill_lvl_max", 0, 0, "")),
    };
    return table;
}

SkillBase::SkillBase(LangList LangTables::*strings, uint32_t colddown_reset_, uint32_t sprite_frame_,
                     uint32_t deactivate_turns_)
    : SkillBase((lang::tables(lang::language())->*strings).at(0), colddown_reset_, sprite_frame_, deactivate_turns_) {
    // Set in the body because a delegating constructor takes no further initialisers. It keeps
    // which list to use, not its text, so isNamed can search beyond the current language.
    strings_ = strings;
    discription = (lang::tables(lang::language())->*strings).at(1);
}

std::string SkillBase::joined(const std::string& a, const std::string& b, const std::string& c) {
    return a + "/" + b + "/" + c;
}

std::string SkillBase::joined(uint32_t a, uint32_t b, uint32_t c) {
    return joined(std::to_string(a), std::to_string(b), std::to_string(c));
}
