// Reading effect and music recipes (see synth.h) and rendering them.
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "synth.h"

namespace assetc {

namespace {

// One line of a song. With drums set, the steps hold drum letters and drumGain applies; otherwise
// they hold notes played with voice.
struct Track {
    Voice voice;
    bool drums = false;
    double drumGain = 1.0;
    // One token per step: a note, a chord such as C4+E4, or drum letters; "-" holds the note
    // before it and "." is a rest.
    std::vector<std::string> steps;
};

struct Song {
    double tempo = 100;
    int stepsPerBeat = 2, bars = 0;
    std::vector<Track> tracks;
};

// Note name to frequency: C4 is middle C, A4 440 Hz; 0 for a bad name.
double noteFrequency(const std::string& n) {
    // Semitones counted from the A of the same octave, so C is 9 below it.
    static const std::map<char, int> base = {{'C', -9}, {'D', -7}, {'E', -5}, {'F', -4},
                                             {'G', -2}, {'A', 0},  {'B', 2}};
    if (n.size() < 2 || !base.count(n[0])) return 0;
    int semis = base.at(n[0]);
    size_t i = 1;
    if (n[i] == '#') semis++, i++;
    else if (n[i] == 'b') semis--, i++;
    // Exactly one octave digit must end the name; "C", "C#" and "C10" are all refused.
    if (i >= n.size() || !std::isdigit(static_cast<unsigned char>(n[i])) || i + 1 != n.size()) return 0;
    // C5 gives -9 + 12 = 3 semitones above A4, and 440 * 2^(3/12) is about 523.25 Hz.
    semis += (n[i] - '4') * 12;
    return 440.0 * std::pow(2.0, semis / 12.0);
}

void drumHit(char kind, double at, double gain, std::vector<float>& out) {
    Voice v;
    v.at = at;
    if (kind == 'k') {
        v.wave = "sine", v.f0 = 130, v.f1 = 42, v.dur = 0.22, v.decay = 0.09, v.gain = 0.7 * gain;
        renderVoice(v, out, true);
    } else if (kind == 's') {
        v.wave = "noise", v.dur = 0.16, v.decay = 0.05, v.highpass = 900, v.gain = 0.35 * gain;
        renderVoice(v, out, true);
        // The same voice is used again for the drum's tone, so highpass has to go back to 0 or the
        // noise's 900 would still apply; dur stays at 0.16.
        v.wave = "tri", v.f0 = 190, v.f1 = 150, v.highpass = 0, v.gain = 0.25 * gain, v.decay = 0.04;
        renderVoice(v, out, true);
    } else if (kind == 'h') {
        v.wave = "noise", v.dur = 0.05, v.decay = 0.015, v.highpass = 6000, v.gain = 0.16 * gain;
        renderVoice(v, out, true);
    }
}

// Lays all tracks over each other in one buffer. A bar has four beats, and the song lasts for its
// bars or its longest track, whichever has more steps. With 2 bars, 2 steps per beat and tempo 100
// there are 16 steps of 0.3 s, or 4.8 s.
std::vector<float> renderSong(const Song& song, const std::string& where, Diagnostics& diag) {
    size_t total = static_cast<size_t>(song.bars) * 4 * song.stepsPerBeat;
    for (const Track& t : song.tracks) total = std::max(total, t.steps.size());
    const double step = 60.0 / song.tempo / song.stepsPerBeat;
    std::vector<float> out(static_cast<size_t>(std::lround(total * step * kSampleRate)), 0.0f);
    if (out.empty()) {
        diag.warn(where, "a song without notes");
        return out;
    }
    for (const Track& t : song.tracks) {
        if (t.steps.empty()) continue;
        for (size_t i = 0; i < total; ++i) {
            // A track shorter than the song starts over from its first step.
            const std::string& token = t.steps[i % t.steps.size()];
            if (token == "-" || token == ".") continue;
            if (t.drums) {
                for (char c : token)
                    if (c == 'k' || c == 's' || c == 'h') drumHit(c, i * step, t.drumGain, out);
                    else diag.warn(where, std::string("unknown drum '") + c + "'");
                continue;
            }
            // Counts the "-" steps that follow, going round the track's end as the playback does.
            // In "C4 - - E4" the C4 is held for 3 steps, 0.9 s at 0.3 s a step, and its release is
            // added on top of that.
            size_t held = 1;
            while (held < total && t.steps[(i + held) % t.steps.size()] == "-") ++held;
            std::stringstream chord(token);
            std::string name;
            while (std::getline(chord, name, '+')) {
                const double f = noteFrequency(name);
                if (f <= 0) {
                    diag.warn(where, "unknown note '" + name + "'");
                    continue;
                }
                Voice v = t.voice;
                v.at = i * step;
                v.f0 = v.f1 = f;
                v.dur = held * step + v.release;
                renderVoice(v, out, true);
            }
        }
    }
    return out;
}

std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string w;
    while (in >> w) {
        // Only a word that begins with '#' opens a comment, so a sharp note such as C#4 stays
        // whole.
        if (w[0] == '#') break;
        words.push_back(w);
    }
    return words;
}

}  // namespace

