#pragma once
// A small synthesiser for the game's retro sounds, driven by text recipes.
//
// Effects:
//   effect NAME
//   length SECONDS                 (optional; default: the end of the last voice)
//   voice WAVE key=value ...       one sound layer; WAVE is sine, square, saw, tri or noise
// Music:
//   music NAME
//   tempo BPM    steps N (steps a beat, default 2)    bars N (4 beats each)
//   track WAVE key=value ...       the voice for the notes that follow
//   notes TOKEN ...                C4, F#3, Bb2, chords C4+E4+G4, '-' holds, '.' rests
//   drums TOKEN ...                k kick, s snare, h hat, '.' rest
// A track shorter than the song repeats. Notes ringing past the end wrap round to the
// start, so a track loops without a click.
//
// Voice keys: at (start s), dur (s), f (Hz, or A..B for an exponential sweep), a (attack s),
// d (decay time constant s; 0 keeps the level), r (release s at the end), gain, duty,
// lp / hp (one-pole filters, Hz), vib (SEMITONES:RATE), arp (SEMITONES,...:RATE), seed.
#include <string>
#include <vector>

#include "diagnostics.h"

namespace assetc {

struct Voice {
    std::string wave = "sine";
    double at = 0, dur = 0.2;
    double f0 = 440, f1 = 440;
    double attack = 0.002, decay = 0, release = 0.01;
    double gain = 0.5, duty = 0.5;
    double lowpass = 0, highpass = 0;
    double vibRate = 0, vibDepth = 0;
    std::vector<double> arp;
    double arpRate = 0;
    unsigned seed = 1;
};

struct Sound {
    std::string name;
    bool music = false;
    std::vector<float> samples;  // mono, -1..1
};

constexpr int kSampleRate = 22050;

// Parses "key=value" settings into a voice; false with a warning on a bad setting.
bool parseVoice(const std::vector<std::string>& words, size_t first, Voice& v,
                const std::string& where, Diagnostics& diag);

// Adds the voice into `out` (growing it); with `wrap`, samples past the end go round to
// the start instead.
void renderVoice(const Voice& v, std::vector<float>& out, bool wrap);

// Reads every effect and song of one recipe file.
std::vector<Sound> readRecipes(const std::string& path, Diagnostics& diag);

// 16-bit PCM mono WAV (the effects).
bool writeWav(const std::string& path, const std::vector<float>& samples);
// Mono Ogg Vorbis at a quality from -0.1 to 1 (the music); `serial` names the stream.
bool writeOgg(const std::string& path, const std::vector<float>& samples, int serial, float quality);

}  // namespace assetc
