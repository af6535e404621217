#pragma once
// The sound platform: short effects played once on channels of their own, and music
// tracks looped a number of times. Sounds are named by their asset names; the device
// finds them in its asset folder. Completion callbacks run on the main thread, from
// pump(), which the host calls once per frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {

// A playing sound. 0 is never a channel: play calls return it when nothing started.
using SoundChannel = uint32_t;
constexpr SoundChannel noSoundChannel = 0;

class SoundDevice {
public:
    virtual ~SoundDevice() = default;

    // Makes a sound ready to play; false (with a diagnostic line) when it cannot be found.
    // Playing a sound that was never loaded loads it first.
    virtual bool loadSound(const std::string& name) = 0;

    // Plays an effect once from its start on a new channel. onFinished is called (from
    // pump) when it ends by itself, not when it is stopped.
    virtual SoundChannel playEffect(const std::string& name, double volume,
                                    std::function<void(SoundChannel)> onFinished) = 0;
    // Plays a track from its start, `loops` times in a row, at a volume from 0 to 1.
    virtual SoundChannel playMusic(const std::string& name, int loops, double volume) = 0;
    // Stops a channel at once. Unknown or finished channels are ignored.
    virtual void stop(SoundChannel channel) = 0;
    // Changes the volume of a playing channel.
    virtual void setVolume(SoundChannel channel, double volume) = 0;
    virtual bool isPlaying(SoundChannel channel) const = 0;

    // Delivers the completions of channels that ended since the last call.
    virtual void pump() = 0;
};

// The device the game plays on. Until a host installs one it is a headless device.
SoundDevice& soundDevice();
// Installs a device (nullptr restores a fresh headless one); returns the previous one.
std::unique_ptr<SoundDevice> setSoundDevice(std::unique_ptr<SoundDevice> device);

}  // namespace platform
