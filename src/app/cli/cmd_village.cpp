// `village`: the fixed village grid (depth 0), as JSON (and a picture).
#include <iostream>

#include "app/cli/world_cli.h"

namespace {
int run(cli::Args& args) {
    const auto png = args.value("--png");
    const std::string assets = world_cli::assetDirArg(args);
    args.finish();
    world_cli::buildDepth(0);
    if (png) world_cli::savePng(0, *png, assets);
    std::cout << world_cli::levelJson(0).dump() << "\n";
    return 0;
}
}  // namespace

MORVATH_CLI_COMMAND({"village", "village [--png FILE] [--assets DIR]",
                     "the village grid as JSON; --png draws it", run});
