// The SDL sound device on SDL's dummy audio driver: damaged sound files are logged and
// skipped, and the device goes on playing the good ones.
#ifdef MORVATH_HAVE_SDL
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "platform/debug_log.h"
#include "platform/sdl/sdl_sound.h"
#include "platform/test_folder.h"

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
#endif
