#include "recipes.h"

namespace assetc {

std::vector<PictureRecipe>& pictureRecipes() {
    static std::vector<PictureRecipe> list;
    return list;
}

std::vector<AtlasRecipe>& atlasRecipes() {
    static std::vector<AtlasRecipe> list;
    return list;
}

}  // namespace assetc
