/*
 * Declares the marker's states, its timing and the per-frame drift that depends on the state.
 */
#pragma once
#include <cstdint>
#include <memory>

#include "platform/display/Image.h"

// A status marker over a creature: it fades in, drifts and fades out within 40 frames.
class PopUp : public platform::Sprite {
public:
    // Each number is also the frame name looked up in the `buffs` atlas, so renumbering a state
    // changes its picture; state_stuned instead plays the frames prefixed stun_.
    static constexpr uint32_t state_sad = 1;
    static constexpr uint32_t state_critical = 2;
    static constexpr uint32_t state_stuned = 3;
    static constexpr uint32_t state_slowed = 4;
    static constexpr uint32_t state_dialog = 5;
    static constexpr uint32_t state_sleep = 6;
    static constexpr uint32_t state_poison = 7;
    static constexpr uint32_t state_fire = 8;
    static constexpr uint32_t state_yellowpower = 9;
    static constexpr uint32_t state_greenpower = 10;
    static constexpr uint32_t state_rings = 11;

    // A double, so that the fade step 3 / life_frames is not cut to 0 by integer division.
    static constexpr double life_frames = 40;
    static constexpr double stun_frames_per_second = 15;

    explicit PopUp(uint32_t state);

    uint32_t state() const { return state_; }
    // Pixels per frame, negative upward.
    static double driftOf(uint32_t state);

private:
    uint32_t state_;
    // Frames lived; update raises it before any test, so the first frame counts as 1.
    uint32_t t_ = 0;
    std::shared_ptr<platform::Image> picture_;
    void update();
};
