#include "objects/effects/Spark.h"

#include <cmath>

#include "Game.h"
#include "platform/display/Image.h"
#include "system/MathExtra.h"
#include "ui/screen.h"

namespace {
constexpr double kHalfStage = screen::width / 2.0;  // the share of the height closed per frame
constexpr double kMargin = 100;                     // how far past the edges a spark travels
constexpr double kRetarget = 10;                    // nearer than this, a new height is chosen
}  // namespace

Spark::Spark(uint32_t speed_) : speed(speed_) {
    touchable = false;
    // The draws come in this order: across, down, the height to head for, then opacity.
    x = MathExtra::getRandom(0, screen::width);
    y = MathExtra::getRandom(0, screen::height);
    target_y = static_cast<int32_t>(MathExtra::getRandom(0, screen::height));
    alpha = MathExtra::random01() * 0.5;
    auto picture = std::make_shared<platform::Image>(Game::assets.getTexture("spark"));
    if (picture->texture()) {  // centred on the spark, so that it flickers in place
        picture->x = -picture->texture()->width() / 2;
        picture->y = -picture->texture()->height() / 2;
    }
    addChild(picture);
    onEnterFrame = [this] { update(); };
}

void Spark::update() {
    const double d = target_y - y;
    x += speed;
    y += speed * d / kHalfStage;
    const double s = MathExtra::random01() * 0.5;
    scaleX = scaleY = s;
    if (x > screen::width + kMargin) x = -kMargin;
    if (std::abs(d) < kRetarget) target_y = static_cast<int32_t>(MathExtra::getRandom(0, screen::height));
}

void Spark::destroy() {
    onEnterFrame = nullptr;
    removeFromParent();
}
