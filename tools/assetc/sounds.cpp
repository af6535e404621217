// Sound effects and music: every recipe file of assets/sound/ becomes WAV files by name.
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "jobs.h"
#include "synth.h"

namespace fs = std::filesystem;

namespace assetc {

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
                const std::string path = (out / "sounds" / (s.name + ".wav")).string();
                if (!writeWav(path, s.samples)) diag.error(path, "cannot write");
            }
        });
    }
}

}  // namespace assetc
