// The synthesised sounds: the shipped set, and the recipe reader on small fixtures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <vector>

#include <vorbis/vorbisfile.h>

#include "assetc_runner.h"

namespace {

namespace fs = std::filesystem;
using assetc_test::AssetcRun;

// Filled by both readers, with samples scaled to about -1 to 1. seconds() counts each stored
// sample as one tick of the rate, so it is the true length for a single channel: 11025 samples at
// 22050 give 0.5. A rate of 0 gives 0 instead of a division by zero.
struct Wav {
    uint32_t rate = 0;
    uint16_t channels = 0, bits = 0;
    std::vector<double> samples;
    double seconds() const { return rate ? double(samples.size()) / rate : 0; }
    // The range is in sample indexes, not seconds, and excludes its end. The end is cut to the
    // number of samples, and an empty range gives 0: peak(0, 22050 / 5) looks at the first 4410
    // samples, 0.2 s.
    double peak(size_t from = 0, size_t to = SIZE_MAX) const {
        to = std::min(to, samples.size());
        double p = 0;
        if (from >= to) return p;
        for (auto it = samples.begin() + static_cast<long>(from); it != samples.begin() + static_cast<long>(to); ++it)
            p = std::max(p, std::abs(*it));
        return p;
    }
};

std::optional<Wav> readWav(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::vector<char> b((std::istreambuf_iterator<char>(f)), {});
    // The size is checked before any fixed offset is read. A file that cannot be opened leaves the
    // buffer empty and so ends here too.
    if (b.size() < 44 || std::memcmp(b.data(), "RIFF", 4) || std::memcmp(b.data() + 8, "WAVE", 4)) return std::nullopt;
    Wav w;
    uint16_t format;
    std::memcpy(&format, b.data() + 20, 2);
    std::memcpy(&w.channels, b.data() + 22, 2);
    std::memcpy(&w.rate, b.data() + 24, 4);
    std::memcpy(&w.bits, b.data() + 34, 2);
    uint32_t bytes;
    std::memcpy(&bytes, b.data() + 40, 4);
    // Format 1 is plain PCM. The data chunk has to start right at byte 36, so a file with other
    // chunks before it is refused, as is one that declares more data than it holds.
    if (format != 1 || std::memcmp(b.data() + 36, "data", 4) || 44 + bytes > b.size()) return std::nullopt;
    // Two bytes make a sample, and an odd last byte is left out. Dividing by 32768 maps -32768 to
    // exactly -1 and 32767 to just below 1.
    for (size_t i = 0; i + 1 < bytes; i += 2) {
        int16_t s;
        std::memcpy(&s, b.data() + 44 + i, 2);
        w.samples.push_back(s / 32768.0);
    }
    return w;
}

// Decodes an Ogg Vorbis file into the same form (only its first channel is kept).
std::optional<Wav> readOgg(const std::string& path) {
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) return std::nullopt;
    // The info belongs to the open decoder, so the rate and the channel count are copied out
    // before ov_clear() releases it.
    const vorbis_info* info = ov_info(&vf, -1);
    Wav w;
    w.rate = static_cast<uint32_t>(info->rate);
    w.channels = static_cast<uint16_t>(info->channels);
    float** pcm = nullptr;
    int section = 0;
    long n = 0;
    // The call returns samples per channel, 0 at the end and a negative number on an error. Both
    // stop the loop, so n is kept outside it to tell them apart after the cleanup.
    while ((n = ov_read_float(&vf, &pcm, 4096, &section)) > 0)
        for (long i = 0; i < n; ++i) w.samples.push_back(pcm[0][i]);
    ov_clear(&vf);
    if (n < 0) return std::nullopt;  // a damaged stream
    return w;
}

const char* const kEffects[] = {
    "snd_step", "snd_grass_1", "snd_grass_2", "snd_inventory", "snd_sell_shop", "snd_monster_hit1",
    "snd_monster_dead", "snd_gold_drop", "snd_monster_hit2", "snd_btn", "snd_battle_sword",
    "snd_chest", "snd_battle_sword2", "snd_effect_armor", "snd_equip_potion", "snd_effects_spell",
    "snd_battle_miss", "snd_effects_extra_vit", "snd_mail_equip", "snd_effects_bush_on",
    "snd_weapon_equip", "snd_effect_critical_bow", "snd_ring_equip", "snd_effect_burn",
    "snd_bow_shoot1", "snd_magic", "snd_bow_shoot2"};
const char* const kMusic[] = {"snd_music_town", "snd_music_game", "snd_music_menu"};

std::string shipped(const std::string& name, const char* extension = ".wav") {
    return std::string(MORVATH_DEFAULT_ASSET_DIR) + "/sounds/" + name + extension;
}

TEST(ShippedSounds, EveryEffectIsAShortAudibleMonoWav) {
    for (const char* name : kEffects) {
        auto w = readWav(shipped(name));
        // ASSERT and not EXPECT, because the lines below dereference the result.
        ASSERT_TRUE(w) << name;
        EXPECT_EQ(w->rate, 22050u) << name;
        EXPECT_EQ(w->channels, 1) << name;
        EXPECT_EQ(w->bits, 16) << name;
        EXPECT_GT(w->seconds(), 0.03) << name;
        EXPECT_LT(w->seconds(), 2.0) << name;
        EXPECT_GT(w->peak(), 0.1) << name;
        EXPECT_LE(w->peak(), 0.96) << name;  // never clipped
    }
}

