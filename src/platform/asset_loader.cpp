#include "platform/asset_loader.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/bitmap.h"
#include "platform/debug_log.h"

#ifndef MORVATH_DEFAULT_ASSET_DIR
#define MORVATH_DEFAULT_ASSET_DIR "assets"
#endif

namespace platform {
namespace fs = std::filesystem;

namespace {
std::vector<std::string> stems(const std::string& dir, const std::string& ext) {
    std::vector<std::string> out;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ext) out.push_back(it->path().stem().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

// One frame rectangle, checked against the atlas picture.
bool readFrame(const nlohmann::json& entry, const Bitmap& bitmap, Rect& r) {
    const auto f = entry.find("frame");
    if (f == entry.end() || !f->is_object()) return false;
    for (const char* k : {"x", "y", "w", "h"}) {
        if (!f->contains(k) || !(*f)[k].is_number()) return false;
    }
    r = {(*f)["x"].get<double>(), (*f)["y"].get<double>(), (*f)["w"].get<double>(), (*f)["h"].get<double>()};
    return r.x >= 0 && r.y >= 0 && r.width > 0 && r.height > 0 && r.right() <= bitmap.width &&
           r.bottom() <= bitmap.height;
}
}  // namespace

std::string defaultAssetDir() {
    if (const char* env = std::getenv("MORVATH_ASSETS"); env && *env) return env;
    return MORVATH_DEFAULT_ASSET_DIR;
}

bool AssetFolder::exists() const {
    std::error_code ec;
    return fs::is_directory(dir_, ec);
}

std::vector<std::string> AssetFolder::pictureNames() const { return stems(dir_ + "/pictures", ".png"); }
std::vector<std::string> AssetFolder::atlasNames() const { return stems(dir_ + "/atlases", ".json"); }
std::vector<std::string> AssetFolder::soundNames() const { return stems(soundsDir(), ".wav"); }

std::vector<AssetRef> AssetFolder::everything() const {
    std::vector<AssetRef> out;
    for (auto& n : pictureNames()) out.push_back({AssetRef::Kind::Picture, n});
    for (auto& n : atlasNames()) out.push_back({AssetRef::Kind::Atlas, n});
    return out;
}

bool AssetFolder::load(const AssetRef& ref, AssetStore& store) const {
    return ref.kind == AssetRef::Kind::Picture ? loadPicture(ref.name, store) : loadAtlas(ref.name, store);
}

bool AssetFolder::loadPicture(const std::string& name, AssetStore& store) const {
    auto bitmap = loadPng(dir_ + "/pictures/" + name + ".png");  // says why when it cannot
    if (!bitmap) return false;
    store.addTexture(name, Texture::fromBitmap(std::move(*bitmap), name));
    return true;
}

bool AssetFolder::loadAtlas(const std::string& name, AssetStore& store) const {
    const std::string base = dir_ + "/atlases/" + name;
    std::ifstream in(base + ".json");
    const auto table = nlohmann::json::parse(in, nullptr, false);
    if (!in || table.is_discarded() || !table.is_object() || !table.contains("frames") ||
        !table["frames"].is_object()) {
        DebugLog::write("Atlas '" + name + "' has no readable frame table in " + dir_);
        return false;
    }
    std::string image = name + ".png";
    if (auto meta = table.find("meta"); meta != table.end() && meta->is_object() &&
                                        meta->contains("image") && (*meta)["image"].is_string()) {
        image = fs::path((*meta)["image"].get<std::string>()).filename().string();  // never leaves the folder
    }
    auto bitmap = loadPng(dir_ + "/atlases/" + image);
    if (!bitmap) {
        DebugLog::write("Atlas '" + name + "' has no picture " + image);
        return false;
    }
    auto atlas = std::make_shared<TextureAtlas>(name, std::make_shared<const Bitmap>(std::move(*bitmap)));
    for (auto it = table["frames"].begin(); it != table["frames"].end(); ++it) {
        Rect r;
        if (readFrame(it.value(), *atlas->bitmap(), r)) {
            atlas->addRegion(it.key(), r);
        } else {
            DebugLog::write("Atlas '" + name + "': frame '" + it.key() + "' is outside the picture or unreadable");
        }
    }
    store.addTextureAtlas(name, std::move(atlas));
    return true;
}

double AssetQueue::progress() const {
    if (refs_.empty()) return 1;
    return done() ? 1.0 : static_cast<double>(next_) / static_cast<double>(refs_.size());
}

double AssetQueue::loadSome(const AssetFolder& folder, AssetStore& store, size_t count) {
    for (size_t i = 0; i < count && !done(); ++i) folder.load(refs_[next_++], store);
    return progress();
}

void AssetQueue::loadAll(const AssetFolder& folder, AssetStore& store,
                         const std::function<void(double)>& onProgress) {
    if (refs_.empty() && onProgress) onProgress(1);
    while (!done()) {
        const double p = loadSome(folder, store, 1);
        if (onProgress) onProgress(p);
    }
}

}  // namespace platform
