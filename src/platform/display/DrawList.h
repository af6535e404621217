#pragma once
// What one frame draws, in stage coordinates, back to front. Renderers turn the list
// into pixels; comparing it with the previous frame's list tells whether anything
// visible changed.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/display/Geometry.h"
#include "platform/display/Texture.h"

namespace platform {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

struct DrawImage {
    const Texture* texture = nullptr;
    Rect dest;           // stage units; a negative width or height mirrors
    double alpha = 1;
    uint32_t tint = 0xFFFFFF;  // multiplied with the texture's colours
    bool operator==(const DrawImage&) const = default;
};

struct DrawText {
    std::string text;
    std::string font;
    double size = 12;  // in stage units before scaling
    uint32_t color = 0xFFFFFF;
    bool bold = false;
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Center;
    Rect box;          // stage units, already scaled
    double scale = 1;   // the text's vertical scale to the stage (font size * scale = drawn height)
    double scaleX = 1;  // its horizontal scale: a text stretched sideways is drawn wider
    double alpha = 1;
    bool operator==(const DrawText&) const = default;
};

struct DrawItem {
    enum class Kind { Image, Text } kind = Kind::Image;
    DrawImage image;
    DrawText text;
    bool operator==(const DrawItem&) const = default;
};

struct DrawList {
    std::vector<DrawItem> items;
    void clear() { items.clear(); }
    bool operator==(const DrawList&) const = default;
};

}  // namespace platform
