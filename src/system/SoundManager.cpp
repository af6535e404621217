/*
 * Turns effect names and music numbers into asset names and plays them on the platform's sound
 * device. The first getInstance() call loads every asset of both tables. playSFX records each
 * channel it gets from the device, and the callback it hands over takes that channel out again
 * through forget. Music has a channel of its own, so it never uses up one of the places for
 * effects.
 */
#include "system/SoundManager.h"

#include <algorithm>
#include <utility>

namespace {

const std::pair<const char*, const char*> kEffects[] = {
    {"step", "snd_step"},
    {"inventory", "snd_inventory"},
    {"monsterhit1", "snd_monster_hit1"},
    {"monsterdead", "snd_monster_dead"},
    {"monsterhit2", "snd_monster_hit2"},
    {"playerhit1", "snd_battle_sword"},
    {"playerhit2", "snd_battle_sword2"},
    {"potion", "snd_equip_potion"},
    {"miss", "snd_battle_miss"},
    {"canntequip", "snd_battle_miss"},
    {"armor", "snd_mail_equip"},
    {"weapon", "snd_weapon_equip"},
    {"jewel", "snd_ring_equip"},
    {"playerhit_bow1", "snd_bow_shoot1"},
    {"grass1", "snd_grass_1"},
    {"grass2", "snd_grass_2"},
    {"sell", "snd_sell_shop"},
    {"gold", "snd_gold_drop"},
    {"btn", "snd_btn"},
    {"chest", "snd_chest"},
    {"snd_effect_armor", "snd_effect_armor"},
    {"snd_effects_spell", "snd_effects_spell"},
    {"snd_effects_extra_vit", "snd_effects_extra_vit"},
    {"snd_effects_bush_on", "snd_effects_bush_on"},
    {"snd_effect_critical_bow", "snd_effect_critical_bow"},
    {"snd_effect_burn", "snd_effect_burn"},
    {"playerhit_magic", "snd_magic"},
    {"playerhit_bow2", "snd_bow_shoot2"},
};

const char* const kTracks[] = {"snd_music_town", "snd_music_game", "snd_music_menu"};

}  // namespace

SoundManager& SoundManager::getInstance() {
    static SoundManager instance;
    return instance;
}

SoundManager::SoundManager() { loadAll(); }

void SoundManager::loadAll() {
    auto& device = platform::soundDevice();
    for (const auto& [name, asset] : kEffects) device.loadSound(asset);
    for (const char* track : kTracks) device.loadSound(track);
}

void SoundManager::clear() {
    auto& device = platform::soundDevice();
    for (auto c : channels_) device.stop(c);
    channels_.clear();
    stopMusic();
    allowSounds = allowSFX = allowMUSIC = true;
    music_playing = 0;
}

std::string SoundManager::assetOf(const std::string& sound_name) {
    for (const auto& [name, asset] : kEffects) {
        if (sound_name == name) return asset;
    }
    return "";
}

std::string SoundManager::trackOf(uint32_t music) {
    return music == music_dungeon1_ ? "snd_music_game" : "snd_music_town";
}

// Erases by value, so the remaining channels keep their oldest-first order, and a channel that has
// already left the deque changes nothing.
void SoundManager::forget(platform::SoundChannel channel) {
    channels_.erase(std::remove(channels_.begin(), channels_.end(), channel), channels_.end());
}

void SoundManager::playSFX(const std::string& sound_name) {
    if (!allowSFX) return;
    const std::string asset = assetOf(sound_name);
    if (asset.empty()) return;
    auto& device = platform::soundDevice();
    // Room is made before the new effect starts, so the deque never grows past the limit.
    if (channels_.size() >= MAX_SOUND_CHANNELS) {
        device.stop(channels_.front());
        channels_.pop_front();
    }
    const auto channel = device.playEffect(asset, 1.0, [this](platform::SoundChannel c) { forget(c); });
    if (channel != platform::noSoundChannel) channels_.push_back(channel);
}

// Switched-off music still plays, at volume 0, so calling this again with the same number after
// switching it on needs just a volume change and the track goes on where it was. A start from the
// beginning happens when no track has a channel, when the number differs or when turnon asks for
// it.
void SoundManager::playMusic(uint32_t music, bool turnon) {
    const double volume = allowSounds && allowMUSIC ? music_volume : 0;
    auto& device = platform::soundDevice();
    if (music_ == platform::noSoundChannel || music != music_playing || turnon) {
        if (music_ != platform::noSoundChannel) device.stop(music_);
        music_ = device.playMusic(trackOf(music), music_loops, volume);
        music_playing = music;
        return;
    }
    device.setVolume(music_, volume);
}

void SoundManager::stopMusic() {
    if (music_ != platform::noSoundChannel) platform::soundDevice().stop(music_);
    // Leaves music_playing as it is; the emptied channel alone makes the next playMusic start a
    // track, even for the same number.
    music_ = platform::noSoundChannel;
}
