#pragma once
// The soft halo of a torch wall or a lit window: a picture from the `lights` atlas,
// centred on its 48-pixel cell, fading in over about 20 frames.
#include <memory>
#include <string>

#include "platform/display/DisplayObject.h"
#include "platform/display/Image.h"

class Lights : public platform::Sprite {
public:
    static constexpr double OFFSET = 103;  // the picture's shift left and up from the cell
    static constexpr double HALO_ALPHA = 0.3;
    static constexpr double FADE_STEP = 0.05;
    static constexpr double FADE_END = 0.95;

    // frame: the level's halo frame ("1" to "4"); a missing atlas or frame leaves an
    // empty halo.
    explicit Lights(const std::string& frame);

    void Destroy();  // removes the halo from its layer

    const std::shared_ptr<platform::Image>& picture() const { return picture_; }

private:
    std::shared_ptr<platform::Image> picture_;
    void fade();
};