// Reads the file line by line: an "effect" or "music" line opens a sound, the lines after it fill
// voices and length or song, and finish renders what was gathered once the next sound or the end
// of the file is reached. Bad lines are reported with their line number and reading goes on; a
// file that cannot be opened gives an empty list.
std::vector<Sound> readRecipes(const std::string& path, Diagnostics& diag) {
    std::vector<Sound> sounds;
    std::ifstream in(path);
    if (!in) {
        diag.error(path, "cannot open");
        return sounds;
    }
    // Points into sounds, where push_back may move the elements. So finish clears it before a
    // sound is added, and it is set anew afterwards.
    Sound* current = nullptr;
    std::vector<Voice> voices;
    double length = 0;
    Song song;
    std::string songWhere;
    // Renders the open sound and resets the gathered state, so nothing leaks into the next one.
    // Does nothing when no sound is open.
    auto finish = [&] {
        if (!current) return;
        if (current->music) {
            current->samples = renderSong(song, songWhere, diag);
        } else {
            // An effect lasts until its last voice ends. The length directive can only make it
            // longer: with length 0.5 and a voice at 0.4 lasting 0.3, the end is 0.7 s.
            double end = length;
            for (const Voice& v : voices) end = std::max(end, v.at + v.dur);
            current->samples.assign(static_cast<size_t>(end * kSampleRate) + 1, 0.0f);
            for (const Voice& v : voices) renderVoice(v, current->samples, false);
        }
        voices.clear();
        length = 0;
        song = Song();
        current = nullptr;
    };
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::string where = path + ":" + std::to_string(number);
        const auto w = split(line);
        if (w.empty()) continue;
        const std::string& word = w[0];
        auto arg = [&](double& dst) {
            bool ok = w.size() == 2;
            if (ok) {
                char* end = nullptr;
                dst = std::strtod(w[1].c_str(), &end);
                ok = *end == '\0' && dst > 0;
            }
            if (!ok) diag.warn(where, word + " takes one positive number");
        };
        if (word == "effect" || word == "music") {
            finish();
            if (w.size() != 2) {
                diag.warn(where, word + " takes a name");
                // No sound is open after a bad header, so the directives below it are warned about
                // and skipped until the next header, and do not end up in the previous sound.
                continue;
            }
            sounds.push_back(Sound{w[1], word == "music", {}});
            current = &sounds.back();
            songWhere = where;
            continue;
        }
        if (!current) {
            diag.warn(where, "'" + word + "' before any effect or music");
            continue;
        }
        // Steps and bars are read through x and lose their fraction, so 2.9 becomes 2. Steps is
        // also kept at 1 or more, because renderSong divides by it.
        double x = 0;
        if (word == "length") arg(length);
        else if (word == "voice") {
            Voice v;
            if (parseVoice(w, 1, v, where, diag)) voices.push_back(v);
        } else if (word == "tempo") arg(song.tempo);
        else if (word == "steps") arg(x), song.stepsPerBeat = std::max(1, static_cast<int>(x));
        else if (word == "bars") arg(x), song.bars = static_cast<int>(x);
        else if (word == "track") {
            Track t;
            parseVoice(w, 1, t.voice, where, diag);
            song.tracks.push_back(t);
        } else if (word == "drums") {
            Track t;
            t.drums = true;
            for (size_t i = 1; i < w.size(); ++i) {
                if (w[i].rfind("gain=", 0) == 0) t.drumGain = std::strtod(w[i].c_str() + 5, nullptr);
                else t.steps.push_back(w[i]);
            }
            song.tracks.push_back(t);
        } else if (word == "notes") {
            if (song.tracks.empty() || song.tracks.back().drums) {
                diag.warn(where, "notes without a track");
                continue;
            }
            // Adds to the latest track, so a long part can be spread over several notes lines. A
            // lone "|" is dropped and takes up no step, which leaves it free for marking bars.
            for (size_t i = 1; i < w.size(); ++i)
                if (w[i] != "|") song.tracks.back().steps.push_back(w[i]);
        } else {
            diag.warn(where, "unknown directive '" + word + "'");
        }
    }
    // The last sound has no header after it to trigger its rendering.
    finish();
    return sounds;
}

}  // namespace assetc
