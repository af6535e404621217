// The dump's "skills": the learned skills in bar order with what the bar shows under each
// icon, the six flags, and the level-up screen's offers while it is open.
#include <nlohmann/json.hpp>

#include "app/game/state_dump.h"
#include "system/skillholder.h"

namespace {

void skills(nlohmann::json& out) {
    const skillholder& bar = skillholder::getInstance();
    nlohmann::json learned = nlohmann::json::array();
    // Skills come out in LEARNED_SKILLS order, and the same index i is used below to find the
    // button that goes with each one.
    for (size_t i = 0; i < skillholder::getInstance().LEARNED_SKILLS.size(); ++i) {
        const SkillBase& s = *skillholder::getInstance().LEARNED_SKILLS[i];
        // The button list may be shorter than the skill list, so the index is checked before the
        // caption is read. With three skills and two buttons, the third skill gets an empty text
        // instead of a read past the end.
        const auto& buttons = bar.barButtons();
        learned.push_back({{"name", s.NAME},
                           {"sprite_frame", s.sprite_frame},
                           {"skill_lvl", s.skill_lvl},
                           {"colddown", s.colddown},
                           {"colddown_reset", s.colddown_reset},
                           {"deactivate_turns", s.deactivate_turns},
                           {"enabled", s.enabled},
                           {"activated", s.activated},
                           {"text", i < buttons.size() ? buttons[i].text->text : ""}});
    }
    // Stays null while the level-up screen is closed, so a reader can tell that from an open
    // screen with an empty offers list.
    nlohmann::json levelup = nullptr;
    if (bar.opened) {
        nlohmann::json offers = nlohmann::json::array();
        // Name and level come from two parallel lists. Both must keep the same order, and the
        // level list must be at least as long as this one, because only this one bounds the loop.
        for (size_t i = 0; i < bar.SKILLS_LIST_SORTED_TO_LEARN.size(); ++i)
            offers.push_back({{"name", bar.SKILLS_LIST_SORTED_TO_LEARN[i]->NAME},
                              {"label", skillholder::offerLabel(bar.SKILLS_LIST_SORTED_TO_LEARN_lvls[i])}});
        levelup = {{"offers", std::move(offers)}, {"selected", bar.selected_skill_index}};
    }
    out["skills"] = {{"learned", std::move(learned)},
                     {"flags",
                      {{"skl_bash", bar.skl_bash},
                       {"skl_shdw_walk", bar.skl_shdw_walk},
                       {"skl_weakness", bar.skl_weakness},
                       {"skl_retention", bar.skl_retention},
                       {"skl_exile", bar.skl_exile},
                       {"skl_haste", bar.skl_haste}}},
                     {"levelup", std::move(levelup)}};
}

}  // namespace

MORVATH_DUMP_SECTION(skills);
