#pragma once
// The game's sound effects by name and its one looping music track. Effects share
// eight channels, the oldest giving way to the newest.
#include <cstdint>
#include <deque>
#include <string>

#include "platform/sound.h"

class SoundManager {
public:
    static constexpr uint32_t music_menu_ = 0;
    static constexpr uint32_t music_town_ = 1;
    static constexpr uint32_t music_dungeon1_ = 2;
    static constexpr size_t MAX_SOUND_CHANNELS = 8;
    static constexpr double music_volume = 0.7;
    static constexpr int music_loops = 999;

    static SoundManager& getInstance();
    // Forgets every channel and restores the switches (between tests and games on one device).
    void clear();

    bool allowSounds = true;
    bool allowSFX = true;
    bool allowMUSIC = true;
    uint32_t music_playing = 0;

    void playSFX(const std::string& sound_name);
    void playMusic(uint32_t music, bool turnon = false);
    void stopMusic();

    // The sound asset an effect name plays, or "" for a name not in the table.
    static std::string assetOf(const std::string& sound_name);
    static std::string trackOf(uint32_t music);
    const std::deque<platform::SoundChannel>& effectChannels() const { return channels_; }
    platform::SoundChannel musicChannel() const { return music_; }

private:
    SoundManager();
    std::deque<platform::SoundChannel> channels_;  // oldest first
    platform::SoundChannel music_ = platform::noSoundChannel;
    void loadAll();
    void forget(platform::SoundChannel channel);
};
