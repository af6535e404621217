#include "platform/sdl/sdl_sound.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "platform/debug_log.h"

namespace platform::sdl {

std::unique_ptr<SdlSound> SdlSound::open(std::string soundsDir) {
    // A WAV file shorter than its header says is a broken piece of the asset folder:
    // refused (and logged) like any other, rather than played in part.
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "verystrict");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        DebugLog::write(std::string("No sound: ") + SDL_GetError());
        return nullptr;
    }
    auto device = std::unique_ptr<SdlSound>(new SdlSound(std::move(soundsDir)));
    Mix_AllocateChannels(device->mixerChannels_);
    return device;
}

SdlSound::~SdlSound() {
    Mix_HaltChannel(-1);
    for (auto& [n, c] : chunks_) Mix_FreeChunk(c);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlSound::loadSound(const std::string& name) {
    if (chunks_.count(name)) return true;
    // Names are the game's own; still, only a plain file name is looked up.
    if (name.find('/') != std::string::npos || name.find("..") != std::string::npos) return false;
    Mix_Chunk* chunk = Mix_LoadWAV((dir_ + "/" + name + ".wav").c_str());
    if (!chunk) {
        DebugLog::write("No sound named '" + name + "': " + Mix_GetError());
        return false;
    }
    chunks_[name] = chunk;
    return true;
}

int SdlSound::freeMixerChannel() {
    std::set<int> taken;
    for (const auto& [ch, p] : playing_) taken.insert(p.mixer);
    for (int i = 0; i < mixerChannels_; ++i) {
        if (!taken.count(i) && !Mix_Playing(i)) return i;
    }
    const int first = mixerChannels_;
    mixerChannels_ += 16;
    Mix_AllocateChannels(mixerChannels_);
    return first;
}

SoundChannel SdlSound::start(const std::string& name, int loops, double volume,
                             std::function<void(SoundChannel)> done) {
    if (!loadSound(name)) return noSoundChannel;
    const int mixer = freeMixerChannel();
    Mix_Volume(mixer, static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME)));
    if (Mix_PlayChannel(mixer, chunks_[name], std::max(0, loops - 1)) < 0) {
        DebugLog::write("Cannot play '" + name + "': " + Mix_GetError());
        return noSoundChannel;
    }
    const SoundChannel ch = next_++;
    playing_[ch] = {mixer, std::move(done)};
    return ch;
}

SoundChannel SdlSound::playEffect(const std::string& name, double volume,
                                  std::function<void(SoundChannel)> onFinished) {
    return start(name, 1, volume, std::move(onFinished));
}

SoundChannel SdlSound::playMusic(const std::string& name, int loops, double volume) {
    return start(name, loops, volume, nullptr);
}

void SdlSound::stop(SoundChannel channel) {
    auto it = playing_.find(channel);
    if (it == playing_.end()) return;
    Mix_HaltChannel(it->second.mixer);
    playing_.erase(it);
}

void SdlSound::setVolume(SoundChannel channel, double volume) {
    auto it = playing_.find(channel);
    if (it == playing_.end()) return;
    Mix_Volume(it->second.mixer, static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME)));
}

bool SdlSound::isPlaying(SoundChannel channel) const { return playing_.count(channel) != 0; }

void SdlSound::pump() {
    std::vector<std::pair<SoundChannel, std::function<void(SoundChannel)>>> done;
    for (auto it = playing_.begin(); it != playing_.end();) {
        if (Mix_Playing(it->second.mixer)) {
            ++it;
            continue;
        }
        done.emplace_back(it->first, std::move(it->second.onFinished));
        it = playing_.erase(it);
    }
    for (auto& [ch, callback] : done) {
        if (callback) callback(ch);
    }
}

}  // namespace platform::sdl
