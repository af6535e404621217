/*
 * Packs frames onto shelves in one picture and writes that picture with a JSON table of where each
 * frame lies. packFrames chooses a width, gives every frame a spot, and only then makes the
 * picture and copies the pixels with blit, since the height is known last. writeAtlas takes the
 * result and reports failures through the diagnostics.
 */
#include "atlas.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

namespace assetc {

namespace {

// Here (ox, oy) is where the frame itself starts, so the border lies outside it. Clamping the
// source position repeats the nearest edge pixel there.
void blit(platform::Bitmap& dst, const platform::Bitmap& src, int ox, int oy, int pad) {
    for (int y = -pad; y < src.height + pad; ++y)
        for (int x = -pad; x < src.width + pad; ++x) {
            int sx = std::clamp(x, 0, src.width - 1), sy = std::clamp(y, 0, src.height - 1);
            int dx = ox + x, dy = oy + y;
            if (dx < 0 || dy < 0 || dx >= dst.width || dy >= dst.height) continue;
            const uint8_t* s = src.at(sx, sy);
            uint8_t* d = dst.at(dx, dy);
            d[0] = s[0], d[1] = s[1], d[2] = s[2], d[3] = s[3];
        }
}

}  // namespace

PackedAtlas packFrames(const std::vector<Frame>& frames, int pad) {
    PackedAtlas out;
    if (frames.empty()) {
        out.image = platform::Bitmap(1, 1);
        return out;
    }
    std::vector<size_t> order(frames.size());
    long long area = 0;
    int widest = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        order[i] = i;
        area += static_cast<long long>(frames[i].bitmap.width + 2 * pad) *
                (frames[i].bitmap.height + 2 * pad);
        widest = std::max(widest, frames[i].bitmap.width + 2 * pad);
    }
    // Sorts indices, leaving the frames in place. Equal heights go by name, so the layout does not
    // hang on input order unless names repeat.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (frames[a].bitmap.height != frames[b].bitmap.height)
            return frames[a].bitmap.height > frames[b].bitmap.height;
        return frames[a].name < frames[b].name;
    });
    // Doubles from 64 until a square holds the area plus a quarter for waste. Ten frames of 60 by
    // 60 with pad 2 cover 40960, needing 51200: 128 squared is too small, so the width is 256,
    // with four to a shelf and a height of 192.
    int width = 64;
    while (width < widest || static_cast<long long>(width) * width < area * 5 / 4) width *= 2;
    width = std::max(width, widest);

    int x = 0, y = 0, shelf = 0;
    std::vector<std::pair<int, int>> spots(frames.size());
    for (size_t i : order) {
        const int w = frames[i].bitmap.width + 2 * pad, h = frames[i].bitmap.height + 2 * pad;
        if (x + w > width) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        spots[i] = {x + pad, y + pad};
        x += w;
        shelf = std::max(shelf, h);
    }
    const int height = y + shelf;
    out.image = platform::Bitmap(width, std::max(height, 1));
    for (size_t i = 0; i < frames.size(); ++i) {
        blit(out.image, frames[i].bitmap, spots[i].first, spots[i].second, pad);
        out.placed.push_back(Placed{frames[i].name, spots[i].first, spots[i].second,
                                    frames[i].bitmap.width, frames[i].bitmap.height});
    }
    std::sort(out.placed.begin(), out.placed.end(),
              [](const Placed& a, const Placed& b) { return a.name < b.name; });
    return out;
}

bool writeAtlas(const std::string& dir, const std::string& name, const PackedAtlas& atlas,
                Diagnostics& diag) {
    nlohmann::ordered_json table;
    table["frames"] = nlohmann::ordered_json::object();
    for (const Placed& p : atlas.placed)
        table["frames"][p.name] = {{"frame", {{"x", p.x}, {"y", p.y}, {"w", p.w}, {"h", p.h}}}};
    table["meta"] = {{"image", name + ".png"},
                     {"size", {{"w", atlas.image.width}, {"h", atlas.image.height}}}};
    const std::string base = dir + "/" + name;
    if (!platform::savePng(atlas.image, base + ".png")) {
        diag.error(base + ".png", "cannot write");
        return false;
    }
    // A file that failed to open leaves the stream in a failed state, so the one check after
    // writing covers that too. The picture is already on disk by then.
    std::ofstream json(base + ".json");
    json << table.dump(1) << '\n';
    if (!json) {
        diag.error(base + ".json", "cannot write");
        return false;
    }
    return true;
}

}  // namespace assetc
