/*
 * Turns a window's position and size into one line of text and back, and loads or saves that line
 * in a folder, checking the numbers on reading but not on writing.
 */
#include "platform/sdl/window_place.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace platform::sdl {

namespace fs = std::filesystem;

std::string formatWindowPlace(const WindowPlace& p) {
    return std::to_string(p.x) + " " + std::to_string(p.y) + " " + std::to_string(p.width) + " " +
           std::to_string(p.height) + "\n";
}

std::optional<WindowPlace> parseWindowPlace(const std::string& text) {
    std::istringstream in(text);
    long long v[4];
    for (long long& n : v)
        if (!(in >> n)) return std::nullopt;
    // Anything but white space after the fourth number rejects the text.
    std::string rest;
    if (in >> rest) return std::nullopt;
    // The ranges are checked while the numbers are still long long, so narrowing them to int below
    // cannot change them.
    const auto within = [](long long n, long long lo, long long hi) { return n >= lo && n <= hi; };
    if (!within(v[0], -65536, 65536) || !within(v[1], -65536, 65536) || !within(v[2], 160, 16384) ||
        !within(v[3], 100, 16384))
        return std::nullopt;
    return WindowPlace{int(v[0]), int(v[1]), int(v[2]), int(v[3])};
}

std::optional<WindowPlace> readWindowPlace(const std::string& folder) {
    const fs::path path = fs::path(folder) / windowPlaceFile;
    std::error_code ec;
    // On failure file_size returns the largest value of its type, so an error here also counts as
    // too big.
    if (!fs::is_regular_file(path, ec) || fs::file_size(path, ec) > 256) return std::nullopt;
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return in ? parseWindowPlace(text.str()) : std::nullopt;
}

bool writeWindowPlace(const std::string& folder, const WindowPlace& p) {
    const fs::path path = fs::path(folder) / windowPlaceFile;
    const fs::path temporary = fs::path(folder) / (std::string(windowPlaceFile) + ".tmp");
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << formatWindowPlace(p);
        // Flushing brings out write errors before the check, and the block closes the file before
        // the rename.
        out.flush();
        if (!out) return false;
    }
    // Two error codes, so that the clean-up cannot overwrite the rename's result, which is
    // returned.
    std::error_code renamed, removed;
    fs::rename(temporary, path, renamed);
    if (renamed) fs::remove(temporary, removed);
    return !renamed;
}

}  // namespace platform::sdl
