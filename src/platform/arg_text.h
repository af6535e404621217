#pragma once
// Numbers and choices read from the words of a command line or a script line, the same
// way for the game, the command-line tools and the script reader: decimal digits only
// (no spaces, no '+', no hex), and one bound for the sides of a window or a picture.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::arg {

// The largest side of a window or a screenshot, in pixels: a picture the game can write
// and read back.
constexpr uint32_t max_side = 8192;

// A whole number of decimal digits from 0 to max.
std::optional<uint64_t> whole(const std::string& text, uint64_t max);
// A whole number with an optional '-' from min to max.
std::optional<int64_t> integer(const std::string& text, int64_t min, int64_t max);
// A finite decimal number ("12", "-3.5", "1e3").
std::optional<double> number(const std::string& text);

struct Size {
    int width = 0, height = 0;
};
// "WxH", each side from 1 to max_side.
std::optional<Size> size(const std::string& text);

// The index of text among names, given by the name itself or by the index in digits.
std::optional<uint32_t> choice(const std::string& text, const std::vector<std::string>& names);

}  // namespace platform::arg
