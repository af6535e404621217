/*
 * Builds the grid of a depth in the shared world_generator and reads that grid back as checked
 * cell arguments or as JSON. buildDepth has to run first, because cellArg and levelJson work on
 * whatever grid the generator holds at that moment. The depth given to levelJson is only written
 * out and selects nothing.
 */
#include "app/cli/world_cli.h"

#include "objects/TileSets.h"
#include "platform/asset_loader.h"
#include "system/world_generator.h"

namespace world_cli {

void buildDepth(uint32_t depth) {
    auto& world = world_generator::getInstance();
    if (depth == 0) {
        world.make_town();
        return;
    }
    const int32_t tier = TileSets::tierForDepth(depth);
    world.init(35, 35, tier, TileSets::lightFrameForTier(tier));
    // The argument is true for depth 25 alone.
    world.generate(depth == MAX_DEPTH);
}

std::pair<uint32_t, uint32_t> cellArg(cli::Args& args, const std::string& name) {
    const auto v = args.values(name, 2);
    if (!v) throw cli::UsageError("missing " + name + " X Y");
    const auto& map = world_generator::getInstance().TileMap;
    // The last valid index is the limit, so a map 35 wide takes 0 to 34. The cast comes before the
    // subtraction so that a width of 0 gives -1 and does not wrap.
    const int64_t x = cli::Args::parseInteger(name, (*v)[0], 0, int64_t(map.width()) - 1);
    const int64_t y = cli::Args::parseInteger(name, (*v)[1], 0, int64_t(map.height()) - 1);
    return {uint32_t(x), uint32_t(y)};
}

nlohmann::ordered_json levelJson(uint32_t depth) {
    const auto& world = world_generator::getInstance();
    const auto& map = world.TileMap;
    nlohmann::ordered_json cells = nlohmann::ordered_json::array(), passable = nlohmann::ordered_json::array();
    // The outer arrays are columns: a reader finds a cell at cells[x][y], not at [y][x].
    for (size_t x = 0; x < map.width(); ++x) {
        nlohmann::ordered_json column = nlohmann::ordered_json::array(), walk = nlohmann::ordered_json::array();
        for (size_t y = 0; y < map.height(); ++y) {
            column.push_back(map[x][y]._sprite_frame);
            walk.push_back(map[x][y]._passable);
        }
        cells.push_back(std::move(column));
        passable.push_back(std::move(walk));
    }
    return {{"depth", depth},
            {"width", map.width()},
            {"height", map.height()},
            {"start", {world.START_X, world.START_Y}},
            {"end", {world.END_X, world.END_Y}},
            {"cells", std::move(cells)},
            {"passable", std::move(passable)}};
}

std::string assetDirArg(cli::Args& args) {
    return args.value("--assets").value_or(platform::defaultAssetDir());
}

}  // namespace world_cli
