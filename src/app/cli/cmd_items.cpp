// `items`: makes N random items of a level from a seed and prints each item record as
// one JSON object a line, for checking the item tables by hand.
#include <iostream>

#include <nlohmann/json.hpp>

#include "app/cli/cli_command.h"
#include "objects/items/ItemBase.h"
#include "system/MathExtra.h"

namespace {

nlohmann::ordered_json record(const ItemBase& item) {
    if (item.type == ItemBase::type_none) return {{"type", 0}};
    nlohmann::ordered_json stats = nlohmann::ordered_json::array();
    for (const auto& s : item.STATS) {
        stats.push_back({{"stat_name", s.stat_name},
                         {"stat_value", s.stat_value},
                         {"stat_value2", s.stat_value2}});
    }
    return {{"frame", item.frame},
            {"item_name", item.item_name},
            {"lvl", item.lvl},
            {"type", item.type},
            {"rare", item.rare},
            {"STATS", stats},
            {"discription", item.discription},
            {"identified", item.identified},
            {"curced", item.curced},
            {"type_class", item.type_class},
            {"X", item.X},
            {"Y", item.Y},
            {"price", item.price},
            {"price_real", item.price_real},
            {"amount", item.amount}};
}

int run(cli::Args& args) {
    const auto level = args.integer("--level", 0, 1000);
    const auto count = args.integer("--count", 1, 1000000);
    const auto seed = args.integer("--seed", 0, INT64_MAX);
    const bool legendary = args.flag("--legendary");
    args.finish();
    MathExtra::seed(static_cast<uint64_t>(seed));
    for (int64_t i = 0; i < count; ++i) {
        ItemBase item(static_cast<uint32_t>(level));
        item.generate(legendary);
        std::cout << record(item).dump() << '\n';
    }
    return 0;
}

}  // namespace

MORVATH_CLI_COMMAND({"items", "items --level L --count N --seed S [--legendary]",
                     "makes N random items of level L and prints each record as a JSON line", run});
