/*
 * Drives the sound manager against a headless device that records every request, then checks what
 * was started, stopped or changed. The manager is a singleton holding a list of effect channels,
 * oldest first and at most eight long, together with one music channel and the current track. Each
 * test puts in a fresh device and clears the manager before it starts. Results are read from both
 * sides, the manager's own lists and the device's calls and playing channels, so the two cannot
 * drift apart unnoticed.
 */
#include "system/SoundManager.h"

#include <gtest/gtest.h>

#include "platform/headless/headless_sound.h"

namespace {

class SoundManagerTest : public ::testing::Test {
protected:
    // Borrowed: the platform layer owns the device once SetUp has moved it there, so this must not
    // be used after TearDown.
    platform::HeadlessSound* device = nullptr;
    SoundManager& sound = SoundManager::getInstance();

    void SetUp() override {
        auto d = std::make_unique<platform::HeadlessSound>(0);  // effects end only when told
        device = d.get();
        platform::setSoundDevice(std::move(d));
        // The new device goes in first, then the manager is cleared, and the call log is emptied
        // last. Anything the clearing asks of the device is thus not counted by a test.
        sound.clear();
        device->clearCalls();
    }
    void TearDown() override {
        // Cleared while the device is still in place, since its channels belong to that device.
        sound.clear();
        platform::setSoundDevice(nullptr);
    }

    // Returns copies in the order made. The result is a snapshot, so a test has to ask again after
    // further calls.
    std::vector<platform::SoundCall> callsOf(platform::SoundCall::Kind kind) const {
        std::vector<platform::SoundCall> out;
        for (const auto& c : device->calls())
            if (c.kind == kind) out.push_back(c);
        return out;
    }
};

TEST_F(SoundManagerTest, NinthEffectCutsTheOldest) {
    for (int i = 0; i < 8; ++i) sound.playSFX("step");
    // Copied before the ninth effect, because the front of the list is a different channel
    // afterwards.
    const auto oldest = sound.effectChannels().front();
    sound.playSFX("chest");
    EXPECT_EQ(sound.effectChannels().size(), 8u);
    EXPECT_FALSE(device->isPlaying(oldest));
    // Eight plus one started and one cut leaves eight on the device as well. A channel dropped
    // from the list but left sounding would make nine.
    EXPECT_EQ(device->playingChannels().size(), 8u);
    EXPECT_EQ(device->channelInfo(sound.effectChannels().back())->name, "snd_chest");
}

TEST_F(SoundManagerTest, FinishedEffectsLeaveTheList) {
    sound.playSFX("step");
    sound.playSFX("miss");
    // Effects have no running time here, so the test ends the first one by hand and pumps the
    // device before it looks at the list.
    device->finish(sound.effectChannels().front());
    device->pump();
    ASSERT_EQ(sound.effectChannels().size(), 1u);
    EXPECT_EQ(device->channelInfo(sound.effectChannels().front())->name, "snd_battle_miss");
}

TEST_F(SoundManagerTest, EffectNamesMapToTheirAssets) {
    struct Case {
        const char* name;
        const char* asset;
    };
    for (Case c : {Case{"canntequip", "snd_battle_miss"}, Case{"playerhit1", "snd_battle_sword"},
                   Case{"playerhit_magic", "snd_magic"}, Case{"gold", "snd_gold_drop"},
                   Case{"no such effect", ""}}) {
        EXPECT_EQ(SoundManager::assetOf(c.name), c.asset) << c.name;
    }
    sound.playSFX("no such effect");
    EXPECT_TRUE(sound.effectChannels().empty());
}

TEST_F(SoundManagerTest, SwitchedOffEffectsStartNothing) {
    sound.allowSFX = false;
    sound.playSFX("step");
    EXPECT_TRUE(sound.effectChannels().empty());
    EXPECT_TRUE(callsOf(platform::SoundCall::Kind::Effect).empty());
}

TEST_F(SoundManagerTest, SilentMusicStillStartsAndRestartsAudibly) {
    sound.allowMUSIC = false;
    sound.playMusic(SoundManager::music_dungeon1_);
    auto starts = callsOf(platform::SoundCall::Kind::Music);
    ASSERT_EQ(starts.size(), 1u);
    // Muted music is started at volume 0 rather than skipped, so the current track is known when
    // music is switched on later.
    EXPECT_EQ(starts[0].name, "snd_music_game");
    EXPECT_EQ(starts[0].volume, 0);
    EXPECT_EQ(starts[0].loops, 999);
    // The settings screen turns music on: stop and ask again.
    sound.allowMUSIC = true;
    // The stop is needed: asking for the track that is already playing just changes its volume,
    // and no second start would be recorded. The track itself is remembered across the stop.
    sound.stopMusic();
    sound.playMusic(sound.music_playing);
    starts = callsOf(platform::SoundCall::Kind::Music);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[1].name, "snd_music_game");
    EXPECT_DOUBLE_EQ(starts[1].volume, 0.7);
}

TEST_F(SoundManagerTest, SameTrackOnlyChangesVolume) {
    sound.playMusic(SoundManager::music_dungeon1_);
    const auto channel = sound.musicChannel();
    sound.playMusic(SoundManager::music_dungeon1_);
    EXPECT_EQ(sound.musicChannel(), channel);
    EXPECT_EQ(callsOf(platform::SoundCall::Kind::Music).size(), 1u);
    // The one volume change comes from the second request; the first passes its volume along with
    // the start.
    EXPECT_EQ(callsOf(platform::SoundCall::Kind::Volume).size(), 1u);
    sound.playMusic(SoundManager::music_dungeon1_, true);
    EXPECT_NE(sound.musicChannel(), channel) << "turnon forces a restart";
}

TEST_F(SoundManagerTest, MenuToVillageRestartsTheSamePiece) {
    sound.playMusic(SoundManager::music_menu_);
    sound.playMusic(SoundManager::music_town_);
    const auto starts = callsOf(platform::SoundCall::Kind::Music);
    // Tracks are compared by their identifier and not by asset. Menu and town share one asset, yet
    // going from one to the other still starts it again.
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0].name, "snd_music_town");
    EXPECT_EQ(starts[1].name, "snd_music_town");
    EXPECT_EQ(sound.music_playing, SoundManager::music_town_);
}

TEST_F(SoundManagerTest, RegainedFocusStartsTheTrackAfresh) {
    sound.playMusic(SoundManager::music_dungeon1_);
    sound.stopMusic();  // focus lost
    // The stopped channel is still the manager's music channel. Because it no longer plays, the
    // same track starts afresh without turnon.
    EXPECT_FALSE(device->isPlaying(sound.musicChannel()));
    sound.playMusic(sound.music_playing);  // focus regained
    EXPECT_EQ(callsOf(platform::SoundCall::Kind::Music).size(), 2u);
    EXPECT_TRUE(device->isPlaying(sound.musicChannel()));
}

}  // namespace
