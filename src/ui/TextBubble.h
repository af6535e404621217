#pragma once
#include <cstdint>
#include <string>

#include "platform/display/TextField.h"

// A short text that rises over a creature and fades away in 30 frames.
class TextBubble : public platform::Sprite {
public:
    static constexpr uint32_t color_white = 0xFFFFFF;
    static constexpr double box_width = 100;
    static constexpr double box_height = 45;

    // (x_, y_) anchors the bubble in the parent's frame; the text is drawn at fontsize.
    TextBubble(double x_, double y_, double fontsize, const std::string& str,
               uint32_t color = color_white);

    const platform::TextField& field() const { return *field_; }

private:
    std::shared_ptr<platform::TextField> field_;
    uint32_t frames_ = 0;
    void update();
};
