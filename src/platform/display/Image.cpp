/*
 * Measures an image by its texture and appends one draw item for it, or nothing without a texture.
 */
#include "platform/display/Image.h"

#include "platform/display/DrawList.h"

namespace platform {

Rect Image::ownBounds() const {
    if (!texture_) return {};
    return {0, 0, texture_->width(), texture_->height()};
}

void Image::appendDrawItems(DrawList& list, const Transform& toStage, double a) const {
    if (!texture_) return;
    DrawItem item;
    item.kind = DrawItem::Kind::Image;
    item.image.texture = texture_.get();
    const Point p = toStage.apply(Point{0, 0});
    // The size keeps the scale's sign: width 10 at scaleX -2 gives -20, which mirrors the picture.
    item.image.dest = {p.x, p.y, texture_->width() * toStage.scaleX,
                       texture_->height() * toStage.scaleY};
    item.image.alpha = a;
    item.image.tint = color;
    list.items.push_back(std::move(item));
}

}  // namespace platform
