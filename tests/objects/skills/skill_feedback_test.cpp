// What each skill plays and shows over the hero when it fires.
#include <gtest/gtest.h>

#include "objects/effects/PopUp.h"
#include "objects/skills/skill_fixture.h"
#include "platform/headless/headless_sound.h"
#include "system/SoundManager.h"

namespace {

// The states of the pop-ups over the hero.
std::vector<uint32_t> popUpsOver(const Player& hero) {
    std::vector<uint32_t> states;
    // Looks at direct children only and skips those that are not pop-ups; the states come out in
    // child order.
    for (const auto& child : hero.children())
        if (auto* p = dynamic_cast<const PopUp*>(child.get())) states.push_back(p->state());
    return states;
}

}  // namespace

TEST_F(SkillTest, EachSkillsSoundAndPopUp) {
    auto device = std::make_unique<platform::HeadlessSound>();
    // Taken before the move below empties the pointer; it gives access to the recorded calls while
    // the device is installed.
    platform::HeadlessSound& sound = *device;
    platform::setSoundDevice(std::move(device));
    SoundManager::getInstance().clear();
    struct Row {
        const char* name;
        const char* effect;  // "" for none
        uint32_t popUp;      // 0 for none
    };
    // Matched by a running index, not by name: five rogue skills, four huntress skills, then five
    // cleric skills. A skill added to or moved in a class list needs the same change here.
    const Row rows[] = {
        {"Great Vitality", "snd_effects_extra_vit", PopUp::state_yellowpower},
        {"Dragon Scale", "snd_effect_armor", PopUp::state_greenpower},
        {"Bash", "snd_effects_bush_on", PopUp::state_rings},
        {"Jump", "playerhit_magic", 0},
        {"Life Steal", "playerhit_magic", PopUp::state_rings},
        {"Critical Shoot", "snd_effect_critical_bow", PopUp::state_yellowpower},
        {"Trap", "", 0},
        {"Shadow Walk", "snd_effects_spell", 0},
        {"Dodge", "playerhit_magic", PopUp::state_rings},
        {"Healing", "snd_effects_spell", PopUp::state_greenpower},
        {"Weakness", "snd_effects_spell", PopUp::state_rings},
        {"Evil Retention", "snd_effects_spell", PopUp::state_rings},
        {"Blessing", "snd_effect_burn", PopUp::state_yellowpower},
        {"Exile", "snd_effect_burn", PopUp::state_yellowpower},
    };
    size_t checked = 0;
    for (const auto* list : {&skillholder::getInstance().SKILL_LIST_ROGUE, &skillholder::getInstance().SKILL_LIST_HUNTRESS,
                             &skillholder::getInstance().SKILL_LIST_CLERIC}) {
        for (const SkillPtr& skill : *list) {
            // Stops before a read past the rows when the lists hold more skills; the count after
            // the loops catches lists that hold fewer.
            ASSERT_LT(checked, std::size(rows));
            const Row& row = rows[checked++];
            SCOPED_TRACE(row.name);
            // Stops at the first name out of step, as all later rows would be compared with the
            // wrong skill.
            ASSERT_EQ(skill->NAME, row.name);
            // Clears the pop-ups of the skill before, just as the recorded calls are cleared
            // below, so that only this activation is seen.
            hero->removeChildren();
            hero->health = 5;  // so that Healing and Great Vitality heal (a bubble, no pop-up)
            sound.clearCalls();
            skill->Activate();
            std::vector<std::string> effects;
            for (const auto& c : sound.calls())
                if (c.kind == platform::SoundCall::Kind::Effect) effects.push_back(c.name);
            // Whole lists are compared, so a second effect or an unexpected one fails as well as
            // an absent one.
            const std::vector<std::string> expected =
                *row.effect ? std::vector<std::string>{SoundManager::assetOf(row.effect)} : std::vector<std::string>{};
            EXPECT_EQ(effects, expected);
            EXPECT_EQ(popUpsOver(*hero), row.popUp ? std::vector<uint32_t>{row.popUp} : std::vector<uint32_t>{});
            // Takes back the skill's changes to the hero before the next row. Coming after the
            // checks, it cannot add to what they see.
            skill->Deactivate();
        }
    }
    EXPECT_EQ(checked, std::size(rows));
    SoundManager::getInstance().clear();
    platform::setSoundDevice(nullptr);
}
