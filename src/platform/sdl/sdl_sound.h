#pragma once
// The sound device on SDL_mixer. Every sound (effect or music) is a WAV chunk played on
// a mixer channel of its own; a channel is chosen by us, not by the mixer, so that a
// finished channel is never reused before pump() has reported it.
#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>

#include "platform/sound.h"

namespace platform::sdl {

class SdlSound : public SoundDevice {
public:
    // Opens the audio device; nullptr (with a diagnostic line) when there is none.
    static std::unique_ptr<SdlSound> open(std::string soundsDir);
    ~SdlSound() override;

    bool loadSound(const std::string& name) override;
    SoundChannel playEffect(const std::string& name, double volume,
                            std::function<void(SoundChannel)> onFinished) override;
    SoundChannel playMusic(const std::string& name, int loops, double volume) override;
    void stop(SoundChannel channel) override;
    void setVolume(SoundChannel channel, double volume) override;
    bool isPlaying(SoundChannel channel) const override;
    void pump() override;

private:
    explicit SdlSound(std::string dir) : dir_(std::move(dir)) {}
    struct Playing {
        int mixer = -1;
        std::function<void(SoundChannel)> onFinished;
    };
    std::string dir_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<SoundChannel, Playing> playing_;
    SoundChannel next_ = 1;
    int mixerChannels_ = 32;
    SoundChannel start(const std::string& name, int loops, double volume, std::function<void(SoundChannel)> done);
    int freeMixerChannel();
};

}  // namespace platform::sdl
