#include "ui/TextBubble.h"

#include "ui/text.h"

namespace {
constexpr uint32_t kLastFrame = 31;
constexpr double kFadeStep = 0.03;
// A dark rim, one stage pixel wide, keeps the thin pixel font readable over any tile
// or creature.
constexpr uint32_t kRimColor = 0x0D0B14;
constexpr double kRimOffsets[][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

std::shared_ptr<platform::TextField> bubbleField(double fontsize, const std::string& str, uint32_t color) {
    auto f = std::make_shared<platform::TextField>(TextBubble::box_width, TextBubble::box_height, str,
                                                   text::Console_name, fontsize, color, false);
    f->hAlign = platform::HAlign::Center;
    // From the top of the box, so that the words stand over the head, not on the face.
    f->vAlign = platform::VAlign::Top;
    f->touchable = false;
    return f;
}
}  // namespace

TextBubble::TextBubble(double x_, double y_, double fontsize, const std::string& str,
                       uint32_t color) {
    touchable = false;
    x = x_ + 48 - box_width;
    y = y_;
    for (const auto& offset : kRimOffsets) {
        auto rim = bubbleField(fontsize, str, kRimColor);
        rim->x = offset[0];
        rim->y = offset[1];
        addChild(rim);
    }
    field_ = bubbleField(fontsize, str, color);
    addChild(field_);
    onEnterFrame = [this] { update(); };
}

void TextBubble::update() {
    if (++frames_ >= kLastFrame) {
        onEnterFrame = nullptr;
        removeFromParent();
        return;
    }
    y -= 1;
    alpha -= kFadeStep;
}
