/*
 * Tests the sound backend that plays nothing and keeps a record instead. Time passes only through
 * pump, one frame a call, so the tests decide exactly when an effect ends and its callback runs.
 */
#include <gtest/gtest.h>

#include "platform/headless/headless_sound.h"

using namespace platform;

TEST(HeadlessSound, EffectEndsAfterItsFramesAndReportsOnce) {
    HeadlessSound sound(3);
    std::vector<SoundChannel> ended;
    const SoundChannel ch = sound.playEffect("snd_step", 1, [&](SoundChannel c) { ended.push_back(c); });
    ASSERT_NE(ch, noSoundChannel);
    sound.pump();
    sound.pump();
    EXPECT_TRUE(sound.isPlaying(ch));
    EXPECT_TRUE(ended.empty());
    // The third pump uses up the three frames. The fourth must not report again, hence exactly one
    // entry at the end.
    sound.pump();
    EXPECT_FALSE(sound.isPlaying(ch));
    sound.pump();
    EXPECT_EQ(ended, std::vector<SoundChannel>{ch});
}

TEST(HeadlessSound, StoppedChannelsReportNothing) {
    HeadlessSound sound(0);
    int ended = 0;
    const SoundChannel a = sound.playEffect("snd_btn", 1, [&](SoundChannel) { ++ended; });
    const SoundChannel b = sound.playEffect("snd_btn", 1, [&](SoundChannel) { ++ended; });
    // Playing the same sound twice gives two channels, so stopping one leaves the other running.
    EXPECT_NE(a, b);
    sound.stop(a);
    for (int i = 0; i < 100; ++i) sound.pump();
    EXPECT_EQ(ended, 0) << "effects last until finished when effectFrames is 0";
    // finish marks a natural end, which is reported by the callback, unlike stop; the count is
    // checked after the next pump.
    sound.finish(b);
    sound.pump();
    EXPECT_EQ(ended, 1);
}

TEST(HeadlessSound, RecordsMusicVolumeAndStops) {
    HeadlessSound sound;
    const SoundChannel m = sound.playMusic("snd_music_game", 999, 0);
    sound.setVolume(m, 0.7);
    ASSERT_TRUE(sound.channelInfo(m));
    EXPECT_DOUBLE_EQ(sound.channelInfo(m)->volume, 0.7);
    for (int i = 0; i < 100; ++i) sound.pump();
    EXPECT_TRUE(sound.isPlaying(m)) << "music ends only when stopped";
    sound.stop(m);
    // Calls are kept in order, with fields that do not apply left empty or zero. The 100 pumps add
    // no entry.
    const std::vector<SoundCall> expected{
        {SoundCall::Kind::Music, "snd_music_game", m, 999, 0},
        {SoundCall::Kind::Volume, "", m, 0, 0.7},
        {SoundCall::Kind::Stop, "", m, 0, 0},
    };
    EXPECT_EQ(sound.calls(), expected);
    EXPECT_FALSE(sound.isPlaying(m));
}

TEST(HeadlessSound, UnknownSoundStartsNothing) {
    HeadlessSound sound;
    sound.setKnownSounds({"snd_step"});
    EXPECT_EQ(sound.playEffect("snd_nope", 1, nullptr), noSoundChannel);
    EXPECT_EQ(sound.playMusic("snd_nope", 1, 1), noSoundChannel);
    // A refused sound leaves no trace in the record either.
    EXPECT_TRUE(sound.calls().empty());
    EXPECT_NE(sound.playEffect("snd_step", 1, nullptr), noSoundChannel);
}
