/*
 * Reads and writes PNG pictures as RGBA bitmaps through libpng's simplified API. Both readers only
 * begin the read, which parses the header, and leave the size check, the allocation and the pixel
 * decoding to finish(). Failures are logged and come back as an empty optional or false.
 */
#include <png.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "platform/bitmap.h"
#include "platform/debug_log.h"

namespace platform {
namespace {

// The header is read before any pixel memory is taken: a file that claims a picture
// far beyond anything the game draws is refused instead of exhausting the memory.
bool saneSize(const png_image& image, const std::string& what) {
    // One side is widened to 64 bits before multiplying, as a 32-bit product could wrap: 65536 x
    // 65536 would give 0.
    if (image.width >= 1 && image.height >= 1 && image.width <= kMaxPictureSide && image.height <= kMaxPictureSide &&
        static_cast<uint64_t>(image.width) * image.height <= kMaxPicturePixels)
        return true;
    DebugLog::write("PNG " + what + " claims " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                    " pixels, more than a picture may have; skipped");
    return false;
}

std::optional<Bitmap> finish(png_image& image, const std::string& what) {
    if (!saneSize(image, what)) {
        // Beginning the read allocated libpng state inside the image, so leaving before the read
        // is finished has to free it.
        png_image_free(&image);
        return std::nullopt;
    }
    // Set after the header is read, this makes libpng convert any colour type to four 8-bit
    // channels, the layout in which the pixels are then stored.
    image.format = PNG_FORMAT_RGBA;
    Bitmap out;
    try {
        out = Bitmap(static_cast<int>(image.width), static_cast<int>(image.height));
    } catch (const std::bad_alloc&) {
        DebugLog::write("No memory for the PNG " + what);
        png_image_free(&image);
        return std::nullopt;
    }
    // The row stride of 0 means rows packed without padding; no background is needed because alpha
    // is kept, and no colour map because the format has none.
    if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
        DebugLog::write("PNG " + what + " cannot be decoded: " + image.message);
        png_image_free(&image);
        return std::nullopt;
    }
    return out;
}

}  // namespace

std::optional<Bitmap> loadPng(const std::string& path) {
    png_image image;
    // libpng requires a zeroed structure with its version set before a read begins.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        DebugLog::write("Cannot read PNG " + path + ": " + image.message);
        return std::nullopt;
    }
    return finish(image, path);
}

std::optional<Bitmap> decodePng(const uint8_t* data, size_t size) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    // libpng keeps reading from the caller's buffer until finish() is done, so data must stay
    // valid for the whole call, but not after it.
    if (!png_image_begin_read_from_memory(&image, data, size)) {
        DebugLog::write(std::string("Cannot decode PNG: ") + image.message);
        return std::nullopt;
    }
    return finish(image, "in memory");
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
