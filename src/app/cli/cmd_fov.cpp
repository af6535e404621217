// `fov`: what the hero sees from a cell of a depth (0 out of sight, 1 edge, 2 clear).
#include <iostream>

#include <nlohmann/json.hpp>

#include "app/cli/world_cli.h"
#include "system/MathExtra.h"
#include "system/world_generator.h"

namespace {
// Rebuilds a depth from a seed, works out the view from one cell and prints the resulting map. The
// seed must be set before buildDepth for the grid to be repeatable. The view is then computed on
// the shared world_generator instance, which also holds the map that is printed.
int run(cli::Args& args) {
    const auto depth = uint32_t(args.integer("--depth", 0, world_cli::MAX_DEPTH));
    const auto seed = args.integer("--seed", 0, INT64_MAX);
    const auto radius = uint32_t(args.optionalInteger("--radius", 0, 100).value_or(5));
    MathExtra::seed(uint64_t(seed));
    world_cli::buildDepth(depth);
    const auto [x, y] = world_cli::cellArg(args, "--at");
    args.finish();
    auto& world = world_generator::getInstance();
    world.TrueSight(x, y, radius);
    nlohmann::json fov = nlohmann::json::array();
    // The outer index is the column, so the value for a cell is read as fov[x][y], not row by row.
    for (size_t cx = 0; cx < world.FOVMap.width(); ++cx) {
        fov.push_back(std::vector<uint32_t>(world.FOVMap[cx].begin(), world.FOVMap[cx].end()));
    }
    std::cout << nlohmann::json{{"fov", std::move(fov)}}.dump() << "\n";
    return 0;
}
}  // namespace

MORVATH_CLI_COMMAND({"fov", "fov --depth D --seed S --at X Y [--radius R]",
                     "the field of view from cell X Y of depth D (radius 5 unless given)", run});
