/*
 * Turns sprite text into bitmaps appended to a frame list the caller owns. Both entry points start
 * with default settings and a copy of the master palette; parseLines then sends lines holding a
 * blank to directive and collects the others as grid rows. A grid is drawn late, when a known
 * directive or the end of the input closes its frame, so settings may change only after
 * finishFrame has run. An include parses with a copy of the settings but the same list, so its
 * frames can serve as bases afterwards.
 */
#include "spr.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace assetc {

namespace {

// Passed to parseLines by value: what a file changes here, palette keys included, also holds in
// the files it includes afterwards but does not flow back to its includer.
struct State {
    int scale = 3;
    bool outline = false;
    Palette palette;
    std::string base;
    int depth = 0;
};

// The open frame. An empty name means that none is open, and finishFrame resets the whole struct
// to get back there.
struct PendingFrame {
    std::string name;
    std::string where;
    std::vector<std::string> rows;
    int firstRowLine = 0;
};

// Taking off '\r' lets files with CRLF line ends parse; it would otherwise count as one more grid
// column.
std::string trimRight(std::string s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.pop_back();
    return s;
}

// Cuts at the first space followed by '#', so "scale 2 # big" gives "scale 2". A key line is
// rebuilt from its first three words instead, so "key x #aabbcc # skin" gives "key x #aabbcc".
std::string stripComment(const std::string& s) {
    auto hash = s.find(" #");
    // "key x #aabbcc" carries a '#' that is no comment: only a '#' after the colour counts.
    std::istringstream fields(s);
    std::string first;
    fields >> first;
    if (first == "key") {
        std::string key, colour;
        fields >> key >> colour;
        std::string rest;
        std::getline(fields, rest);
        return "key " + key + " " + colour;
    }
    return hash == std::string::npos ? s : s.substr(0, hash);
}

// Searches from the back so that a name defined twice gives the later frame. The pointer must not
// be used once the list has grown.
const Frame* findFrame(const std::vector<Frame>& frames, const std::string& name) {
    for (auto it = frames.rbegin(); it != frames.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

void finishFrame(PendingFrame& pending, const State& state, std::vector<Frame>& frames,
                 const std::string& file, Diagnostics& diag) {
    if (pending.name.empty()) return;
    if (pending.rows.empty()) {
        diag.warn(pending.where, "frame '" + pending.name + "' has no grid");
        pending = {};
        return;
    }
    // The first row sets the width: longer rows are cut to it, and shorter ones leave their
    // missing pixels as the new bitmap has them.
    const int w = static_cast<int>(pending.rows[0].size());
    const int h = static_cast<int>(pending.rows.size());
    platform::Bitmap grid(w, h);
    for (int y = 0; y < h; ++y) {
        const std::string& row = pending.rows[y];
        const std::string rowWhere = file + ":" + std::to_string(pending.firstRowLine + y);
        if (static_cast<int>(row.size()) != w)
            diag.warn(rowWhere, "row of " + std::to_string(row.size()) + " characters in a grid " +
                                    std::to_string(w) + " wide");
        for (int x = 0; x < w && x < static_cast<int>(row.size()); ++x) {
            char c = row[x];
            if (!state.palette.has(c)) {
                diag.warn(rowWhere, std::string("unknown key '") + c + "', drawn transparent");
                continue;
            }
            Rgba col = state.palette.get(c);
            uint8_t* p = grid.at(x, y);
            p[0] = col.r, p[1] = col.g, p[2] = col.b, p[3] = col.a;
        }
    }
    // Outlining before scaling makes the line as thick as one grid character, 3 pixels at scale 3.
    // Doing it before the base is merged means that just this frame's own pixels are outlined.
    if (state.outline) addOutline(grid, state.palette.get('0'));
    platform::Bitmap image = scaleUp(grid, state.scale);
    // Sizes are compared after scaling: a 16x16 grid at scale 3 needs a base of 48x48. If the base
    // is missing or differs in size, the frame is still kept, without it.
    if (!state.base.empty()) {
        const Frame* base = findFrame(frames, state.base);
        if (!base) {
            diag.warn(pending.where, "base frame '" + state.base + "' is not defined before it");
        } else if (base->bitmap.width != image.width || base->bitmap.height != image.height) {
            diag.warn(pending.where, "base frame '" + state.base + "' differs in size");
        } else {
            platform::Bitmap merged = base->bitmap;
            drawOver(merged, image);
            image = std::move(merged);
        }
    }
    if (findFrame(frames, pending.name))
        diag.warn(pending.where, "frame '" + pending.name + "' is defined twice; the later one wins");
    frames.push_back(Frame{pending.name, std::move(image), pending.where});
    pending = {};
}

void parseLines(std::istream& in, const std::string& file, const std::filesystem::path& dir,
                State state, const Palette& master, std::vector<Frame>& frames, Diagnostics& diag);

void includeFile(const std::filesystem::path& path, const State& state, const Palette& master,
                 std::vector<Frame>& frames, Diagnostics& diag, const std::string& where) {
    // The starting file has depth 0, so includes can nest 8 deep; the limit also stops a file that
    // includes itself.
    if (state.depth >= 8) {
        diag.error(where, "includes nested too deeply");
        return;
    }
    std::ifstream in(path);
    if (!in) {
        diag.error(where, "cannot open '" + path.string() + "'");
        return;
    }
    State inner = state;
    inner.depth++;
    parseLines(in, path.string(), path.parent_path(), inner, master, frames, diag);
}

// A known directive finishes the open frame first, because finishFrame reads the state: a "scale
// 2" after a grid must not resize that grid. An unknown word leaves the frame open, and rows after
// it still join it.
void directive(const std::string& line, const std::string& where, State& state,
               PendingFrame& pending, const std::filesystem::path& dir, const Palette& master,
               std::vector<Frame>& frames, const std::string& file, Diagnostics& diag) {
    std::istringstream fields(stripComment(line));
    std::string word, arg, extra;
    fields >> word >> arg;
    if (word == "frame") {
        finishFrame(pending, state, frames, file, diag);
        if (arg.empty()) {
            diag.warn(where, "frame without a name");
            return;
        }
        pending.name = arg;
        pending.where = where;
    } else if (word == "scale") {
        finishFrame(pending, state, frames, file, diag);
        // atoi gives 0 for text that is no number, so the range check catches that too.
        int s = std::atoi(arg.c_str());
        if (s < 1 || s > 16) diag.warn(where, "scale must be 1 to 16, kept " + std::to_string(state.scale));
        else state.scale = s;
    } else if (word == "outline") {
        finishFrame(pending, state, frames, file, diag);
        if (arg == "on") state.outline = true;
        else if (arg == "off") state.outline = false;
        else diag.warn(where, "outline takes 'on' or 'off'");
    } else if (word == "key") {
        finishFrame(pending, state, frames, file, diag);
        fields >> extra;
        auto colour = parseColour(extra);
        if (arg.size() != 1 || !colour) diag.warn(where, "expected 'key C #RRGGBB' or '#RRGGBBAA'");
        else if (!state.palette.set(arg[0], *colour)) diag.warn(where, "'" + arg + "' cannot be a key");
    } else if (word == "base") {
        finishFrame(pending, state, frames, file, diag);
        state.base = (arg == "none") ? std::string() : arg;
    } else if (word == "include") {
        finishFrame(pending, state, frames, file, diag);
        includeFile(dir / arg, state, master, frames, diag, where);
    } else {
        diag.warn(where, "unknown directive '" + word + "'");
    }
}

void parseLines(std::istream& in, const std::string& file, const std::filesystem::path& dir,
                State state, const Palette& master, std::vector<Frame>& frames, Diagnostics& diag) {
    PendingFrame pending;
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        std::string line = trimRight(raw);
        size_t lead = line.find_first_not_of(" \t");
        if (lead == std::string::npos) continue;
        line = line.substr(lead);
        if (line[0] == '#') continue;
        const std::string where = file + ":" + std::to_string(number);
        // Both ends are trimmed by now, so a blank here lies between words. A directive word alone
        // on its line is therefore taken as a grid row.
        if (line.find_first_of(" \t") != std::string::npos) {
            directive(line, where, state, pending, dir, master, frames, file, diag);
            continue;
        }
        if (pending.name.empty()) {
            diag.warn(where, "grid line outside a frame");
            continue;
        }
        if (pending.rows.empty()) pending.firstRowLine = number;
        pending.rows.push_back(line);
    }
    finishFrame(pending, state, frames, file, diag);
}

}  // namespace

// Neighbours are tested on an untouched copy: in the grid itself, new outline pixels would count
// as solid and the outline would spread. Places beyond the edge cannot be drawn, so a shape
// touching the edge has no outline there.
void addOutline(platform::Bitmap& grid, Rgba colour) {
    const platform::Bitmap src = grid;
    auto solid = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < src.width && y < src.height && src.at(x, y)[3] == 255;
    };
    for (int y = 0; y < grid.height; ++y)
        for (int x = 0; x < grid.width; ++x) {
            if (solid(x, y)) continue;
            if (solid(x - 1, y) || solid(x + 1, y) || solid(x, y - 1) || solid(x, y + 1)) {
                uint8_t* p = grid.at(x, y);
                p[0] = colour.r, p[1] = colour.g, p[2] = colour.b, p[3] = 255;
            }
        }
}

