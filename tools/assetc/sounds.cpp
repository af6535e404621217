// Sound effects and music: every recipe file of assets/sound/ becomes sound files by name,
// effects as WAV (played often, decoded once) and music as Ogg Vorbis (streamed).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>

#include "jobs.h"
#include "synth.h"

namespace fs = std::filesystem;

namespace assetc {

namespace {

// Vorbis quality of the music: the synthesised tracks keep every note and drum clean
// at well under 64 kbit/s.
constexpr float kMusicQuality = 0.4f;

// The stream serial of a track, from its name, so that a rebuild writes the same bytes.
int serialOf(const std::string& name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return static_cast<int>(h & 0x7fffffff);
}

}  // namespace

void addSoundJobs(const fs::path& in, const fs::path& out, const std::string& only, Diagnostics& diag,
                  std::vector<std::function<void()>>& jobs) {
    std::error_code ec;
    if (!fs::is_directory(in / "sound", ec)) return;
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(in / "sound"))
        if (e.path().extension() == ".snd") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        jobs.push_back([file, out, only, &diag] {
            for (Sound& s : readRecipes(file.string(), diag)) {
                if (!only.empty() && only != s.name && only != "sounds") continue;
                float peak = 0;
                for (float v : s.samples) peak = std::max(peak, std::abs(v));
                if (peak > 0.95f)  // keep every sound clear of clipping
                    for (float& v : s.samples) v *= 0.95f / peak;
                const fs::path wav = out / "sounds" / (s.name + ".wav"), ogg = out / "sounds" / (s.name + ".ogg");
                const fs::path& path = s.music ? ogg : wav;
                const bool written = s.music ? writeOgg(path.string(), s.samples, serialOf(s.name), kMusicQuality)
                                             : writeWav(path.string(), s.samples);
                if (!written) diag.error(path.string(), "cannot write");
                std::error_code stale;
                fs::remove(s.music ? wav : ogg, stale);  // a sound of the other kind left by an earlier build
            }
        });
    }
}

}  // namespace assetc
