/*
 * Turns a text, its box and its style into one draw item, or none when the text is empty.
 */
#include "platform/display/TextField.h"

namespace platform {

TextField::TextField(double w, double h, std::string t, std::string f, double size,
                     uint32_t c, bool isBold)
    : boxWidth(w), boxHeight(h), text(std::move(t)), font(std::move(f)), fontSize(size),
      color(c), bold(isBold) {}

void TextField::appendDrawItems(DrawList& list, const Transform& toStage, double a) const {
    if (text.empty()) return;
    DrawItem item;
    item.kind = DrawItem::Kind::Text;
    item.text.text = text;
    item.text.font = font;
    item.text.size = fontSize;
    item.text.color = color;
    item.text.bold = bold;
    item.text.hAlign = hAlign;
    item.text.vAlign = vAlign;
    // The mapped box has its corners sorted, so mirroring moves the text without flipping it; the
    // scales below drop their sign to match, a scaleY of -2 giving 2.
    item.text.box = toStage.apply(Rect{0, 0, boxWidth, boxHeight});
    item.text.scale = toStage.scaleY < 0 ? -toStage.scaleY : toStage.scaleY;
    item.text.scaleX = toStage.scaleX < 0 ? -toStage.scaleX : toStage.scaleX;
    item.text.alpha = a;
    list.items.push_back(std::move(item));
}

}  // namespace platform
