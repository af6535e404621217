#pragma once
// Named pictures and texture atlases. The game holds one store (Game::assets); tests
// and tools may fill a store of their own by hand or from an asset folder.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/display/Texture.h"

namespace platform {

class AssetStore {
public:
    // A picture by name, or nullptr with a diagnostic line.
    TexturePtr getTexture(const std::string& name) const;
    // An atlas by its picture's name, or nullptr with a diagnostic line.
    TextureAtlasPtr getTextureAtlas(const std::string& name) const;
    bool hasTexture(const std::string& name) const { return pictures_.count(name) != 0; }
    bool hasTextureAtlas(const std::string& name) const { return atlases_.count(name) != 0; }

    void addTexture(const std::string& name, TexturePtr texture);
    void addTextureAtlas(const std::string& name, TextureAtlasPtr atlas);
    void removeTexture(const std::string& name);
    void clear();

    std::vector<std::string> textureNames() const;
    // The bytes of the pictures held (each picture once, however many textures share it).
    size_t pixelBytes() const;
    std::vector<std::string> atlasNames() const;

private:
    std::map<std::string, TexturePtr> pictures_;
    std::map<std::string, TextureAtlasPtr> atlases_;
};

}  // namespace platform
