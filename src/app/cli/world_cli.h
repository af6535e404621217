#pragma once
// What the map commands (level, village, fov, path) share: building the grid of a
// depth exactly as entering it does, reading cells from the arguments, and writing a
// whole level as JSON or as a picture.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "app/cli/cli_command.h"

namespace world_cli {

constexpr int64_t MAX_DEPTH = 25;

// Seeds nothing: the caller seeds first. Depth 0 is the village.
void buildDepth(uint32_t depth);

// --NAME X Y, a cell of the current grid (a usage error otherwise).
std::pair<uint32_t, uint32_t> cellArg(cli::Args& args, const std::string& name);

// {"depth", "width", "height", "start", "end", "cells", "passable"} of the current grid.
nlohmann::ordered_json levelJson(uint32_t depth);

// The whole current grid drawn with the current tile atlas (first frame of each kind),
// every cell shown; loads the tile atlas from the asset folder when the store lacks it.
// Throws std::runtime_error when the file cannot be written.
void savePng(uint32_t depth, const std::string& path, const std::string& assetDir);

// --assets DIR, or the build's asset folder.
std::string assetDirArg(cli::Args& args);

}  // namespace world_cli