// Integer division finds the source pixel: at factor 3, output columns 3 to 5 read source column
// 1.
platform::Bitmap scaleUp(const platform::Bitmap& src, int factor) {
    if (factor == 1) return src;
    platform::Bitmap out(src.width * factor, src.height * factor);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            const uint8_t* s = src.at(x / factor, y / factor);
            uint8_t* d = out.at(x, y);
            d[0] = s[0], d[1] = s[1], d[2] = s[2], d[3] = s[3];
        }
    return out;
}

void drawOver(platform::Bitmap& bottom, const platform::Bitmap& top) {
    for (int y = 0; y < bottom.height && y < top.height; ++y)
        for (int x = 0; x < bottom.width && x < top.width; ++x) {
            const uint8_t* s = top.at(x, y);
            uint8_t* d = bottom.at(x, y);
            const int sa = s[3];
            if (sa == 0) continue;
            if (sa == 255) {
                d[0] = s[0], d[1] = s[1], d[2] = s[2], d[3] = 255;
                continue;
            }
            const int da = d[3];
            // Colours are not premultiplied, so the mix is divided by the resulting alpha. With sa
            // 128 over an opaque pixel, oa is 128 + 127 = 255, and a channel of 200 over 100 gives
            // (25600 + 12700) / 255 = 150.
            const int oa = sa + da * (255 - sa) / 255;
            for (int k = 0; k < 3; ++k)
                d[k] = static_cast<uint8_t>(
                    oa == 0 ? 0 : (s[k] * sa + d[k] * da * (255 - sa) / 255) / oa);
            d[3] = static_cast<uint8_t>(oa);
        }
}

void parseSprFile(const std::string& path, const Palette& master, std::vector<Frame>& frames,
                  Diagnostics& diag) {
    std::ifstream in(path);
    if (!in) {
        diag.error(path, "cannot open");
        return;
    }
    State state;
    state.palette = master;
    parseLines(in, path, std::filesystem::path(path).parent_path(), state, master, frames, diag);
}

// Text has no directory of its own, so its includes are looked up from the working directory.
void parseSprText(const std::string& text, const std::string& where, const Palette& master,
                  std::vector<Frame>& frames, Diagnostics& diag) {
    std::istringstream in(text);
    State state;
    state.palette = master;
    parseLines(in, where, std::filesystem::current_path(), state, master, frames, diag);
}

}  // namespace assetc
