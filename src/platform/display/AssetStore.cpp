/*
 * Keeps pictures and atlases in two separate maps, so one name may stand in both. Lookups log a
 * miss and return null, adding under a name in use replaces the entry, and pixelBytes() walks both
 * maps to measure the pixels held.
 */
#include "platform/display/AssetStore.h"

#include <set>

#include "platform/debug_log.h"

namespace platform {

TexturePtr AssetStore::getTexture(const std::string& name) const {
    // find() rather than operator[], which would insert a null entry for an unknown name.
    auto it = pictures_.find(name);
    if (it != pictures_.end()) return it->second;
    DebugLog::write("No picture named '" + name + "'");
    return nullptr;
}

TextureAtlasPtr AssetStore::getTextureAtlas(const std::string& name) const {
    auto it = atlases_.find(name);
    if (it != atlases_.end()) return it->second;
    DebugLog::write("No atlas named '" + name + "'");
    return nullptr;
}

void AssetStore::addTexture(const std::string& name, TexturePtr texture) {
    pictures_[name] = std::move(texture);
}

void AssetStore::addTextureAtlas(const std::string& name, TextureAtlasPtr atlas) {
    atlases_[name] = std::move(atlas);
}

size_t AssetStore::pixelBytes() const {
    std::set<const Bitmap*> counted;
    size_t bytes = 0;
    auto add = [&](const std::shared_ptr<const Bitmap>& b) {
        // insert() reports true only for an address not seen before, so two textures on one 64 by
        // 64 bitmap add 16384 bytes once.
        if (b && counted.insert(b.get()).second) bytes += b->pixels.size();
    };
    // Entries are dereferenced unchecked, so a null texture or atlas must not be added.
    for (const auto& [name, texture] : pictures_) add(texture->bitmap());
    for (const auto& [name, atlas] : atlases_) add(atlas->bitmap());
    return bytes;
}

void AssetStore::removeTexture(const std::string& name) { pictures_.erase(name); }

void AssetStore::clear() {
    pictures_.clear();
    atlases_.clear();
}

std::vector<std::string> AssetStore::textureNames() const {
    std::vector<std::string> out;
    for (const auto& [n, t] : pictures_) out.push_back(n);
    return out;
}

std::vector<std::string> AssetStore::atlasNames() const {
    std::vector<std::string> out;
    for (const auto& [n, a] : atlases_) out.push_back(n);
    return out;
}

}  // namespace platform
