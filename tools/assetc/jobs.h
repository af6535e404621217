#pragma once
// The compile run as a list of independent jobs, run on a few threads.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "diagnostics.h"

namespace assetc {

void runJobs(std::vector<std::function<void()>>& jobs);

// Sound effects and music from assets/sound/ (see sound_recipes.h).
void addSoundJobs(const std::filesystem::path& in, const std::filesystem::path& out,
                  const std::string& only, Diagnostics& diag,
                  std::vector<std::function<void()>>& jobs);

// Every character the shipped fonts keep (UTF-8, in no order, repeats allowed).
std::string fontCharacters();

// Font files named in assets/fonts/fonts.json, taken from the system's font folders and
// cut down to fontCharacters().
void addFontJobs(const std::filesystem::path& in, const std::filesystem::path& out,
                 const std::string& only, Diagnostics& diag,
                 std::vector<std::function<void()>>& jobs);

}  // namespace assetc
