#include "objects/items/ItemSprite.h"

#include <string>

#include "Game.h"

ItemSprite::ItemSprite(uint32_t X_, uint32_t Y_, uint32_t frame_, uint32_t tile_size)
    : X(X_), Y(Y_), frame(frame_) {
    x = static_cast<double>(X) * tile_size;
    y = static_cast<double>(Y) * tile_size;
    touchable = false;
    sprite = std::make_shared<platform::Sprite>();
    addChild(sprite);
    // A missing atlas or frame is reported on the debug log by the store and leaves
    // the holder empty.
    const auto atlas = Game::assets.getTextureAtlas("items");
    if (auto texture = atlas ? atlas->getTexture(std::to_string(frame)) : nullptr) {
        Img = std::make_shared<platform::Image>(std::move(texture));
        sprite->addChild(Img);
    }
}

void ItemSprite::release() {
    if (Img) Img->removeFromParent();
    Img.reset();
    removeFromParent();
}
