#pragma once
// Fonts by name and text rasterised with FreeType. Every renderer (the software one
// for shots and tools, the window's) draws text through here, so a headless shot
// shows the same lines, wraps and alignment as the window.
//
// Text is laid out in device pixels: the font is sized at its drawn size on each axis
// (the stage is stretched per axis), words are wrapped to the box width (a word wider
// than the box is broken between letters, '\n' always breaks), and the lines are
// aligned in the box both ways. What falls outside the box is cut off.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/DrawList.h"

namespace platform {

// The inked part of a text's box: coverage one byte a pixel (255 = fully inked), for
// the rectangle at (x, y) of the box, width x height; empty when nothing is inked.
struct TextMask {
    int x = 0, y = 0;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> coverage;
    int lines = 0;  // lines laid out (including any cut off by the box)
};

class Fonts {
public:
    static Fonts& instance();
    Fonts();
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // Registers a font name; false (with a diagnostic line) when the file cannot be opened.
    bool registerFont(const std::string& name, const std::string& regularFile,
                      const std::string& boldFile = "");
    // Reads {"NAME": {"file": "a.ttf", "bold": "b.ttf"}, ...}; files are relative to the
    // JSON's folder. Returns how many names were registered.
    size_t registerFromJson(const std::string& jsonPath);
    bool has(const std::string& name) const { return fonts_.count(name) != 0; }
    std::vector<std::string> names() const;
    // The font used for names not registered and for glyphs a font lacks.
    bool setFallback(const std::string& file);
    bool hasFallback() const { return fallback_ != nullptr; }
    // Forgets every name (the fallback stays) and the cache.
    void clear();
    // Forgets the laid-out texts only (for measuring, and after a device change).
    void clearCache() { cache_.clear(); }

    // Lays the text out in its box as drawn on a device with scaleX x scaleY pixels per
    // stage unit; the mask's position is relative to toPixels(text.box). Colour and alpha are left to the
    // caller. Cached by content, so drawing the same text again is cheap.
    std::shared_ptr<const TextMask> render(const DrawText& text, double scaleX, double scaleY);

    // Characters of `utf8` that the named font (without the fallback) has no glyph for.
    std::u32string missingGlyphs(const std::string& name, const std::string& utf8, bool bold = false);

    struct Face;

private:
    struct Entry {
        std::string regular, bold;
    };
    void* library_ = nullptr;  // FT_Library
    std::map<std::string, Entry> fonts_;
    std::map<std::string, std::unique_ptr<Face>> faces_;  // by file
    Face* fallback_ = nullptr;
    std::map<std::string, std::shared_ptr<const TextMask>> cache_;
    std::map<std::string, bool> warned_;

    Face* openFace(const std::string& file);
    Face* faceFor(const std::string& name, bool bold, bool& synthBold);
};

// A stage rectangle on the device, edges rounded to whole pixels.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};
PixelRect toPixels(const Rect& r, double scaleX, double scaleY);

// Decodes UTF-8; a malformed byte becomes U+FFFD.
std::u32string decodeUtf8(const std::string& s);

// Registers the fonts of an asset folder (DIR/fonts/fonts.json) and a system fallback.
void loadFonts(const std::string& assetDir);

}  // namespace platform
