/*
 * Cuts one shared bitmap into named rectangles: each frame holds the same bitmap pointer and its
 * own region, so the pixels live as long as any frame does. Lookups go through the name-ordered
 * map, by exact name or by prefix.
 */
#include "platform/display/Texture.h"

#include "platform/debug_log.h"

namespace platform {

Texture::Texture(std::shared_ptr<const Bitmap> bitmap, Rect region, std::string name)
    : bitmap_(std::move(bitmap)), region_(region), name_(std::move(name)) {}

std::shared_ptr<Texture> Texture::fromBitmap(Bitmap bitmap, std::string name) {
    // Measured before the move below hands the bitmap over.
    const Rect whole{0, 0, double(bitmap.width), double(bitmap.height)};
    auto shared = std::make_shared<const Bitmap>(std::move(bitmap));
    return std::make_shared<Texture>(std::move(shared), whole, std::move(name));
}

TextureAtlas::TextureAtlas(std::string name, std::shared_ptr<const Bitmap> bitmap)
    : name_(std::move(name)), bitmap_(std::move(bitmap)) {}

void TextureAtlas::addRegion(const std::string& frame, Rect region) {
    // Adding a name again replaces its texture here; code already holding the old one keeps it.
    frames_[frame] = std::make_shared<Texture>(bitmap_, region, frame);
}

TexturePtr TextureAtlas::getTexture(const std::string& frame) const {
    auto it = frames_.find(frame);
    if (it == frames_.end()) {
        DebugLog::write("Atlas " + name_ + " has no frame '" + frame + "'");
        return nullptr;
    }
    return it->second;
}

std::vector<TexturePtr> TextureAtlas::getTextures(const std::string& prefix) const {
    std::vector<TexturePtr> out;
    // Names sharing a prefix sit together in the map: among a1, b1, b2, c the prefix b starts at
    // b1 and stops at c.
    for (auto it = frames_.lower_bound(prefix); it != frames_.end(); ++it) {
        if (it->first.compare(0, prefix.size(), prefix) != 0) break;
        out.push_back(it->second);
    }
    return out;
}

std::vector<std::string> TextureAtlas::getNames(const std::string& prefix) const {
    std::vector<std::string> out;
    for (auto it = frames_.lower_bound(prefix); it != frames_.end(); ++it) {
        if (it->first.compare(0, prefix.size(), prefix) != 0) break;
        out.push_back(it->first);
    }
    return out;
}

}  // namespace platform
