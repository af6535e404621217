#pragma once
// Reads a compiled asset folder into an AssetStore:
//   DIR/pictures/NAME.png                     single pictures
//   DIR/atlases/NAME.png + DIR/atlases/NAME.json   atlases (frame table in the "frames by name" hash layout)
//   DIR/fonts/fonts.json                      fonts by name (see fonts.h)
//   DIR/sounds/NAME.wav, DIR/sounds/NAME.ogg  sounds by name: effects as WAV, music as Ogg Vorbis
// Loading goes through a queue so that a loading screen can show progress between
// pieces. A missing or broken piece is logged and skipped, never fatal.
#include <functional>
#include <string>
#include <vector>

#include "platform/display/AssetStore.h"

namespace platform {

struct AssetRef {
    enum class Kind { Picture, Atlas } kind = Kind::Picture;
    std::string name;
};

// The most the pictures of one asset folder may take in memory, decoded (the game's own
// take about 13 MB): a folder beyond it loads what fits and says so.
constexpr size_t kMaxAssetBytes = size_t(128) << 20;

class AssetFolder {
public:
    explicit AssetFolder(std::string dir) : dir_(std::move(dir)) {}
    const std::string& dir() const { return dir_; }
    bool exists() const;

    // Names found in the folder, sorted.
    std::vector<std::string> pictureNames() const;
    std::vector<std::string> atlasNames() const;
    std::vector<std::string> soundNames() const;
    // Every picture and atlas of the folder.
    std::vector<AssetRef> everything() const;

    // Loads one piece into the store; false (with a diagnostic line) when it cannot.
    bool load(const AssetRef& ref, AssetStore& store) const;
    bool loadPicture(const std::string& name, AssetStore& store) const;
    bool loadAtlas(const std::string& name, AssetStore& store) const;

    std::string fontsFile() const { return dir_ + "/fonts/fonts.json"; }
    std::string soundsDir() const { return dir_ + "/sounds"; }

    // Why the folder cannot be the game's assets: "missing", "empty" (no picture and no
    // atlas in it), or "" when it can. A folder with pieces missing or broken still serves.
    std::string unusable() const;

private:
    std::string dir_;
};

// The folders the game looks in when no folder is named, in order: `assets` beside the
// program (where the build leaves it), then `../share/morvath` from the program's folder
// (where `cmake --install` puts it beside PREFIX/bin). Without a known program path
// (a host that has none), `assets` in the working folder.
std::vector<std::string> assetDirCandidates();
// The asset folder the game uses unless told otherwise: $MORVATH_ASSETS, else the first
// candidate that holds assets, else the first candidate (which then reports itself missing).
std::string defaultAssetDir();
// The one line that says no assets were found in `dir` and how to get some; `named` tells
// whether the player chose the folder (--assets, $MORVATH_ASSETS) or it was searched for.
std::string noAssetsMessage(const std::string& dir, bool named);

// One group of pieces loaded a few at a time.
class AssetQueue {
public:
    AssetQueue() = default;
    explicit AssetQueue(std::vector<AssetRef> refs) : refs_(std::move(refs)) {}
    void enqueue(AssetRef ref) { refs_.push_back(std::move(ref)); }
    size_t size() const { return refs_.size(); }
    size_t loaded() const { return next_; }
    bool done() const { return next_ >= refs_.size(); }
    // From 0 to 1; exactly 1 once everything is loaded (an empty queue is done at once).
    double progress() const;

    // Loads up to `count` more pieces and returns the progress after them.
    double loadSome(const AssetFolder& folder, AssetStore& store, size_t count);
    // Loads the rest, reporting progress after every piece.
    void loadAll(const AssetFolder& folder, AssetStore& store,
                 const std::function<void(double)>& onProgress = nullptr);

private:
    std::vector<AssetRef> refs_;
    size_t next_ = 0;
};

}  // namespace platform
