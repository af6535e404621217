/*
 * Keeps the lists of art drawn by code and hands painted emblems to the generators. The lists are
 * statics inside functions, so they are built on first use and a recipe can register during static
 * initialisation, whatever order the source files are initialised in.
 */
#include "recipes.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <mutex>

namespace assetc {

std::vector<PictureRecipe>& pictureRecipes() {
    static std::vector<PictureRecipe> list;
    return list;
}

platform::Bitmap GenContext::emblem(const std::string& name) const {
    static std::mutex mutex;
    static std::map<std::string, std::vector<Frame>> cache;  // by source folder
    // Jobs on several threads may ask at once. The first call for a folder parses its files under
    // the lock, and the others wait and then find the cache filled.
    std::lock_guard<std::mutex> lock(mutex);
    auto it = cache.find(assetsDir);
    if (it == cache.end()) {
        std::vector<Frame> frames;
        Diagnostics quiet;
        Diagnostics& report = diag ? *diag : quiet;
        const std::filesystem::path dir = std::filesystem::path(assetsDir) / "emblems";
        std::vector<std::filesystem::path> files;
        std::error_code ec;
        if (std::filesystem::is_directory(dir, ec))
            for (const auto& e : std::filesystem::directory_iterator(dir))
                if (e.path().extension() == ".spr") files.push_back(e.path());
        // Sorted so that the files are parsed in the same order on every run; the search below
        // returns the first frame with a matching name.
        std::sort(files.begin(), files.end());
        for (const auto& f : files) parseSprFile(f.string(), palette, frames, report);
        it = cache.emplace(assetsDir, std::move(frames)).first;
    }
    for (const Frame& f : it->second)
        if (f.name == name) return f.bitmap;
    if (diag) diag->warn(assetsDir + "/emblems", "no emblem '" + name + "'");
    return platform::Bitmap(1, 1);
}

std::vector<AtlasRecipe>& atlasRecipes() {
    static std::vector<AtlasRecipe> list;
    return list;
}

}  // namespace assetc
