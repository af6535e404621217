/*
 * Runs a status marker from creation to removal on a frame counter. The constructor picks a still
 * picture or the stun animation by state, then update moves and fades it each frame until it drops
 * its picture and leaves the parent.
 */
#include "objects/effects/PopUp.h"

#include <string>

#include "objects/effects/effect_pictures.h"
#include "platform/display/MovieClip.h"

namespace {
constexpr double kFadeInUntil = PopUp::life_frames * 2 / 3;
// 3 / 40 = 0.075 a frame: the 14 frames from 27 to 40 take off 1.05, enough to clear a full alpha
// before frame 41 removes the marker.
constexpr double kFadeOutStep = 3 / PopUp::life_frames;
}  // namespace

double PopUp::driftOf(uint32_t state) {
    switch (state) {
        case state_sad:
        case state_stuned: return 0;
        case state_poison:
        case state_fire: return 0.1;
        default: return -0.1;
    }
}

PopUp::PopUp(uint32_t state) : state_(state) {
    touchable = false;
    if (state == state_stuned) {
        auto clip = std::make_shared<platform::MovieClip>(effects::atlasFrames("buffs", "stun_"),
                                                          stun_frames_per_second);
        clip->play();
        picture_ = clip;
        // Starting at 1 fails update's alpha < 0.9 test, so the stun clip skips the fade-in.
        alpha = 1;
    } else {
        picture_ = std::make_shared<platform::Image>(effects::atlasFrame("buffs", std::to_string(state)));
        alpha = 0;
    }
    addChild(picture_);
    onEnterFrame = [this] { update(); };
}

void PopUp::update() {
    ++t_;
    y += driftOf(state_);
    if (t_ < kFadeInUntil && alpha < 0.9) alpha += 0.1;
    if (t_ > kFadeInUntil) alpha -= kFadeOutStep;
    if (t_ > life_frames) {
        onEnterFrame = nullptr;
        removeChildren();
        picture_.reset();
        removeFromParent();
    }
}
