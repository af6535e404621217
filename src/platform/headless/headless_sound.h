#pragma once
// A sound device without a sound card. It plays nothing and records every call, so
// tests can check what the game asked for. An effect ends by itself after a fixed
// number of pumps (frames); music ends only when stopped.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/sound.h"

namespace platform {

struct SoundCall {
    enum class Kind { Effect, Music, Stop, Volume } kind = Kind::Effect;
    std::string name;                     // sound name (empty for stop and volume)
    SoundChannel channel = noSoundChannel;
    int loops = 1;
    double volume = 1;
    bool operator==(const SoundCall&) const = default;
};

class HeadlessSound : public SoundDevice {
public:
    // Frames an effect lasts before it ends by itself; 0 means never (only finish()).
    explicit HeadlessSound(int effectFrames = 16) : effectFrames_(effectFrames) {}

    // Known sounds: when the set is non-empty, playing any other name starts nothing.
    void setKnownSounds(std::set<std::string> names) { known_ = std::move(names); }

    bool loadSound(const std::string& name) override;
    SoundChannel playEffect(const std::string& name, double volume,
                            std::function<void(SoundChannel)> onFinished) override;
    SoundChannel playMusic(const std::string& name, int loops, double volume) override;
    void stop(SoundChannel channel) override;
    void setVolume(SoundChannel channel, double volume) override;
    bool isPlaying(SoundChannel channel) const override;
    void pump() override;

    // Ends a playing channel as if it had played to its end; its callback runs at the next pump.
    void finish(SoundChannel channel);

    const std::vector<SoundCall>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    std::vector<SoundChannel> playingChannels() const;
    // The name, volume and loops of a playing channel (nullptr when not playing).
    const SoundCall* channelInfo(SoundChannel channel) const;

private:
    struct Playing {
        SoundCall start;
        bool effect = false;
        int framesLeft = 0;
        std::function<void(SoundChannel)> onFinished;
    };
    int effectFrames_;
    SoundChannel next_ = 1;
    std::set<std::string> known_;
    std::map<SoundChannel, Playing> playing_;
    std::vector<std::pair<SoundChannel, std::function<void(SoundChannel)>>> finished_;
    std::vector<SoundCall> calls_;
    bool knows(const std::string& name) const { return known_.empty() || known_.count(name); }
};

}  // namespace platform
