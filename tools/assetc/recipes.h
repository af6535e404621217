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
    Rgba key(char c) const { return palette.get(c); }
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
