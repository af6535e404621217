#include <png.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/bitmap.h"
#include "platform/debug_log.h"

namespace platform {
namespace {

std::optional<Bitmap> finish(png_image& image) {
    image.format = PNG_FORMAT_RGBA;
    Bitmap out(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
        DebugLog::write(std::string("PNG decode failed: ") + image.message);
        png_image_free(&image);
        return std::nullopt;
    }
    return out;
}

}  // namespace

std::optional<Bitmap> loadPng(const std::string& path) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        DebugLog::write("Cannot read PNG " + path + ": " + image.message);
        return std::nullopt;
    }
    return finish(image);
}

std::optional<Bitmap> decodePng(const uint8_t* data, size_t size) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) {
        DebugLog::write(std::string("Cannot decode PNG: ") + image.message);
        return std::nullopt;
    }
    return finish(image);
}

bool savePng(const Bitmap& bitmap, const std::string& path) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(bitmap.width);
    image.height = static_cast<png_uint_32>(bitmap.height);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, path.c_str(), 0, bitmap.pixels.data(), 0, nullptr)) {
        DebugLog::write("Cannot write PNG " + path + ": " + image.message);
        return false;
    }
    return true;
}

}  // namespace platform
