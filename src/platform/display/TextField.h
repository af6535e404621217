#pragma once
#include <cstdint>
#include <string>

#include "platform/display/DisplayObject.h"
#include "platform/display/DrawList.h"

namespace platform {

// Text in a box, wrapped to the box's width by the renderer. Text is UTF-8.
class TextField : public DisplayObject {
public:
    TextField(double boxWidth, double boxHeight, std::string text, std::string font = "",
              double fontSize = 12, uint32_t fontColor = 0xFFFFFF, bool isBold = false);

    double boxWidth, boxHeight;
    std::string text;
    std::string font;
    double fontSize;
    uint32_t color;
    bool bold;
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Center;

    Rect ownBounds() const override { return {0, 0, boxWidth, boxHeight}; }
    bool hasOwnContent() const override { return true; }
    void appendDrawItems(DrawList& list, const Transform& toStage, double alpha) const override;
};

}  // namespace platform
