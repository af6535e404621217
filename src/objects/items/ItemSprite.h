#pragma once
// The picture of one item lying on the map: a holder at (X * tile, Y * tile) with an
// inner holder that carries the picture, so that a drop effect can move the inner one.
#include <cstdint>
#include <memory>

#include "platform/display/DisplayObject.h"
#include "platform/display/Image.h"

class ItemSprite : public platform::Sprite {
public:
    // The picture is frame `frame` of the "items" atlas in Game::assets; a missing atlas or
    // frame leaves the holder empty. Make it with std::make_shared.
    ItemSprite(uint32_t X, uint32_t Y, uint32_t frame, uint32_t tile_size = 48);

    // Drops the picture and leaves the parent.
    void release();

    uint32_t X = 0, Y = 0;
    uint32_t frame = 1;
    std::shared_ptr<platform::Sprite> sprite;  // inner holder (a drop effect goes here)
    std::shared_ptr<platform::Image> Img;      // the picture, or nullptr when missing
};

using ItemSpritePtr = std::shared_ptr<ItemSprite>;
