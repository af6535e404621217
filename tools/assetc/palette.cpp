/*
 * Turns colour text into RGBA values and reads palette files that bind characters to them.
 * Palette::load starts from a copy of the base palette, or from a fresh one, then passes each line
 * through parseColour and Palette::set, so the file's keys replace those of the base and the rest
 * carry over. A bad line costs a warning and the reading goes on, while a file that cannot be
 * opened is an error and yields the starting palette.
 */
#include "palette.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace assetc {

namespace {
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::optional<Rgba> parseColour(const std::string& text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    uint8_t v[4] = {0, 0, 0, 255};
    // Two digits fill one channel: "#FF8000" gives 255, 128 and 0 at i = 1, 3 and 5, and alpha
    // keeps its preset 255. The length check above keeps i + 1 inside the text.
    for (size_t i = 1, k = 0; i < text.size(); i += 2, ++k) {
        int hi = hexDigit(text[i]), lo = hexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        v[k] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return Rgba{v[0], v[1], v[2], v[3]};
}

Palette::Palette() {
    defined_[static_cast<uint8_t>('.')] = true;  // transparent, colour stays all zero
}

bool Palette::set(char key, Rgba colour) {
    if (key == '.' || key == '#' || std::isspace(static_cast<unsigned char>(key)) || key == '\0')
        return false;
    colours_[static_cast<uint8_t>(key)] = colour;
    defined_[static_cast<uint8_t>(key)] = true;
    return true;
}

Palette Palette::load(const std::string& path, Diagnostics& diag, const Palette* base) {
    Palette palette = base ? *base : Palette();
    std::ifstream in(path);
    if (!in) {
        diag.error(path, "cannot open the palette");
        return palette;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Files with CRLF line ends can leave a carriage return here, which would keep a blank
        // line from counting as empty.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string key, colour;
        fields >> key >> colour;
        if (key.empty()) continue;
        auto parsed = parseColour(colour);
        const std::string where = path + ":" + std::to_string(number);
        if (key.size() != 1 || !parsed) {
            diag.warn(where, "expected '<char> #RRGGBB', got '" + line + "'");
            continue;
        }
        if (!palette.set(key[0], *parsed)) diag.warn(where, "'" + key + "' cannot be a key");
    }
    return palette;
}

}  // namespace assetc
