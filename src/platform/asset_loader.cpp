/*
 * Finds the folder of compiled assets, lists its pieces by file name and decodes them into an
 * AssetStore. AssetFolder keeps just a path and reads the disk anew for each listing or load,
 * while AssetQueue holds a list of pieces and a position that moves forward through it. A decoded
 * picture must pass the memory bound before the store takes it. A piece that fails gives false,
 * and the queue goes on to the next.
 */
#include "platform/asset_loader.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/bitmap.h"
#include "platform/debug_log.h"

// A host without a program path (the browser's preloaded files) may name its own place.
#ifndef MORVATH_FALLBACK_ASSET_DIR
#define MORVATH_FALLBACK_ASSET_DIR "assets"
#endif

namespace platform {
namespace fs = std::filesystem;

namespace {
std::vector<std::string> stems(const std::string& dir, const std::string& ext) {
    std::vector<std::string> out;
    std::error_code ec;
    // With the error code nothing is thrown here: a missing folder yields an empty list, and an
    // error midway ends the listing with the names found so far. Directory order is unspecified,
    // hence the sort below.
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
    // The right and bottom edges may touch the border: in a picture 64 wide, x 48 with w 16 ends
    // at 64 and passes, w 17 does not.
    return r.x >= 0 && r.y >= 0 && r.width > 0 && r.height > 0 && r.right() <= bitmap.width &&
           r.bottom() <= bitmap.height;
}

// The folder of the running program, or "" where the system cannot tell.
fs::path programFolder() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : self.parent_path();
}
}  // namespace

std::vector<std::string> assetDirCandidates() {
    const fs::path bin = programFolder();
    if (bin.empty()) return {MORVATH_FALLBACK_ASSET_DIR};
    return {(bin / "assets").string(), (bin.parent_path() / "share" / "morvath").string()};
}

std::string defaultAssetDir() {
    // A folder from the environment is returned without a look inside, and an empty variable
    // counts as unset. The candidate list has at least one entry on either path, so front() below
    // is valid.
    if (const char* env = std::getenv("MORVATH_ASSETS"); env && *env) return env;
    const auto candidates = assetDirCandidates();
    for (const std::string& dir : candidates)
        if (AssetFolder(dir).unusable().empty()) return dir;
    return candidates.front();
}

std::string noAssetsMessage(const std::string& dir, bool named) {
    const std::string problem = AssetFolder(dir).unusable();
    std::string where = dir + " (" + (problem.empty() ? "unreadable" : problem) + ")";
    if (!named) {  // every place searched, so that the player sees where the game looked
        where.clear();
        for (const std::string& candidate : assetDirCandidates()) where += (where.empty() ? "" : " or ") + candidate;
    }
    return "no compiled assets in " + where +
           ": build them with `cmake --build build`, or name a compiled asset folder with --assets DIR"
           " or MORVATH_ASSETS=DIR";
}

std::string AssetFolder::unusable() const {
    // This test comes first because a missing folder also lists as empty, and the two would
    // otherwise look the same.
    if (!exists()) return "missing";
    return everything().empty() ? "empty" : "";
}

bool AssetFolder::exists() const {
    std::error_code ec;
    return fs::is_directory(dir_, ec);
}

std::vector<std::string> AssetFolder::pictureNames() const { return stems(dir_ + "/pictures", ".png"); }
std::vector<std::string> AssetFolder::atlasNames() const { return stems(dir_ + "/atlases", ".json"); }
std::vector<std::string> AssetFolder::soundNames() const {
    auto names = stems(soundsDir(), ".wav");
    for (auto& n : stems(soundsDir(), ".ogg")) names.push_back(std::move(n));
    // Two sorted lists joined are not sorted, and unique() drops only neighbours. Sorting again
    // puts a name that has both a .wav and an .ogg side by side, so it is listed once.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

std::vector<AssetRef> AssetFolder::everything() const {
    // Pictures come before atlases, so a queue filled from this list gives pictures the first
    // claim on the memory bound.
    std::vector<AssetRef> out;
    for (auto& n : pictureNames()) out.push_back({AssetRef::Kind::Picture, n});
    for (auto& n : atlasNames()) out.push_back({AssetRef::Kind::Atlas, n});
    return out;
}

bool AssetFolder::load(const AssetRef& ref, AssetStore& store) const {
    return ref.kind == AssetRef::Kind::Picture ? loadPicture(ref.name, store) : loadAtlas(ref.name, store);
}

namespace {
// Whether the store can take one more picture within the folder's memory bound.
bool withinBound(const AssetStore& store, const Bitmap& bitmap, const std::string& dir, const std::string& what) {
    // The bound covers all the store already holds, whichever folder it came from, and an entry
    // about to be replaced under the same name still counts. A 4096 by 4096 picture takes 64 MB at
    // 4 bytes a pixel, so two fill the 128 MB exactly and a further one is refused.
    if (store.pixelBytes() + bitmap.pixels.size() <= kMaxAssetBytes) return true;
    DebugLog::write("The pictures of " + dir + " take more than " + std::to_string(kMaxAssetBytes >> 20) +
                    " MB; " + what + " is not loaded");
    return false;
}
}  // namespace

bool AssetFolder::loadPicture(const std::string& name, AssetStore& store) const {
    auto bitmap = loadPng(dir_ + "/pictures/" + name + ".png");  // says why when it cannot
    // The bound is checked before the move below, while the bitmap still owns its pixels.
    if (!bitmap || !withinBound(store, *bitmap, dir_, "the picture '" + name + "'")) return false;
    store.addTexture(name, Texture::fromBitmap(std::move(*bitmap), name));
    return true;
}

bool AssetFolder::loadAtlas(const std::string& name, AssetStore& store) const {
    const std::string base = dir_ + "/atlases/" + name;
    std::ifstream in(base + ".json");
    // The last argument turns exceptions off: malformed JSON comes back as a discarded value and
    // is handled below.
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
    if (!withinBound(store, *bitmap, dir_, "the atlas '" + name + "'")) return false;
    // The atlas takes over the pixels here, so the frames below are checked against
    // atlas->bitmap(), not the moved-from local. A bad frame is skipped alone; the atlas is stored
    // even if no frame passes.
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
    // With 1 of 4 pieces taken this gives 0.25.
    return done() ? 1.0 : static_cast<double>(next_) / static_cast<double>(refs_.size());
}

double AssetQueue::loadSome(const AssetFolder& folder, AssetStore& store, size_t count) {
    // The position advances whatever load() returns, so a broken piece counts towards progress and
    // is not tried again. That also guarantees that loadAll() ends.
    for (size_t i = 0; i < count && !done(); ++i) folder.load(refs_[next_++], store);
    return progress();
}

void AssetQueue::loadAll(const AssetFolder& folder, AssetStore& store,
                         const std::function<void(double)>& onProgress) {
    // The loop never runs for an empty queue, so its one report of completion is made here.
    if (refs_.empty() && onProgress) onProgress(1);
    while (!done()) {
        const double p = loadSome(folder, store, 1);
        if (onProgress) onProgress(p);
    }
}

}  // namespace platform
