// The SDL_mixer sound device on SDL's dummy audio driver: music streams through the
// mixer's music stream, effects play as chunks on channels of their own.
#ifdef MORVATH_HAVE_SDL
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/debug_log.h"
#include "platform/sdl/sdl_sound.h"
#include "tools/assetc_runner.h"

namespace fs = std::filesystem;
using platform::SoundChannel;
using platform::sdl::SdlSound;

namespace {

// A half-second track "tune" (Ogg) and a tenth-of-a-second effect "blip" (WAV), compiled
// by the asset compiler as the build compiles the game's own.
class SdlSoundDevice : public assetc_test::AssetcRun {
protected:
    std::unique_ptr<SdlSound> device;

    void SetUp() override {
        AssetcRun::SetUp();
        write("sound/test.snd",
              "music tune\ntempo 480\nsteps 1\nbars 1\ntrack sine a=0.01 r=0.05 gain=0.5\nnotes A4 C5 E5 A5\n"
              "effect blip\nvoice sine f=880 dur=0.1\n");
        ASSERT_EQ(run(true, "sounds"), 0) << log;
        ASSERT_TRUE(fs::exists(root / "out" / "sounds" / "tune.ogg"));
        ASSERT_TRUE(fs::exists(root / "out" / "sounds" / "blip.wav"));
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        platform::DebugLogCapture quiet;
        device = SdlSound::open((root / "out" / "sounds").string());
        ASSERT_TRUE(device) << quiet.text();
    }
    void TearDown() override {
        device.reset();
        AssetcRun::TearDown();
    }

    // Pumps until the channel has ended; the seconds it took, or -1 after `limit` seconds.
    double secondsUntilEnded(SoundChannel ch, double limit) {
        const auto start = std::chrono::steady_clock::now();
        for (;;) {
            device->pump();
            const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (!device->isPlaying(ch)) return s;
            if (s > limit) return -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
};

TEST_F(SdlSoundDevice, MusicStreamsAtItsVolumeAndStops) {
    ASSERT_TRUE(device->loadSound("tune"));
    const SoundChannel ch = device->playMusic("tune", 999, 0.7);
    ASSERT_NE(ch, platform::noSoundChannel);
    EXPECT_TRUE(device->isPlaying(ch));
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_EQ(Mix_Playing(-1), 0) << "no effect channel carries the music";
    EXPECT_EQ(Mix_VolumeMusic(-1), 90);  // 0.7 of 128
    device->setVolume(ch, 0);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    device->setVolume(ch, 1);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
    device->pump();
    EXPECT_TRUE(device->isPlaying(ch)) << "a looping track plays on";
    device->stop(ch);
    EXPECT_FALSE(device->isPlaying(ch));
    EXPECT_FALSE(Mix_PlayingMusic());
}

TEST_F(SdlSoundDevice, ANewTrackTakesThePlaceOfThePlayingOne) {
    const SoundChannel first = device->playMusic("tune", 999, 1);
    const SoundChannel second = device->playMusic("tune", 999, 0.5);
    EXPECT_NE(first, second);
    EXPECT_FALSE(device->isPlaying(first));
    EXPECT_TRUE(device->isPlaying(second));
    device->stop(first);  // a channel already gone leaves the stream alone
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
}

// `loops` counts plays: a half-second track asked for twice sounds for a second, then ends.
TEST_F(SdlSoundDevice, MusicPlaysItsLoopsThenEnds) {
    const SoundChannel once = device->playMusic("tune", 1, 1);
    const double one = secondsUntilEnded(once, 10);
    EXPECT_GE(one, 0.45);
    const SoundChannel twice = device->playMusic("tune", 2, 1);
    const double two = secondsUntilEnded(twice, 10);
    EXPECT_GE(two, 0.95);
    EXPECT_GT(two, one + 0.4) << one << " " << two;
}

TEST_F(SdlSoundDevice, EffectsPlayOnChannelsAndReportTheirEnd) {
    SoundChannel ended = platform::noSoundChannel;
    const SoundChannel ch = device->playEffect("blip", 1, [&](SoundChannel c) { ended = c; });
    ASSERT_NE(ch, platform::noSoundChannel);
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_GE(secondsUntilEnded(ch, 10), 0.0);
    EXPECT_EQ(ended, ch);
}

// Another asset folder may hold music as WAV or an effect as Ogg: both still play.
TEST_F(SdlSoundDevice, EitherKindOfFilePlaysEitherWay) {
    const SoundChannel track = device->playMusic("blip", 1, 1);
    ASSERT_NE(track, platform::noSoundChannel);
    EXPECT_EQ(Mix_Playing(-1), 1) << "a WAV track plays as a chunk";
    device->stop(track);
    const SoundChannel effect = device->playEffect("tune", 1, nullptr);
    ASSERT_NE(effect, platform::noSoundChannel);
    EXPECT_EQ(Mix_Playing(-1), 1) << "an Ogg effect is decoded into a chunk";
    EXPECT_FALSE(Mix_PlayingMusic());
}

TEST_F(SdlSoundDevice, UnknownAndOutsideNamesPlayNothing) {
    platform::DebugLogCapture log;
    for (const char* name : {"nothing", "../sounds/tune", "/etc/passwd"}) {
        EXPECT_FALSE(device->loadSound(name)) << name;
        EXPECT_EQ(device->playMusic(name, 1, 1), platform::noSoundChannel) << name;
        EXPECT_EQ(device->playEffect(name, 1, nullptr), platform::noSoundChannel) << name;
    }
    EXPECT_TRUE(log.contains("nothing"));
}

}  // namespace
#endif
