#include "ui/TextBubble.h"

#include "ui/text.h"

namespace {
constexpr uint32_t kLastFrame = 31;
constexpr double kFadeStep = 0.03;
}  // namespace

TextBubble::TextBubble(double x_, double y_, double fontsize, const std::string& str,
                       uint32_t color) {
    touchable = false;
    x = x_ + 48 - box_width;
    y = y_;
    field_ = std::make_shared<platform::TextField>(box_width, box_height, str, text::Console_name,
                                                   fontsize, color, false);
    field_->hAlign = platform::HAlign::Center;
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
