// `skills`: a class's skill list as the game builds it: each skill's constructor values
// and, for levels 1 to 3, its description, and its cooldown and duration after upgrading
// to that level and while fired at that level.
#include <cxxabi.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <typeinfo>

#include "app/cli/cli_command.h"
#include "lang.h"
#include "objects/skills/Blessing.h"
#include "objects/skills/DragonScale.h"
#include "objects/skills/GreatVitality.h"
#include "objects/skills/Heal.h"
#include "platform/debug_log.h"
#include "system/skillholder.h"

namespace {

using Json = nlohmann::ordered_json;

std::string className(const SkillBase& s) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(typeid(s).name(), nullptr, nullptr, &status),
                                             std::free);
    return status == 0 && d ? d.get() : typeid(s).name();
}

// The bonus argument of the skills built with one.
void addBonus(Json& r, const SkillBase& s) {
    if (auto* v = dynamic_cast<const GreatVitality*>(&s)) r["vit_bonus"] = v->vitBonus();
    if (auto* d = dynamic_cast<const DragonScale*>(&s)) r["armor_bonus"] = d->armorBonus();
    if (auto* h = dynamic_cast<const Heal*>(&s)) r["heal_hp"] = h->healHp();
    if (auto* b = dynamic_cast<const Blessing*>(&s)) r["int_bonus"] = b->intBonus();
}

// Each level on a fresh record of its own, raised with Upgrade as a level-up does, then
// fired and ended to read the duration in force while it runs.
Json levelsOf(uint32_t cls, size_t index) {
    Json levels = Json::array();
    for (uint32_t lvl = 1; lvl <= 3; ++lvl) {
        const SkillPtr s = skillholder::makeClassList(cls)[index];
        for (uint32_t k = 1; k < lvl; ++k) s->Upgrade();
        Json l;
        l["skill_lvl"] = s->skill_lvl;
        l["discription"] = s->discription;
        l["colddown_reset"] = s->colddown_reset;
        l["deactivate_turns"] = s->deactivate_turns;
        s->Activate();
        l["deactivate_turns_when_fired"] = s->deactivate_turns;
        s->Deactivate();
        levels.push_back(l);
    }
    return levels;
}

int run(cli::Args& args) {
    const auto cls = uint32_t(args.integer("--class", 0, 2));
    const std::string language = args.value("--lang").value_or("en");
    args.finish();
    if (language != "en" && language != "ru") throw cli::UsageError("--lang must be en or ru, not '" + language + "'");
    lang::SetLang(language == "ru" ? lang::_LANG_RUSSIAN : lang::_LANG_ENGLISH);
    platform::DebugLogCapture quiet;  // firing a skill without a game asks for sounds that are not loaded

    Json list = Json::array();
    const std::vector<SkillPtr> skills = skillholder::makeClassList(cls);
    for (size_t i = 0; i < skills.size(); ++i) {
        const SkillBase& s = *skills[i];
        Json r;
        r["class"] = className(s);
        r["NAME"] = s.NAME;
        r["colddown_reset"] = s.colddown_reset;
        r["sprite_frame"] = s.sprite_frame;
        r["deactivate_turns"] = s.deactivate_turns;
        addBonus(r, s);
        r["skill_lvl_max"] = s.skill_lvl_max;
        r["levels"] = levelsOf(cls, i);
        list.push_back(r);
    }
    std::cout << Json{{"class", cls}, {"lang", language}, {"skills", list}}.dump(2) << "\n";
    return 0;
}

}  // namespace

MORVATH_CLI_COMMAND({"skills", "skills --class 0|1|2 [--lang en|ru]",
                     "a hero class's skills: constructor values, and description, cooldown and duration by level",
                     run});
