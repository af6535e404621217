#pragma once
// Where the desktop window stood and how large it was, kept between runs in a small file
// of its own in the settings folder (not among the game's records): one line, "X Y W H".
#include <optional>
#include <string>

namespace platform::sdl {

struct WindowPlace {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const WindowPlace&) const = default;
};

// The file's name in the settings folder.
inline constexpr const char* windowPlaceFile = "window_place.txt";

// The text of a place, and a place read back; nullopt for anything but four whole numbers
// with a size from 160 x 100 to 16384 x 16384 and a position within +-65536.
std::string formatWindowPlace(const WindowPlace& p);
std::optional<WindowPlace> parseWindowPlace(const std::string& text);

// The file in `folder`: nullopt when missing or unreadable. Writing replaces it whole (a
// temporary file renamed over it); false when it could not be written.
std::optional<WindowPlace> readWindowPlace(const std::string& folder);
bool writeWindowPlace(const std::string& folder, const WindowPlace& p);

}  // namespace platform::sdl
