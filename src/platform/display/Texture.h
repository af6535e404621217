#pragma once
// Textures are rectangles of a shared bitmap: a single picture is the whole of its
// bitmap, an atlas frame a part of the atlas's bitmap. Renderers cache their device
// copies by bitmap, so frames of one atlas share one device texture.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/display/Geometry.h"

namespace platform {

class Texture {
public:
    Texture(std::shared_ptr<const Bitmap> bitmap, Rect region, std::string name);
    // A whole bitmap as one texture.
    static std::shared_ptr<Texture> fromBitmap(Bitmap bitmap, std::string name);

    const std::shared_ptr<const Bitmap>& bitmap() const { return bitmap_; }
    const Rect& region() const { return region_; }
    const std::string& name() const { return name_; }
    double width() const { return region_.width; }
    double height() const { return region_.height; }

private:
    std::shared_ptr<const Bitmap> bitmap_;
    Rect region_;
    std::string name_;
};

using TexturePtr = std::shared_ptr<Texture>;

// A picture plus a table of named frames in it.
class TextureAtlas {
public:
    TextureAtlas(std::string name, std::shared_ptr<const Bitmap> bitmap);

    void addRegion(const std::string& frame, Rect region);
    // nullptr (and a diagnostic line) for an unknown frame.
    TexturePtr getTexture(const std::string& frame) const;
    bool hasTexture(const std::string& frame) const { return frames_.count(frame) != 0; }
    // Every frame whose name starts with prefix, sorted by name.
    std::vector<TexturePtr> getTextures(const std::string& prefix = "") const;
    std::vector<std::string> getNames(const std::string& prefix = "") const;
    const std::string& name() const { return name_; }
    const std::shared_ptr<const Bitmap>& bitmap() const { return bitmap_; }

private:
    std::string name_;
    std::shared_ptr<const Bitmap> bitmap_;
    std::map<std::string, TexturePtr> frames_;  // std::map keeps name order
};

using TextureAtlasPtr = std::shared_ptr<TextureAtlas>;

}  // namespace platform
