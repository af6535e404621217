#pragma once
// The sound device on SDL_mixer. Effects (NAME.wav) are chunks decoded once and played
// on mixer channels chosen by us, not by the mixer, so that a finished channel is never
// reused before pump() has reported it. Music (NAME.ogg) is streamed through the mixer's
// one music stream, decoded as it plays. A name found only as the other kind still plays:
// an Ogg effect is decoded into a chunk, a WAV track is played as a chunk.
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
    static constexpr int streamMixer = -2;  // `Playing::mixer` of the music stream
    struct Playing {
        int mixer = -1;
        std::function<void(SoundChannel)> onFinished;
    };
    std::string dir_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::string, Mix_Music*> streams_;
    std::map<SoundChannel, Playing> playing_;
    SoundChannel next_ = 1;
    int mixerChannels_ = 32;
    static bool plainName(const std::string& name);
    bool loadChunk(const std::string& name);
    SoundChannel start(const std::string& name, int loops, double volume, std::function<void(SoundChannel)> done);
    SoundChannel stream(const std::string& name, int loops, double volume);
    int freeMixerChannel();
};

}  // namespace platform::sdl
