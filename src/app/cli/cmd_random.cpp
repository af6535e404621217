// `random`: draws from the game's random source, for checking seeds and chances by hand.
#include <iostream>

#include "app/cli/cli_command.h"
#include "system/MathExtra.h"

namespace {
// Seeds the game's random source once, then prints the requested number of draws as a JSON array
// on one line. The same seed, bounds and count repeat the same output. The argument limits keep
// both bounds within 32 bits, so the casts lose nothing.
int run(cli::Args& args) {
    const auto seed = args.integer("--seed", 0, INT64_MAX);
    const auto min = args.integer("--min", 0, UINT32_MAX);
    const auto max = args.integer("--max", 0, UINT32_MAX);
    const auto count = args.optionalInteger("--count", 1, 1000000).value_or(1);
    args.finish();
    MathExtra::seed(static_cast<uint64_t>(seed));
    std::cout << "[";
    for (int64_t i = 0; i < count; ++i) {
        // The separator goes before every number but the first, so no comma trails.
        std::cout << (i ? ", " : "")
                  << MathExtra::getRandom(static_cast<uint32_t>(min), static_cast<uint32_t>(max));
    }
    std::cout << "]\n";
    return 0;
}
}  // namespace

MORVATH_CLI_COMMAND({"random", "random --seed S --min A --max B [--count N]",
                     "draws N numbers from the game's random source after seeding it", run});
