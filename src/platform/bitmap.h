#pragma once
// A picture in memory: 8-bit RGBA rows, top to bottom, not premultiplied.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4

    Bitmap() = default;
    Bitmap(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h * 4, 0) {}

    uint8_t* at(int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
    const uint8_t* at(int x, int y) const {
        return &pixels[(static_cast<size_t>(y) * width + x) * 4];
    }
};

// PNG files through libpng. Loading fails with nullopt and a diagnostic line, also for a
// picture larger than these limits (the game's largest is about a million pixels).
constexpr uint32_t kMaxPictureSide = 8192;
constexpr uint64_t kMaxPicturePixels = 16u * 1024 * 1024;

std::optional<Bitmap> loadPng(const std::string& path);
std::optional<Bitmap> decodePng(const uint8_t* data, size_t size);
bool savePng(const Bitmap& bitmap, const std::string& path);

}  // namespace platform
