/*
 * Keeps a log of requests and a map of the channels now playing. Starting a sound adds to both
 * under a fresh channel number. A sound that ends leaves the map and its callback joins a queue,
 * which pump() drains after counting the effects down. The log outlives the channels, so a test
 * can still read requests for sounds that are over.
 */
#include "platform/headless/headless_sound.h"

#include "platform/debug_log.h"

namespace platform {

bool HeadlessSound::loadSound(const std::string& name) {
    if (knows(name)) return true;
    DebugLog::write("No sound named '" + name + "'");
    return false;
}

SoundChannel HeadlessSound::playEffect(const std::string& name, double volume,
                                       std::function<void(SoundChannel)> onFinished) {
    // An unknown name leaves no log entry and uses up no channel number.
    if (!loadSound(name)) return noSoundChannel;
    const SoundChannel ch = next_++;
    SoundCall call{SoundCall::Kind::Effect, name, ch, 1, volume};
    calls_.push_back(call);
    playing_[ch] = Playing{call, true, effectFrames_, std::move(onFinished)};
    return ch;
}

SoundChannel HeadlessSound::playMusic(const std::string& name, int loops, double volume) {
    if (!loadSound(name)) return noSoundChannel;
    const SoundChannel ch = next_++;
    SoundCall call{SoundCall::Kind::Music, name, ch, loops, volume};
    calls_.push_back(call);
    playing_[ch] = Playing{call, false, 0, nullptr};
    return ch;
}

void HeadlessSound::stop(SoundChannel channel) {
    calls_.push_back({SoundCall::Kind::Stop, "", channel, 0, 0});
    // The callback goes with the channel, so stopping a playing effect does not report it
    // finished.
    playing_.erase(channel);
}

void HeadlessSound::setVolume(SoundChannel channel, double volume) {
    calls_.push_back({SoundCall::Kind::Volume, "", channel, 0, volume});
    auto it = playing_.find(channel);
    // Only the live copy changes; the logged start keeps the volume first asked for.
    if (it != playing_.end()) it->second.start.volume = volume;
}

bool HeadlessSound::isPlaying(SoundChannel channel) const { return playing_.count(channel) != 0; }

void HeadlessSound::finish(SoundChannel channel) {
    auto it = playing_.find(channel);
    if (it == playing_.end()) return;
    finished_.emplace_back(channel, std::move(it->second.onFinished));
    playing_.erase(it);
}

void HeadlessSound::pump() {
    std::vector<SoundChannel> ending;
    for (auto& [ch, p] : playing_) {
        // With 16 frames the sixteenth pump brings the count to 0. Channels are collected first
        // because finish() erases from the map being walked.
        if (p.effect && effectFrames_ > 0 && --p.framesLeft <= 0) ending.push_back(ch);
    }
    for (SoundChannel ch : ending) finish(ch);
    // Callbacks may start new sounds; they see a consistent device.
    auto done = std::move(finished_);
    // The queue is empty before callbacks run, so a finish() called from one waits for the next
    // pump.
    finished_.clear();
    for (auto& [ch, callback] : done) {
        if (callback) callback(ch);
    }
}

std::vector<SoundChannel> HeadlessSound::playingChannels() const {
    std::vector<SoundChannel> out;
    for (const auto& [ch, p] : playing_) out.push_back(ch);
    return out;
}

const SoundCall* HeadlessSound::channelInfo(SoundChannel channel) const {
    auto it = playing_.find(channel);
    return it == playing_.end() ? nullptr : &it->second.start;
}

}  // namespace platform
