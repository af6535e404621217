#include "platform/display/MovieClip.h"

namespace platform {

MovieClip::MovieClip(std::vector<TexturePtr> frames, double fps)
    : Image(frames.empty() ? nullptr : frames.front()), frames_(std::move(frames)), fps_(fps) {}

void MovieClip::stop() {
    playing_ = false;
    setCurrentFrame(0);
}

void MovieClip::setCurrentFrame(size_t i) {
    if (frames_.empty()) return;
    current_ = i % frames_.size();
    elapsed_ = 0;
    setTexture(frames_[current_]);
}

void MovieClip::advanceTime(double dt) {
    if (!playing_ || fps_ <= 0) return;
    // A clip with nothing to show has played once as soon as it starts.
    if (frames_.empty()) {
        playing_ = loop;
        return;
    }
    const double frameTime = 1.0 / fps_;
    elapsed_ += dt;
    // A small tolerance keeps exact multiples (1/32 s steps) from drifting a frame late.
    while (elapsed_ + 1e-9 >= frameTime) {
        elapsed_ -= frameTime;
        if (current_ + 1 >= frames_.size() && !loop) {
            playing_ = false;
            elapsed_ = 0;
            return;
        }
        current_ = (current_ + 1) % frames_.size();
    }
    setTexture(frames_[current_]);
}

}  // namespace platform
