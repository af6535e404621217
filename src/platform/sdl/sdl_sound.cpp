/*
 * Plays sounds through SDL_mixer and keeps its own table from the channel numbers it hands out to
 * the mixer channels behind them. Sounds are loaded on first use into two caches, decoded chunks
 * and music streams, which the destructor frees. start() puts a chunk on a free mixer channel and
 * stream() takes over the music stream; both record the play under a new number. The entry stays
 * until it is stopped, replaced by another track, or found silent by pump(), which alone runs the
 * completion callbacks.
 */
#include "platform/sdl/sdl_sound.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <vector>

#include "platform/debug_log.h"

namespace platform::sdl {

namespace {
// Clamping also keeps negative values away from SDL_mixer, which takes them as a question about
// the volume and changes nothing. With a maximum of 128, a volume of 0.5 gives 64.
int mixerVolume(double volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME)); }

bool isFile(const std::string& path) {
    std::error_code ec;
    // The overload with an error code reports a missing or unreadable path as false instead of
    // throwing.
    return std::filesystem::is_regular_file(path, ec);
}
}  // namespace

std::unique_ptr<SdlSound> SdlSound::open(std::string soundsDir) {
    // A WAV file shorter than its header says is a broken piece of the asset folder:
    // refused (and logged) like any other, rather than played in part.
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "verystrict");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        DebugLog::write(std::string("No sound: ") + SDL_GetError());
        return nullptr;
    }
    // Missing Ogg support is only logged; the device still opens and can play WAV files.
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) DebugLog::write(std::string("No Ogg music: ") + Mix_GetError());
    auto device = std::unique_ptr<SdlSound>(new SdlSound(std::move(soundsDir)));
    Mix_AllocateChannels(device->mixerChannels_);
    return device;
}

SdlSound::~SdlSound() {
    // Playback is halted before the samples it reads are freed, and the samples are freed while
    // the mixer is still open. Callbacks of sounds still playing are dropped uncalled.
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    for (auto& [n, m] : streams_) Mix_FreeMusic(m);
    for (auto& [n, c] : chunks_) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Names are the game's own; still, only a plain file name is looked up.
bool SdlSound::plainName(const std::string& name) {
    return name.find('/') == std::string::npos && name.find("..") == std::string::npos;
}

bool SdlSound::loadSound(const std::string& name) {
    if (chunks_.count(name) || streams_.count(name)) return true;
    if (!plainName(name)) return false;
    const std::string ogg = dir_ + "/" + name + ".ogg";
    // An Ogg file wins over a WAV of the same name here. If the name is later played as an effect,
    // start() decodes it into a chunk as well, so one name can be in both caches.
    if (!isFile(ogg)) return loadChunk(name);
    // Opening a stream reads only its headers; the samples are decoded while it plays.
    Mix_Music* music = Mix_LoadMUS(ogg.c_str());
    if (!music) {
        DebugLog::write("No sound named '" + name + "': " + Mix_GetError());
        return false;
    }
    streams_[name] = music;
    return true;
}

bool SdlSound::loadChunk(const std::string& name) {
    if (chunks_.count(name)) return true;
    if (!plainName(name)) return false;
    std::string path = dir_ + "/" + name + ".wav";
    // The order is reversed for chunks: WAV first, Ogg as the substitute. When neither exists the
    // path stays on the WAV, and the failed load below writes the log line.
    if (!isFile(path) && isFile(dir_ + "/" + name + ".ogg")) path = dir_ + "/" + name + ".ogg";
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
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
        // Both tests are needed: a channel that has fallen silent but is still in playing_ awaits
        // pump(), and reusing it would make the old sound look as if it were still playing.
        if (!taken.count(i) && !Mix_Playing(i)) return i;
    }
    // When all are in use the pool grows by 16 and the first new channel is returned: 32 channels
    // become 48, and the result is 32.
    const int first = mixerChannels_;
    mixerChannels_ += 16;
    Mix_AllocateChannels(mixerChannels_);
    return first;
}

SoundChannel SdlSound::start(const std::string& name, int loops, double volume,
                             std::function<void(SoundChannel)> done) {
    if (!loadChunk(name)) return noSoundChannel;
    const int mixer = freeMixerChannel();
    Mix_Volume(mixer, mixerVolume(volume));
    // Mix_PlayChannel counts repeats after the first play, so 3 plays are passed as 2. The lower
    // bound keeps 0 plays from becoming -1, which would loop for ever.
    if (Mix_PlayChannel(mixer, chunks_[name], std::max(0, loops - 1)) < 0) {
        DebugLog::write("Cannot play '" + name + "': " + Mix_GetError());
        return noSoundChannel;
    }
    const SoundChannel ch = next_++;
    playing_[ch] = {mixer, std::move(done)};
    return ch;
}

SoundChannel SdlSound::stream(const std::string& name, int loops, double volume) {
    // The mixer has one music stream: a new track takes the place of the playing one.
    for (auto it = playing_.begin(); it != playing_.end();)
        it = it->second.mixer == streamMixer ? playing_.erase(it) : std::next(it);
    Mix_VolumeMusic(mixerVolume(volume));
    // Mix_PlayMusic counts plays, not repeats: 999 plays the track 999 times.
    if (Mix_PlayMusic(streams_[name], std::max(1, loops)) < 0) {
        DebugLog::write("Cannot play '" + name + "': " + Mix_GetError());
        return noSoundChannel;
    }
    const SoundChannel ch = next_++;
    playing_[ch] = {streamMixer, nullptr};
    return ch;
}

SoundChannel SdlSound::playEffect(const std::string& name, double volume,
                                  std::function<void(SoundChannel)> onFinished) {
    return start(name, 1, volume, std::move(onFinished));
}

SoundChannel SdlSound::playMusic(const std::string& name, int loops, double volume) {
    // loadSound() also succeeds for a name held only as a chunk, hence the second test. start() is
    // the way out for that case and for a stream that could not be opened.
    if (loadSound(name) && streams_.count(name)) return stream(name, loops, volume);
    return start(name, loops, volume, nullptr);
}

void SdlSound::stop(SoundChannel channel) {
    auto it = playing_.find(channel);
    if (it == playing_.end()) return;
    if (it->second.mixer == streamMixer) {
        Mix_HaltMusic();
    } else {
        Mix_HaltChannel(it->second.mixer);
    }
    // With the entry gone, pump() no longer sees this sound, so its onFinished is not called.
    playing_.erase(it);
}

void SdlSound::setVolume(SoundChannel channel, double volume) {
    auto it = playing_.find(channel);
    if (it == playing_.end()) return;
    if (it->second.mixer == streamMixer) {
        Mix_VolumeMusic(mixerVolume(volume));
    } else {
        Mix_Volume(it->second.mixer, mixerVolume(volume));
    }
}

// This asks the table, not the mixer: a sound that has run out counts as playing until the next
// pump().
bool SdlSound::isPlaying(SoundChannel channel) const { return playing_.count(channel) != 0; }

void SdlSound::pump() {
    // Finished sounds are collected first and reported afterwards, because a callback may start or
    // stop sounds and so change playing_ during the walk.
    std::vector<std::pair<SoundChannel, std::function<void(SoundChannel)>>> done;
    for (auto it = playing_.begin(); it != playing_.end();) {
        const bool on = it->second.mixer == streamMixer ? Mix_PlayingMusic() != 0 : Mix_Playing(it->second.mixer) != 0;
        if (on) {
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