// Music is streamed Ogg Vorbis, at the effects' rate, with no decoded copy beside it.
// The last sample of a track leads into its first as smoothly as any two neighbours inside.
TEST(ShippedSounds, MusicIsOggThatLoopsWithoutAClick) {
    for (const char* name : kMusic) {
        // A stream that failed to open converts to false, so this expects that no .wav of the
        // track exists.
        EXPECT_FALSE(std::ifstream(shipped(name, ".wav"))) << name;
        auto w = readOgg(shipped(name, ".ogg"));
        ASSERT_TRUE(w) << name;
        EXPECT_EQ(w->rate, 22050u) << name;
        EXPECT_EQ(w->channels, 1) << name;
        EXPECT_GT(w->seconds(), 15.0) << name;
        EXPECT_GT(w->peak(), 0.1) << name;
        std::vector<double> steps;
        for (size_t i = 1; i < w->samples.size(); ++i) steps.push_back(std::abs(w->samples[i] - w->samples[i - 1]));
        std::sort(steps.begin(), steps.end());
        // The 99th percentile of the jumps between neighbours: of 1000 sorted steps this is index
        // 990, with nine after it. The limit follows the track's own loudness and is not set by
        // its few sharpest attacks.
        const double typical = steps[steps.size() * 99 / 100];
        const double seam = std::abs(w->samples.front() - w->samples.back());
        EXPECT_LE(seam, typical) << name << ": the loop jumps by " << seam;
    }
}

TEST_F(AssetcRun, ANoteRingingPastTheEndOfASongWrapsToItsStart) {
    // Four steps of half a second; the last note rings on for a second.
    write("sound/song.snd",
          "music loop\ntempo 120\nsteps 1\nbars 1\ntrack sine a=0.001 r=0.5 gain=0.5\nnotes . . . A4\n");
    ASSERT_EQ(run(true, "sounds"), 0) << log;
    auto w = readOgg((root / "out" / "sounds" / "loop.ogg").string());
    ASSERT_TRUE(w);
    EXPECT_FALSE(fs::exists(root / "out" / "sounds" / "loop.wav")) << "music is written as Ogg only";
    // The note starts at 1.5 s and rings for one second, to 2.5 s. The last half second has to be
    // mixed into the start, since the file stays 2 s long.
    EXPECT_NEAR(w->seconds(), 2.0, 0.001);           // exactly one bar, the tail is not appended
    EXPECT_GT(w->peak(0, 22050 / 5), 0.05);          // the tail sounds at the start
    // From 0.6 s to 1 s: past the wrapped tail, which ends at 0.5 s, and before the note at 1.5 s.
    EXPECT_LT(w->peak(22050 * 3 / 5, 22050), 0.001);  // and then it is quiet until the note
}

TEST_F(AssetcRun, EffectLastsAsLongAsItsLongestVoice) {
    write("sound/fx.snd", "effect ping\nvoice sine f=880 dur=0.1\nvoice sine f=440 at=0.2 dur=0.3 d=0.1\n");
    ASSERT_EQ(run(true, "sounds"), 0) << log;
    auto w = readWav((root / "out" / "sounds" / "ping.wav").string());
    ASSERT_TRUE(w);
    // The length is the latest end of a voice, not the sum: the first ends at 0.1 s, the second at
    // 0.2 + 0.3 = 0.5 s.
    EXPECT_NEAR(w->seconds(), 0.5, 0.001);
    // Samples 2646 to 4189, about 0.12 s to 0.19 s, which keeps a small margin to the end of the
    // first voice and the start of the second.
    EXPECT_LT(w->peak(22050 * 12 / 100, 22050 * 19 / 100), 0.001);  // the gap between the voices
}

TEST_F(AssetcRun, FaultyRecipesAreReportedWithTheirLine) {
    struct Case {
        const char* recipe;
        const char* message;
    };
    // Lines count from 1. The unknown note is reported at the line of its 'music' entry, not at
    // its 'notes' line, while notes without a track carry their own line.
    const Case cases[] = {
        {"effect a\nvoice buzz f=100\n", "fx.snd:2: warning: unknown wave 'buzz'"},
        {"effect a\nvoice sine colour=3\n", "fx.snd:2: warning: unknown key 'colour'"},
        {"effect a\nvoice sine f=abc\n", "fx.snd:2: warning: bad value in 'f=abc'"},
        {"effect a\nvoice sine 440\n", "fx.snd:2: warning: expected key=value"},
        {"voice sine\n", "fx.snd:1: warning: 'voice' before any effect"},
        {"music m\ntempo 100\nnotes C4\n", "fx.snd:3: warning: notes without a track"},
        {"music m\ntrack sine\nnotes H4\n", "fx.snd:1: warning: unknown note 'H4'"},
        {"music m\ntempo -5\n", "fx.snd:2: warning: tempo takes one positive number"},
        {"music m\ndrums k x\n", "warning: unknown drum 'x'"},
    };
    for (const Case& c : cases) {
        write("sound/fx.snd", c.recipe);
        // A faulty recipe makes the run end with 1 even though the message is worded as a warning.
        // The message is looked for as a part of the log, so other text may surround it.
        EXPECT_EQ(run(true, "sounds"), 1) << c.recipe;
        EXPECT_NE(log.find(c.message), std::string::npos) << c.recipe << "\n" << log;
    }
}

}  // namespace
