#pragma once
// The picture of one map cell: an animation over the current atlas's frames of the
// cell's kind, looping (the map plays tiles at 5 frames per second). Named after its
// cell as "x;y" by the map.
#include <memory>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/MovieClip.h"

class TileSprite : public platform::Sprite {
public:
    static constexpr double FPS = 5;

    TileSprite(const std::string& frame, const std::vector<platform::TexturePtr>& textures,
               double fps);

    std::string currentFrame;  // the frame prefix shown

    // Replaces the animation with the frames of another prefix.
    void ChangeFrame(const std::string& frame, const std::vector<platform::TexturePtr>& textures,
                     double fps);
    // Stops the animation and releases it.
    void destroy();

    const std::shared_ptr<platform::MovieClip>& clip() const { return clip_; }

private:
    std::shared_ptr<platform::MovieClip> clip_;
    void makeClip(const std::vector<platform::TexturePtr>& textures, double fps);
};
