// `monkey`: random input of every kind to the whole program, the game's rules checked after
// every event; the first broken rule prints the event and a script that plays it back.
#include <fstream>
#include <iostream>

#include "app/bot/monkey.h"
#include "app/cli/cli_command.h"

namespace {

int run(cli::Args& args) {
    bot::MonkeyOptions o;
    o.seed = uint64_t(args.optionalInteger("--seed", 0, int64_t(1) << 40).value_or(1));
    o.events = uint64_t(args.optionalInteger("--events", 1, int64_t(1) << 40).value_or(10000));
    const auto script = args.value("--script");
    // Without the option the depth is 0, outside the 1 to 25 it takes, and that value means
    // starting at the title screens.
    o.fromDepth = int32_t(args.optionalInteger("--from-depth", 1, 25).value_or(0));
    o.cls = uint32_t(args.optionalInteger("--class", 0, 2).value_or(0));
    o.difficulty = uint32_t(args.optionalInteger("--difficulty", 0, 1).value_or(0));
    o.assetDir = args.value("--assets").value_or("");
    args.finish();
    if (!cli::usableAssets("monkey", o.assetDir)) return 1;
    // The callback is stored in o and also refers to o, which works because o lives until run
    // returns. It writes to standard error, leaving standard output to the single JSON line.
    o.progress = [&o](uint64_t n) { std::cerr << "monkey: " << n << " of " << o.events << " events\n"; };
    const bot::MonkeyResult r = bot::runMonkey(o);
    // Printed before the outcome is looked at, so a run that broke a rule gives its JSON line too.
    std::cout << r.json() << std::endl;
    if (r.broken.empty()) return 0;
    std::cerr << "monkey: after event " << r.broken_at << ": " << r.broken << "\n";
    if (script) {
        // The seed named in the hint is the script's own, not o.seed: the script holds only the
        // input since the last start, so the two belong together.
        std::ofstream(*script) << r.script;
        std::cerr << "monkey: play it back with morvath --headless --seed " << r.script_seed << " --script " << *script
                  << "\n";
    } else {
        // Without a file the script follows the hint on standard error, so it does not mix with
        // the JSON.
        std::cerr << "monkey: the script that plays it back (morvath --headless --seed " << r.script_seed
                  << " --script FILE):\n"
                  << r.script;
    }
    return 1;
}

}  // namespace

MORVATH_CLI_COMMAND({"monkey", "monkey [--seed S] [--events N] [--script FILE] [--from-depth D [--class C] [--difficulty F]] "
                     "[--assets DIR]",
                     "random input of every kind to the whole program, the game's rules checked after every event; "
                     "the first broken rule prints the event number and a script that plays it back (to FILE with "
                     "--script); --from-depth D starts every run from the saved game deep-save makes for depth D",
                     run});
