#pragma once
// The program's icon for desktops and package managers, at the sizes they ask for.
#include <string>

#include "diagnostics.h"
#include "recipes.h"

namespace assetc {

// Sizes in pixels, square.
inline constexpr int kIconSizes[] = {32, 48, 64, 128, 256, 512};

// Writes morvath_N.png into `dir` for each size; false after reporting what failed.
bool writeIcons(const GenContext& g, const std::string& dir, Diagnostics& diag);

}  // namespace assetc
