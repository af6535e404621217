#pragma once
#include <vector>

#include "platform/display/Image.h"

namespace platform {

// Plays a list of frames at a fixed rate, looping, advanced by the stage's animation
// clock while it is on the stage.
class MovieClip : public Image {
public:
    MovieClip(std::vector<TexturePtr> frames, double fps);

    void play() { playing_ = true; }
    void stop();   // stops and rewinds to the first frame
    void pause() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    bool loop = true;

    size_t numFrames() const { return frames_.size(); }
    size_t currentFrame() const { return current_; }
    void setCurrentFrame(size_t i);
    double fps() const { return fps_; }
    void setFps(double fps) { fps_ = fps; }

    // Moves the clip on by dt seconds.
    void advanceTime(double dt) override;

private:
    std::vector<TexturePtr> frames_;
    double fps_;
    double elapsed_ = 0;  // time into the current frame
    size_t current_ = 0;
    bool playing_ = true;
};

}  // namespace platform
