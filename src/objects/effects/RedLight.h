#pragma once
#include <memory>

#include "platform/display/Image.h"

// The pulsing red glow over the whole screen at low health. Its owner shows it by the
// overlay's own alpha (1 or 0) and removes it with Destroy.
class RedLight : public platform::Sprite {
public:
    static constexpr double start_alpha = 0.02;
    static constexpr double pulse_step = 0.012;

    RedLight();
    void Destroy();

    double innerAlpha() const { return inner_->alpha; }
    double step() const { return step_; }

private:
    std::shared_ptr<platform::Sprite> inner_;
    double step_ = pulse_step;
    void pulse();
};
