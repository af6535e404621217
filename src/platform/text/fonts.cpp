/*
 * Maps font names to font files and those files to open FreeType faces, with one fallback face for
 * unknown names. loadFonts() chooses the fallback and reads the JSON table, registerFont() opens
 * the files it names, and faceFor() turns a name and weight into a face. Faces are opened once per
 * file and kept until the Fonts object is destroyed, so face pointers survive changes to the name
 * table. Such changes, and a new fallback, empty cache_.
 */
#include "platform/text/fonts.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/debug_log.h"
#include "platform/text/ft_face.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

const char* const kSystemFallbacks[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/terminus/TerminusTTF-4.46.0.ttf",
    "/usr/share/fonts/truetype/unifont/unifont.otf",
};

}  // namespace

Fonts& Fonts::instance() {
    static Fonts fonts;
    return fonts;
}

Fonts::Fonts() {
    FT_Library lib = nullptr;
    // After a failed start library_ stays null, and openFace() then refuses every file, so no font
    // can be registered.
    if (FT_Init_FreeType(&lib)) DebugLog::write("FreeType could not start: no text will be drawn");
    library_ = lib;
}

Fonts::~Fonts() {
    // FT_Done_FreeType also discards the faces made from the library, so everything that may refer
    // to them is released before it.
    cache_.clear();
    faces_.clear();
    if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

Fonts::Face* Fonts::openFace(const std::string& file) {
    if (file.empty() || !library_) return nullptr;
    auto it = faces_.find(file);
    if (it != faces_.end()) return it->second.get();
    FT_Face face = nullptr;
    if (FT_New_Face(static_cast<FT_Library>(library_), file.c_str(), 0, &face)) {
        DebugLog::write("Cannot open font file " + file);
        return nullptr;
    }
    auto f = std::make_unique<Face>();
    f->face = face;
    f->file = file;
    Face* raw = f.get();
    faces_[file] = std::move(f);
    return raw;
}

bool Fonts::registerFont(const std::string& name, const std::string& regularFile,
                         const std::string& boldFile) {
    // The regular file is required, and on failure an earlier entry of the same name stays as it
    // was. A bold file that cannot be opened is left out, and faceFor() then asks for synthetic
    // bold.
    if (!openFace(regularFile)) return false;
    Entry e{regularFile, ""};
    if (!boldFile.empty() && openFace(boldFile)) e.bold = boldFile;
    fonts_[name] = e;
    cache_.clear();
    return true;
}

size_t Fonts::registerFromJson(const std::string& jsonPath) {
    std::ifstream in(jsonPath);
    // With exceptions turned off a syntax error comes back as a discarded value, so a missing or
    // malformed table ends in a log line and a count of 0.
    const auto table = nlohmann::json::parse(in, nullptr, false);
    if (!in || table.is_discarded() || !table.is_object()) {
        DebugLog::write("No readable font table at " + jsonPath);
        return 0;
    }
    const fs::path dir = fs::path(jsonPath).parent_path();
    size_t count = 0;
    for (auto it = table.begin(); it != table.end(); ++it) {
        const auto& v = it.value();
        if (!v.is_object() || !v.contains("file") || !v["file"].is_string()) {
            DebugLog::write("Font '" + it.key() + "' in " + jsonPath + " names no file");
            continue;
        }
        // Only file names: a font table never points outside its folder.
        const auto file = (dir / fs::path(v["file"].get<std::string>()).filename()).string();
        std::string bold;
        if (v.contains("bold") && v["bold"].is_string())
            bold = (dir / fs::path(v["bold"].get<std::string>()).filename()).string();
        // Only fonts that really opened are counted; a bad entry does not stop the ones after it.
        if (registerFont(it.key(), file, bold)) ++count;
    }
    return count;
}

std::vector<std::string> Fonts::names() const {
    std::vector<std::string> out;
    for (const auto& [n, e] : fonts_) out.push_back(n);
    return out;
}

bool Fonts::setFallback(const std::string& file) {
    Face* f = openFace(file);
    if (!f) return false;
    fallback_ = f;
    cache_.clear();
    return true;
}

void Fonts::clear() {
    // Open faces and the fallback are kept, so text can still be drawn; forgetting the warnings
    // lets an unknown name be logged once more.
    fonts_.clear();
    cache_.clear();
    warned_.clear();
}

// synthBold tells the caller that bold was asked for but the returned face is not a bold one. The
// result is null when an unknown name meets no fallback.
Fonts::Face* Fonts::faceFor(const std::string& name, bool bold, bool& synthBold) {
    synthBold = false;
    auto it = fonts_.find(name);
    if (it == fonts_.end()) {
        if (!warned_[name]) {
            warned_[name] = true;
            DebugLog::write("Font '" + name + "' is not registered; drawing it with the fallback font");
        }
        synthBold = bold;
        return fallback_;
    }
    if (bold && !it->second.bold.empty()) return openFace(it->second.bold);
    synthBold = bold;
    return openFace(it->second.regular);
}

std::u32string decodeUtf8(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The high bits of the first byte give the length; 0 marks a byte that cannot begin a
        // sequence.
        const int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask strips the length bits, and each following byte adds six more. For C3 A9, 0xC3
        // & 0x1F is 3, and 3 * 64 + 0x29 gives 0xE9.
        char32_t cp = len == 1 ? c : c & (0x7F >> len);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            ok = ok && (cc >> 6) == 2;
            cp = (cp << 6) | (cc & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        // A broken sequence costs one byte only, so C3 41 yields the replacement character and
        // then a proper 'A'.
        i += ok ? static_cast<size_t>(len) : 1;
    }
    return out;
}

std::u32string Fonts::missingGlyphs(const std::string& name, const std::string& utf8, bool bold) {
    std::u32string missing;
    auto it = fonts_.find(name);
    Face* face = nullptr;
    // This looks past faceFor() on purpose of its result: the fallback is not consulted, so for an
    // unregistered name every character except spaces and line breaks is reported.
    if (it != fonts_.end()) face = openFace(bold && !it->second.bold.empty() ? it->second.bold : it->second.regular);
    for (char32_t c : decodeUtf8(utf8)) {
        if (c == '\n' || c == ' ') continue;
        // Glyph index 0 is FreeType's answer for a character the face lacks. Each such character
        // is listed once, in order of first appearance.
        if (!face || FT_Get_Char_Index(face->face, c) == 0) {
            if (missing.find(c) == std::u32string::npos) missing.push_back(c);
        }
    }
    return missing;
}

}  // namespace platform

namespace platform {

void loadFonts(const std::string& assetDir) {
    Fonts& fonts = Fonts::instance();
    // A fallback set earlier is kept; otherwise the first listed file that exists and opens is
    // taken.
    if (!fonts.hasFallback()) {
        for (const char* file : kSystemFallbacks) {
            std::error_code ec;
            if (fs::exists(file, ec) && fonts.setFallback(file)) break;
        }
        if (!fonts.hasFallback()) DebugLog::write("No fallback font found: text in unknown fonts is not drawn");
    }
    const std::string table = assetDir + "/fonts/fonts.json";
    std::error_code ec;
    if (fs::exists(table, ec)) {
        fonts.registerFromJson(table);
    } else {
        DebugLog::write("No font table at " + table + "; every text uses the fallback font");
    }
}

}  // namespace platform
