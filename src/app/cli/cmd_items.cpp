// `items`: makes N random items of a level from a seed and prints each item record as
// one JSON object a line, for checking the item tables by hand.
#include <iostream>

#include <nlohmann/json.hpp>

#include "app/cli/cli_command.h"
#include "objects/items/ItemBase.h"
#include "objects/items/ItemJson.h"
#include "system/MathExtra.h"

namespace {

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
        const auto line = item.type == ItemBase::type_none ? nlohmann::ordered_json{{"type", 0}}
                                                           : itemJson(item);
        std::cout << line.dump() << '\n';
    }
    return 0;
}

}  // namespace

MORVATH_CLI_COMMAND({"items", "items --level L --count N --seed S [--legendary]",
                     "makes N random items of level L and prints each record as a JSON line", run});
