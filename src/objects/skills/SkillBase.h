#pragma once
// A timed power of the hero. A skill is fired from the skill bar, works for a number of
// ticks, ends by itself and cannot be fired again until its cooldown has run down. The
// fourteen skills derive from this record and override what they change while active.
//
//     ready (enabled, inactive) --Activate--> active --Deactivate--> cooling --ticks--> ready
//
// The public fields are also the stored form of a learned skill (storedFields()).
#include <cstdint>
#include <memory>
#include <string>

#include "lang.h"
#include "platform/record_fields.h"
#include "platform/record_value.h"

class SkillBase {
public:
    SkillBase(std::string name = "noname", uint32_t colddown_reset = 10, uint32_t sprite_frame = 0,
              uint32_t deactivate_turns = 3);
    virtual ~SkillBase() = default;
    SkillBase(const SkillBase&) = delete;
    SkillBase& operator=(const SkillBase&) = delete;

    std::string NAME = "noname";
    uint32_t colddown = 0;         // remaining cooldown, in ticks
    uint32_t colddown_reset = 10;  // what colddown is set to on activation
    bool enabled = true;           // may be fired now
    bool activated = false;        // the effect is running
    uint32_t deactivate_turns = 3; // the effect ends once more ticks than this have passed
    uint32_t sprite_frame = 0;     // frame of the "skills" atlas, by its number
    std::string discription = "no discription";
    uint32_t skill_lvl = 1;
    uint32_t skill_lvl_max = 3;

    // One tick: the cooldown runs down and an effect whose time is over ends.
    virtual void Update();
    // Fires the skill; the skill bar fires only an enabled one.
    virtual void Activate();
    // Ends the effect and takes back what Activate changed; only for an active skill.
    virtual void Deactivate();
    // One level more; false (and nothing changed) at the top level.
    virtual bool Upgrade();

    // Ticks since the last activation; signed, since a cooldown length shortened by an
    // upgrade may fall below a cooldown still running.
    int64_t ticksSinceActivation() const { return int64_t(colddown_reset) - int64_t(colddown); }
    // Ticks the running effect still has (meaningful while active).
    int64_t turnsLeft() const { return int64_t(deactivate_turns) + 1 - ticksSinceActivation(); }

    // Whether a stored name is this skill's name in either language, so that a game saved
    // in one language keeps its skills when continued in the other.
    bool isNamed(const std::string& stored) const;

    // The ten public fields as a stored record; a game continued reads back the name and
    // the level only, the rest is written for the record's readers.
    platform::Value toRecord() const;
    static const platform::RecordTable<SkillBase>& storedFields();

protected:
    // A skill named and described by its string table in the language in force: entry [0]
    // is its name (in either language a stored name is known by), [1] its description,
    // which the skills whose description shows their numbers write again.
    SkillBase(LangList LangTables::*strings, uint32_t colddown_reset, uint32_t sprite_frame, uint32_t deactivate_turns);
    // Three level values as the descriptions show them: "1/2/3".
    static std::string joined(const std::string& a, const std::string& b, const std::string& c);
    static std::string joined(uint32_t a, uint32_t b, uint32_t c);

private:
    LangList LangTables::*strings_ = nullptr;
};

using SkillPtr = std::shared_ptr<SkillBase>;
