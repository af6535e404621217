// The SDL sound device on SDL's dummy audio driver: damaged sound files are logged and
// skipped, and the device goes on playing the good ones; music streams through the
// mixer's music stream, effects play as chunks on channels of their own.
#ifdef MORVATH_HAVE_SDL
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <thread>

#include "platform/debug_log.h"
#include "platform/sdl/sdl_sound.h"
#include "platform/test_folder.h"
#include "tools/assetc_runner.h"

using namespace platform;
using testing_support::TempFolder;
using testing_support::writeFile;

namespace {

void putLittle(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A mono 16-bit WAV of `samples` samples whose data chunk claims `claimed` bytes.
std::string wav(uint32_t samples, uint32_t claimed) {
    std::string s = "RIFF";
    putLittle(s, 36 + claimed);
    s += "WAVEfmt ";
    putLittle(s, 16);
    s += std::string("\x01\x00\x01\x00", 4);  // PCM, one channel
    putLittle(s, 22050);
    putLittle(s, 44100);
    s += std::string("\x02\x00\x10\x00", 4);  // 2 bytes a frame, 16 bits
    s += "data";
    putLittle(s, claimed);
    for (uint32_t i = 0; i < samples; ++i) s += std::string("\x10\x00", 2);
    return s;
}

std::string randomBytes(size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(rng() & 0xFF);
    return s;
}

}  // namespace

TEST(SdlSound, DamagedSoundFilesAreLoggedAndSurvived) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    TempFolder dir;
    const std::string good = wav(2000, 4000);
    const struct {
        const char* name;
        std::string bytes;
    } damaged[] = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"header_only", good.substr(0, 30)},
        {"random", randomBytes(3000, 4)},
        {"riff_then_random", good.substr(0, 12) + randomBytes(3000, 5)},
        {"claims_4_gb", wav(100, 0xFFFFFFF0u)},
        {"empty", ""},
    };
    writeFile(dir / "good.wav", good);
    for (const auto& d : damaged) writeFile(dir / (std::string(d.name) + ".wav"), d.bytes);
    DebugLogCapture log;
    auto sound = sdl::SdlSound::open(dir.str());
    if (!sound) GTEST_SKIP() << "no SDL audio: " << log.text();
    for (const auto& d : damaged) {
        EXPECT_FALSE(sound->loadSound(d.name)) << d.name;
        std::string quoted = "'";
        quoted.append(d.name).append("'");
        EXPECT_TRUE(log.contains(quoted)) << log.text();
        EXPECT_EQ(sound->playEffect(d.name, 1, nullptr), noSoundChannel) << d.name;
    }
    EXPECT_TRUE(sound->loadSound("good"));
    EXPECT_NE(sound->playEffect("good", 1, nullptr), noSoundChannel);
    sound->pump();
}
namespace fs = std::filesystem;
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
        DebugLogCapture quiet;
        device = SdlSound::open((root / "out" / "sounds").string());
        ASSERT_TRUE(device) << quiet.text();
    }
    void TearDown() override {
        device.reset();
        AssetcRun::TearDown();
    }

    // The clock of these tests is the sound itself: the seconds of sound the mixer has made,
    // counted after every mix, which a busy machine delays but does not shorten or lengthen.
    static void countMixed(void* mixed, Uint8*, int bytes) { *static_cast<std::atomic<int64_t>*>(mixed) += bytes; }
    double secondsMixed() const {
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        if (!Mix_QuerySpec(&frequency, &format, &channels)) return 0;
        const double bytes_per_second = double(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
        return double(mixed_.load()) / bytes_per_second;
    }
    // Pumps until the channel has ended; the seconds of sound mixed meanwhile, or -1 when it
    // has not ended after `limit` seconds of waiting.
    double secondsUntilEnded(SoundChannel ch, double limit) {
        mixed_ = 0;
        Mix_SetPostMix(countMixed, &mixed_);
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit);
        double result = -1;
        while (std::chrono::steady_clock::now() < give_up) {
            device->pump();
            if (!device->isPlaying(ch)) {
                result = secondsMixed();
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        Mix_SetPostMix(nullptr, nullptr);
        return result;
    }
    std::atomic<int64_t> mixed_{0};
};

TEST_F(SdlSoundDevice, MusicStreamsAtItsVolumeAndStops) {
    ASSERT_TRUE(device->loadSound("tune"));
    const SoundChannel ch = device->playMusic("tune", 999, 0.7);
    ASSERT_NE(ch, noSoundChannel);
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
    SoundChannel ended = noSoundChannel;
    const SoundChannel ch = device->playEffect("blip", 1, [&](SoundChannel c) { ended = c; });
    ASSERT_NE(ch, noSoundChannel);
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_GE(secondsUntilEnded(ch, 10), 0.0);
    EXPECT_EQ(ended, ch);
}

// Another asset folder may hold music as WAV or an effect as Ogg: both still play.
TEST_F(SdlSoundDevice, EitherKindOfFilePlaysEitherWay) {
    const SoundChannel track = device->playMusic("blip", 1, 1);
    ASSERT_NE(track, noSoundChannel);
    EXPECT_EQ(Mix_Playing(-1), 1) << "a WAV track plays as a chunk";
    device->stop(track);
    const SoundChannel effect = device->playEffect("tune", 1, nullptr);
    ASSERT_NE(effect, noSoundChannel);
    EXPECT_EQ(Mix_Playing(-1), 1) << "an Ogg effect is decoded into a chunk";
    EXPECT_FALSE(Mix_PlayingMusic());
}

TEST_F(SdlSoundDevice, UnknownAndOutsideNamesPlayNothing) {
    DebugLogCapture log;
    for (const char* name : {"nothing", "../sounds/tune", "/etc/passwd"}) {
        EXPECT_FALSE(device->loadSound(name)) << name;
        EXPECT_EQ(device->playMusic(name, 1, 1), noSoundChannel) << name;
        EXPECT_EQ(device->playEffect(name, 1, nullptr), noSoundChannel) << name;
    }
    EXPECT_TRUE(log.contains("nothing"));
}

// Damaged Ogg files, as music or as effects, are logged and skipped like damaged WAVs.
TEST_F(SdlSoundDevice, DamagedOggFilesAreLoggedAndSurvived) {
    std::ifstream in(root / "out" / "sounds" / "tune.ogg", std::ios::binary);
    const std::string good((std::istreambuf_iterator<char>(in)), {});
    const struct {
        const char* name;
        std::string bytes;
    } damaged[] = {
        {"headers_cut", good.substr(0, 100)},
        {"random_ogg", randomBytes(3000, 6)},
        {"oggs_then_random", good.substr(0, 4) + randomBytes(3000, 7)},
        {"empty_ogg", ""},
    };
    for (const auto& d : damaged) testing_support::writeFile(root / "out" / "sounds" / (std::string(d.name) + ".ogg"), d.bytes);
    DebugLogCapture log;
    for (const auto& d : damaged) {
        EXPECT_FALSE(device->loadSound(d.name)) << d.name;
        EXPECT_TRUE(log.contains(std::string("'") + d.name + "'")) << log.text();
        EXPECT_EQ(device->playMusic(d.name, 1, 1), noSoundChannel) << d.name;
        EXPECT_EQ(device->playEffect(d.name, 1, nullptr), noSoundChannel) << d.name;
    }
    const SoundChannel ch = device->playMusic("tune", 999, 1);
    EXPECT_TRUE(device->isPlaying(ch));
    EXPECT_TRUE(Mix_PlayingMusic());
}

}  // namespace
#endif
