// `level`: the grid of a dungeon depth as entering it builds it, as JSON (and a picture).
#include <iostream>

#include "app/cli/world_cli.h"
#include "system/MathExtra.h"

namespace {
int run(cli::Args& args) {
    const auto depth = uint32_t(args.integer("--depth", 0, world_cli::MAX_DEPTH));
    const auto seed = args.integer("--seed", 0, INT64_MAX);
    const auto png = args.value("--png");
    const std::string assets = world_cli::assetDirArg(args);
    args.finish();
    MathExtra::seed(uint64_t(seed));
    world_cli::buildDepth(depth);
    if (png) world_cli::savePng(depth, *png, assets);
    std::cout << world_cli::levelJson(depth).dump() << "\n";
    return 0;
}
}  // namespace

MORVATH_CLI_COMMAND({"level", "level --depth D --seed S [--png FILE] [--assets DIR]",
                     "the tile grid of depth D (0 to 25) made from seed S, as JSON; --png draws it", run});
