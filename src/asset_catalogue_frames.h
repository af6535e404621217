#pragma once
// The frame table of the asset catalogue, one row per frame name (asset_catalogue_frames.cpp).
#include <vector>

#include "asset_catalogue.h"

namespace asset_catalogue {
const std::vector<FrameName>& frameTable();
}
