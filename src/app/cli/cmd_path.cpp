// `path`: the way the path search finds between two cells of a depth.
#include <iostream>

#include <nlohmann/json.hpp>

#include "app/cli/world_cli.h"
#include "system/MathExtra.h"
#include "system/PathFinder.h"
#include "system/world_generator.h"

namespace {
// Rebuilds a depth from a seed, asks PathFinder for a way between two of its cells and prints the
// cells of that way. Seeding comes before buildDepth so that the same arguments search the same
// grid, which is taken from the shared world_generator instance.
int run(cli::Args& args) {
    const auto depth = uint32_t(args.integer("--depth", 0, world_cli::MAX_DEPTH));
    const auto seed = args.integer("--seed", 0, INT64_MAX);
    MathExtra::seed(uint64_t(seed));
    world_cli::buildDepth(depth);
    const auto [fx, fy] = world_cli::cellArg(args, "--from");
    const auto [tx, ty] = world_cli::cellArg(args, "--to");
    args.finish();
    const auto path = PathFinder::getBestPath(int32_t(fx), int32_t(fy), int32_t(tx), int32_t(ty),
                                              world_generator::getInstance().TileMap);
    nlohmann::json cells = nlohmann::json::array();
    // Cells keep the order in which the search returns them, each as an [x, y] pair. An empty
    // result prints as an empty list.
    for (const auto& node : path) cells.push_back({node.x, node.y});
    std::cout << nlohmann::json{{"path", std::move(cells)}}.dump() << "\n";
    return 0;
}
}  // namespace

MORVATH_CLI_COMMAND({"path", "path --depth D --seed S --from X Y --to X Y",
                     "the path search's way between two cells of depth D", run});
