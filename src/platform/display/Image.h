#pragma once
#include <cstdint>

#include "platform/display/DisplayObject.h"
#include "platform/display/Texture.h"

namespace platform {

// Shows one texture (a picture or an atlas frame) at its own size.
class Image : public DisplayObject {
public:
    explicit Image(TexturePtr texture = nullptr) : texture_(std::move(texture)) {}

    const TexturePtr& texture() const { return texture_; }
    void setTexture(TexturePtr t) { texture_ = std::move(t); }
    uint32_t color = 0xFFFFFF;  // tint

    Rect ownBounds() const override;
    bool hasOwnContent() const override { return texture_ != nullptr; }
    void appendDrawItems(DrawList& list, const Transform& toStage, double alpha) const override;

private:
    TexturePtr texture_;
};

}  // namespace platform
