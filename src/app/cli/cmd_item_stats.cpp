// `item-stats`: makes N random items of a level from a seed and counts them by kind, by
// rarity, by name, and how many are cursed and unidentified: the tables' chances at a glance.
#include <iostream>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "app/cli/cli_command.h"
#include "objects/items/ItemBase.h"
#include "system/MathExtra.h"

namespace {

// Generates items one after another from a seeded source and prints only tallies, so the memory
// used grows with the number of different types, rarities and names rather than with the count.
// run seeds before the first item, which makes a run repeatable, and counts turns each finished
// tally into a JSON object.
nlohmann::ordered_json counts(const std::map<std::string, uint64_t>& m) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [key, n] : m) out[key] = n;
    return out;
}

int run(cli::Args& args) {
    const auto level = args.integer("--level", 0, 1000);
    const auto count = args.integer("--count", 1, 100000000);
    const auto seed = args.integer("--seed", 0, INT64_MAX);
    const bool legendary = args.flag("--legendary");
    args.finish();
    MathExtra::seed(static_cast<uint64_t>(seed));
    std::map<uint32_t, uint64_t> by_type, by_rarity;
    std::map<std::string, uint64_t> by_name;
    uint64_t cursed = 0, unidentified = 0;
    for (int64_t i = 0; i < count; ++i) {
        ItemBase item(static_cast<uint32_t>(level));
        item.generate(legendary);
        ++by_type[item.type];
        // An item of type_none is counted by type only. The by_type numbers therefore add up to
        // count, while by_rarity and by_name add up to count less those empty results.
        if (item.type == ItemBase::type_none) continue;
        ++by_rarity[item.rare];
        ++by_name[item.item_name];
        cursed += item.curced ? 1 : 0;
        unidentified += item.identified ? 0 : 1;
    }
    // The numeric keys become text because JSON object keys are strings. The new maps sort them as
    // text, so a key "10" is printed before "2".
    std::map<std::string, uint64_t> types, rarities;
    for (const auto& [k, n] : by_type) types[std::to_string(k)] = n;
    for (const auto& [k, n] : by_rarity) rarities[std::to_string(k)] = n;
    const nlohmann::ordered_json out = {{"level", level},   {"count", count},
                                        {"seed", seed},     {"legendary", legendary},
                                        {"by_type", counts(types)},
                                        {"by_rarity", counts(rarities)},
                                        {"by_name", counts(by_name)},
                                        {"cursed", cursed}, {"unidentified", unidentified}};
    std::cout << out.dump(2) << '\n';
    return 0;
}

}  // namespace

MORVATH_CLI_COMMAND({"item-stats", "item-stats --level L --count N --seed S [--legendary]",
                     "counts N random items of level L by kind, rarity and name, cursed and unidentified",
                     run});
