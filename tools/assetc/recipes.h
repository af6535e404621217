#pragma once
// Generated art: single pictures and atlas frames drawn by code rather than painted.
#include <functional>
#include <string>
#include <vector>

#include "palette.h"
#include "spr.h"

namespace assetc {

struct GenContext {
    const Palette& palette;
    std::string assetsDir;  // the source folder, for generators that draw painted emblems
    Diagnostics* diag = nullptr;
    Rgba key(char c) const { return palette.get(c); }
    // Frame `name` of assets/emblems/*.spr at its grid size (written with 'scale 1'); an
    // empty 1x1 picture with a warning when it is missing.
    platform::Bitmap emblem(const std::string& name) const;
};

struct PictureRecipe {
    std::string name;
    std::function<platform::Bitmap(const GenContext&)> make;
};

// Frames that code adds to an atlas (beside any .spr frames of the atlas's folder).
struct AtlasRecipe {
    std::string atlas;
    std::function<void(const GenContext&, std::vector<Frame>&)> make;
};

// Each file of generators registers its recipes here.
std::vector<PictureRecipe>& pictureRecipes();
std::vector<AtlasRecipe>& atlasRecipes();

struct RegisterPicture {
    RegisterPicture(std::string name, std::function<platform::Bitmap(const GenContext&)> make) {
        pictureRecipes().push_back({std::move(name), std::move(make)});
    }
};
struct RegisterAtlas {
    RegisterAtlas(std::string atlas, std::function<void(const GenContext&, std::vector<Frame>&)> make) {
        atlasRecipes().push_back({std::move(atlas), std::move(make)});
    }
};

}  // namespace assetc
