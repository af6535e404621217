#pragma once
// Colour keys: one character stands for one RGBA colour. '.' is always transparent.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "diagnostics.h"

namespace assetc {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

// Parses "#RRGGBB" or "#RRGGBBAA".
std::optional<Rgba> parseColour(const std::string& text);

class Palette {
public:
    Palette();
    // Sets a key; '.', '#' and whitespace cannot be keys.
    bool set(char key, Rgba colour);
    bool has(char key) const { return defined_[static_cast<uint8_t>(key)]; }
    Rgba get(char key) const { return colours_[static_cast<uint8_t>(key)]; }

    // Reads lines "<char> #RRGGBB[AA]  comment"; '#' starts a comment line.
    // Keys of the file are laid over `base` (the master palette for a folder's own keys).
    static Palette load(const std::string& path, Diagnostics& diag, const Palette* base = nullptr);

private:
    std::array<Rgba, 256> colours_{};
    std::array<bool, 256> defined_{};
};

}  // namespace assetc
