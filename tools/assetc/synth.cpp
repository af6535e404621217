/*
 * Renders synthesised voices into float samples and saves samples as WAV. parseVoice fills a Voice
 * from recipe words; renderVoice adds that voice to whatever the buffer already holds, so repeated
 * calls mix layers together. Each sample passes from pitch through oscillator, low-pass, high-pass
 * and envelope. The sum is not limited while mixing; writeWav clips it when it converts to 16
 * bits.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>

namespace assetc {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Clears ok on empty text or trailing characters such as "12x" and otherwise leaves it alone, so
// one flag can cover several calls.
double number(const std::string& s, bool& ok) {
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    ok = ok && end && *end == '\0' && !s.empty();
    return v;
}

// Only the fraction of the phase counts. The triangle gives -1, 0, 1, 0 at 0, 0.25, 0.5, 0.75.
// Noise ignores the phase and steps rng, so the caller has to keep rng from sample to sample.
double oscillator(const std::string& wave, double phase, double duty, uint32_t& rng) {
    const double p = phase - std::floor(phase);
    if (wave == "sine") return std::sin(2 * kPi * p);
    if (wave == "square") return p < duty ? 1.0 : -1.0;
    if (wave == "saw") return 2 * p - 1;
    if (wave == "tri") return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
    rng = rng * 1664525u + 1013904223u;  // noise
    return (rng >> 8) / 8388608.0 - 1.0;
}

}  // namespace

// Goes on after a bad setting so that one pass warns about later ones too. Settings already read
// stay in v even when the result is false.
bool parseVoice(const std::vector<std::string>& words, size_t first, Voice& v,
                const std::string& where, Diagnostics& diag) {
    if (first >= words.size()) {
        diag.warn(where, "voice without a wave");
        return false;
    }
    v.wave = words[first];
    if (v.wave != "sine" && v.wave != "square" && v.wave != "saw" && v.wave != "tri" && v.wave != "noise") {
        diag.warn(where, "unknown wave '" + v.wave + "'");
        return false;
    }
    bool good = true;
    for (size_t i = first + 1; i < words.size(); ++i) {
        const auto eq = words[i].find('=');
        if (eq == std::string::npos) {
            diag.warn(where, "expected key=value, got '" + words[i] + "'");
            good = false;
            continue;
        }
        const std::string key = words[i].substr(0, eq), val = words[i].substr(eq + 1);
        bool ok = true;
        if (key == "f") {
            // "880..220" sweeps from 880 to 220, while a plain "440" sets both ends.
            const auto dots = val.find("..");
            v.f0 = number(val.substr(0, dots), ok);
            v.f1 = dots == std::string::npos ? v.f0 : number(val.substr(dots + 2), ok);
        } else if (key == "vib" || key == "arp") {
            const auto colon = val.find(':');
            if (colon == std::string::npos) ok = false;
            else {
                const double rate = number(val.substr(colon + 1), ok);
                if (key == "vib") v.vibRate = rate, v.vibDepth = number(val.substr(0, colon), ok);
                else {
                    v.arpRate = rate;
                    v.arp.clear();
                    std::stringstream list(val.substr(0, colon));
                    std::string step;
                    while (std::getline(list, step, ',')) v.arp.push_back(number(step, ok));
                }
            }
        } else {
            const double x = number(val, ok);
            if (key == "at") v.at = x;
            else if (key == "dur") v.dur = x;
            else if (key == "a") v.attack = x;
            else if (key == "d") v.decay = x;
            else if (key == "r") v.release = x;
            else if (key == "gain") v.gain = x;
            else if (key == "duty") v.duty = x;
            else if (key == "lp") v.lowpass = x;
            else if (key == "hp") v.highpass = x;
            else if (key == "seed") v.seed = static_cast<unsigned>(x);
            else {
                diag.warn(where, "unknown key '" + key + "'");
                good = false;
                continue;
            }
        }
        // renderVoice divides by f0 and takes a power of f1 / f0, so both must be above 0.
        if (!ok || v.f0 <= 0 || v.f1 <= 0 || v.dur < 0) {
            diag.warn(where, "bad value in '" + words[i] + "'");
            good = false;
        }
    }
    return good;
}

// With wrap, the buffer must already have the length of the song: it is not grown here, and an
// empty one is left alone.
void renderVoice(const Voice& v, std::vector<float>& out, bool wrap) {
    const size_t start = static_cast<size_t>(v.at * kSampleRate);
    const size_t count = static_cast<size_t>(v.dur * kSampleRate);
    if (!wrap && out.size() < start + count) out.resize(start + count, 0.0f);
    if (out.empty()) return;
    uint32_t rng = v.seed * 2654435761u + 1;
    double phase = 0, lp = 0, hpIn = 0, hpOut = 0;
    // Without a low-pass the factor is 1 and the signal passes unchanged; at 1000 Hz it is about
    // 0.25, so lp moves a quarter of the way to the input per sample.
    const double lpK = v.lowpass > 0 ? 1 - std::exp(-2 * kPi * v.lowpass / kSampleRate) : 1;
    const double hpK = v.highpass > 0 ? std::exp(-2 * kPi * v.highpass / kSampleRate) : 0;
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double along = v.dur > 0 ? t / v.dur : 0;
        // The sweep keeps equal ratios in equal times: from 440 to 880 it is at about 622 halfway.
        double f = v.f0 * std::pow(v.f1 / v.f0, along);
        if (v.vibRate > 0) f *= std::pow(2.0, v.vibDepth * std::sin(2 * kPi * v.vibRate * t) / 12);
        // With steps 0,4,7 at rate 10, t = 0.25 picks index 2, which is 7 semitones up.
        if (!v.arp.empty() && v.arpRate > 0)
            f *= std::pow(2.0, v.arp[static_cast<size_t>(t * v.arpRate) % v.arp.size()] / 12);
        // Summing the frequency keeps the wave continuous while the pitch moves; taking f * t
        // instead would make it jump.
        phase += f / kSampleRate;
        double s = oscillator(v.wave, phase, v.duty, rng);
        lp += (s - lp) * lpK;
        s = lp;
        if (v.highpass > 0) {
            hpOut = hpK * (hpOut + s - hpIn);
            hpIn = s;
            s = hpOut;
        }
        // Decay starts where the attack ends and falls to about 37% after v.decay seconds; release
        // fades the tail linearly. The factors multiply, so they may overlap in a short note.
        double env = v.attack > 0 ? std::min(1.0, t / v.attack) : 1.0;
        if (v.decay > 0) env *= std::exp(-std::max(0.0, t - v.attack) / v.decay);
        const double left = v.dur - t;
        if (v.release > 0 && left < v.release) env *= std::max(0.0, left / v.release);
        size_t at = start + i;
        if (wrap) at %= out.size();
        out[at] += static_cast<float>(s * env * v.gain);
    }
}

bool writeWav(const std::string& path, const std::vector<float>& samples) {
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](uint32_t x) { f.write(reinterpret_cast<const char*>(&x), 4); };
    auto u16 = [&](uint16_t x) { f.write(reinterpret_cast<const char*>(&x), 2); };
    const uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
    // The size field leaves out its own and the preceding 4 bytes, hence 36 for a 44-byte header.
    // Numbers go out in the host's byte order, which matches WAV on little-endian machines.
    f.write("RIFF", 4), u32(36 + bytes), f.write("WAVE", 4);
    f.write("fmt ", 4), u32(16), u16(1), u16(1), u32(kSampleRate), u32(kSampleRate * 2), u16(2), u16(16);
    f.write("data", 4), u32(bytes);
    std::vector<int16_t> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        pcm[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767));
    f.write(reinterpret_cast<const char*>(pcm.data()), static_cast<std::streamsize>(bytes));
    return static_cast<bool>(f);
}

}  // namespace assetc
