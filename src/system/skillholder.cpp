/*
 * Keeps the session's learned skills and their bar in step: the turn's tick and a tap refresh the
 * buttons, while starting and loading redraw them. Learned skills are shared pointers into the
 * class lists, so a level changed through one list shows in the other, and resetLists() renews
 * both together. LoadSkills() looks names up in those lists, so they must be built first;
 * getInstance() sees to that by running init() on a new layer.
 */
#include "system/skillholder.h"

#include <algorithm>
#include <typeinfo>

#include "objects/creatures/Player.h"
#include "objects/skills/Bash.h"
#include "objects/skills/Blessing.h"
#include "objects/skills/CriticalShoot.h"
#include "objects/skills/Dodge.h"
#include "objects/skills/DragonScale.h"
#include "objects/skills/GreatVitality.h"
#include "objects/skills/Haste.h"
#include "objects/skills/Heal.h"
#include "objects/skills/LifeSteal.h"
#include "objects/skills/PathOfExile.h"
#include "objects/skills/RetentionOfEvil.h"
#include "objects/skills/ShadowWalk.h"
#include "objects/skills/Trap.h"
#include "objects/skills/Weakness.h"
#include "session/game_session.h"

skillholder& skillholder::getInstance() {
    // A reference to the session's own pointer, so the assignment below hands the layer to the
    // session. It is held there before init() runs, so a nested call would find it and not make a
    // second.
    std::shared_ptr<skillholder>& skills = GameSession::current().skills;
    if (!skills) {
        skills = std::make_shared<skillholder>();
        skills->init();
    }
    return *skills;
}

// The constructor values of each class's skills; the argument order differs by skill.
std::vector<SkillPtr> skillholder::makeClassList(uint32_t player_class) {
    switch (player_class) {
        case Player::class_rogue:
            return {std::make_shared<GreatVitality>(18, 9, 1, 10), std::make_shared<DragonScale>(13, 3, 2, 2),
                    std::make_shared<Bash>(13, 3, 5), std::make_shared<Haste>(30, 12),
                    std::make_shared<LifeSteal>(34, 5, 14)};
        case Player::class_huntress:
            return {std::make_shared<CriticalShoot>(10, 4), std::make_shared<Trap>(25, 13),
                    std::make_shared<ShadowWalk>(13, 5, 3), std::make_shared<Dodge>(14, 4, 7)};
        case Player::class_cleric:
            return {std::make_shared<Heal>(34, 6, 4), std::make_shared<Weakness>(10, 8, 4),
                    std::make_shared<RetentionOfEvil>(13, 9, 2), std::make_shared<Blessing>(13, 4, 10, 1),
                    std::make_shared<PathOfExile>(13, 11)};
        default:
            return {};
    }
}

void skillholder::lowerFlags() {
    skl_bash = skl_shdw_walk = skl_weakness = skl_retention = skl_exile = skl_haste = false;
}

// Upgrades change the skill objects in place, so a new game needs new objects; reusing the old
// ones would carry over their levels and cooldowns.
void skillholder::resetLists() {
    LEARNED_SKILLS.clear();
    SKILL_LIST_ROGUE = makeClassList(Player::class_rogue);
    SKILL_LIST_HUNTRESS = makeClassList(Player::class_huntress);
    SKILL_LIST_CLERIC = makeClassList(Player::class_cleric);
}

void skillholder::init() {
    closeLevelUp();
    resetLists();
    lowerFlags();
    drawBar();
}

void skillholder::clear() {
    closeLevelUp();
    removeBar();
    resetLists();
    lowerFlags();
}

// Each skill is ticked before its button is refreshed, so the text shows the count after this
// turn. A skill that is not ticked is still refreshed.
void skillholder::Update(bool hitmonster) {
    for (size_t i = 0; i < LEARNED_SKILLS.size(); ++i) {
        SkillBase& skill = *LEARNED_SKILLS[i];
        if (skill.activated || hitmonster) skill.Update();
        refreshButton(i, false);
    }
}

void skillholder::DeactivateAll() {
    for (const SkillPtr& skill : LEARNED_SKILLS)
        if (skill->activated) skill->Deactivate();
}

// Compares the dynamic type, not the pointer, so another object of the same skill class counts as
// learned whatever its level.
bool skillholder::isLearned(const SkillBase& skill) const {
    for (const SkillPtr& learned : LEARNED_SKILLS)
        if (typeid(*learned) == typeid(skill)) return true;
    return false;
}

platform::Value skillholder::SaveSkills() {
    platform::Value list = platform::Value::newList();
    for (const SkillPtr& skill : LEARNED_SKILLS) list.asList()->push_back(skill->toRecord());
    return list;
}

// A stored level outside 1..max is brought inside it, and a skill named twice is learned
// once, so that a damaged record cannot break the bar's rules.
void skillholder::LoadSkills(const platform::Value& stored) {
    closeLevelUp();
    LEARNED_SKILLS.clear();
    if (platform::ListPtr list = stored.asList()) {
        for (const platform::Value& entry : *list) {
            platform::RecordPtr record = entry.asRecord();
            // Anything that is not a record, and whatever follows once three skills are learned,
            // is passed over without ending the load.
            if (!record || LEARNED_SKILLS.size() >= skills_max_to_learn) continue;
            const std::string name = platform::field(*record, "NAME").asText();
            for (const auto* classList : {&SKILL_LIST_ROGUE, &SKILL_LIST_HUNTRESS, &SKILL_LIST_CLERIC}) {
                SkillPtr found;
                for (const SkillPtr& skill : *classList)
                    if (!found && skill->isNamed(name)) found = skill;
                if (!found) continue;
                if (!isLearned(*found)) {
                    const uint32_t lvl = platform::field(*record, "skill_lvl").asUnsigned(1);
                    // Only the name and the level are read from the stored record. A stored 0
                    // becomes 1.
                    found->skill_lvl = std::min(std::max(lvl, 1u), found->skill_lvl_max);
                    LEARNED_SKILLS.push_back(found);
                }
                break;
            }
        }
    }
    // This runs even if the stored value is no list, leaving an empty bar in place of the old
    // buttons.
    drawBar();
}

// An index past the list is ignored. The update runs even when the skill is still cooling, and one
// that has just become active gets its first tick here.
void skillholder::tapSkill(size_t i) {
    if (i >= LEARNED_SKILLS.size()) return;
    if (LEARNED_SKILLS[i]->enabled) LEARNED_SKILLS[i]->Activate();
    Update(false);
}
