// `catalogue`: the monster catalogue of one depth and difficulty, record by record, with
// the values a monster made from each record holds.
#include <iostream>
#include <nlohmann/json.hpp>

#include "app/cli/cli_command.h"
#include "lang.h"
#include "objects/creatures/MonsterBase.h"
#include "objects/creatures/MonsterTypes.h"

namespace {

using Json = nlohmann::ordered_json;

// Builds one JSON object keyed by monster kind and prints it. run checks the arguments, sets the
// language, then makes the tables for that depth and difficulty; the language comes first so that
// any text the tables take from it is in the requested one. Each entry holds the record's own
// fields and, under "monster", the fields of a MonsterBase constructed from that record, so the
// two can be compared side by side.
Json recordJson(const MonsterType& t) {
    Json r;
    r["MonsterName"] = t.MonsterName;
    r["LVL"] = t.LVL;
    r["hp"] = t.hp;
    r["armor"] = t.armor;
    r["dmg"] = t.dmg;
    r["dodge"] = t.dodge;
    r["sprite_frame"] = t.sprite_frame;
    r["range"] = t.range;
    r["blood"] = t.blood;
    // These three are optional in the record: a missing key means that the record leaves the value
    // unset, while the nested monster object shows a value for all three.
    if (t.missle_type) r["missle_type"] = *t.missle_type;
    if (t.drop_items) r["drop_items"] = *t.drop_items;
    if (t.can_move) r["can_move"] = *t.can_move;
    return r;
}

Json monsterJson(const MonsterBase& m) {
    return Json{{"type", m.type},           {"sprite_frame", m.sprite_frame},
                {"lvl", m.lvl},             {"health", m.health},
                {"health_max", m.health_max}, {"armor", m.armor},
                {"dodge", m.dodge},         {"damage", m.damage},
                {"range", m.range},         {"blood_color", m.blood_color},
                {"missle_type", m.missle_type}, {"drop_items", m.drop_items},
                {"can_move", m.can_move}};
}

int run(cli::Args& args) {
    const auto depth = args.integer("--depth", 0, 1000);
    const auto difficulty = args.integer("--difficulty", 0, 1);
    const std::string language = args.value("--lang").value_or("en");
    args.finish();
    if (language != "en" && language != "ru") throw cli::UsageError("--lang must be en or ru");
    lang::SetLang(language == "ru" ? lang::_LANG_RUSSIAN : lang::_LANG_ENGLISH);

    const MonsterTypes types{uint32_t(depth), uint32_t(difficulty)};
    Json out = Json::object();
    for (const auto& kind : MonsterTypes::kinds()) {
        // kind.record is a pointer to member, so this picks the kind's record out of the tables
        // just built. The reference holds because types outlives the loop.
        const MonsterType& record = types.*kind.record;
        Json entry = recordJson(record);
        entry["monster"] = monsterJson(*std::make_shared<MonsterBase>(record));
        // An ordered_json keeps insertion order, so the output follows the order of kinds().
        out[kind.field] = entry;
    }
    std::cout << out.dump(2) << "\n";
    return 0;
}

}  // namespace

MORVATH_CLI_COMMAND({"catalogue", "catalogue --depth D --difficulty 0|1 [--lang en|ru]",
                     "the monster kinds of a depth and difficulty, as records and as monsters", run});
