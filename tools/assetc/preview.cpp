// A mock room of each tile atlas, for looking at how the tiles join:
//   assetc --preview ASSET_DIR OUT_DIR  writes OUT_DIR/room_lvlN.png for N = 0 to 5.
#include "preview.h"

#include <fstream>
#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "canvas.h"

namespace assetc {

namespace {

// Rows need the same length, as writeRoomPreview takes the width from the first one. These 9 rows
// of 14 cells make a picture of 672 by 432 pixels.
const char* const kDungeonRoom[] = {
    "##T####1###T##",
    "#..\"\".a...#..#",
    "#.\"\"\",.<.C.+.#",
    "#..\".b..^.O#.#",
    "2....._..S.#>#",
    "#.c...s......#",
    "###/####3##2##",
    "#..........,.#",
    "##############",
};

std::string dungeonFrame(char c, int x, int y) {
    switch (c) {
        case '#': return "wall_0";
        case '1': return "wallalt_0";
        case '2': return "wallalt2_0";
        case '3': return "wallalt3_0";
        case 'T': return "walllight_0";
        // The two floor tiles alternate like a chessboard: cell (1, 1) has the even sum 2 and gets
        // floor_0, its neighbour (2, 1) gets floorlight_0.
        case '.': return (x + y) % 2 ? "floorlight_0" : "floor_0";
        case 'a': return "flooralt1_0";
        case 'b': return "flooralt2_0";
        case 'c': return "flooralt3_0";
        case '<': return "stairup_0";
        case '>': return "stairdown_0";
        case 'C': return "chest_0";
        case 'O': return "chestopened_0";
        case 'S': return "relict_0";
        case 's': return "relictused_0";
        case '+': return "door_0";
        case '/': return "dooropened_0";
        case '^': return "trap_0";
        case '_': return "traphided_0";
        case '"': return "grass_0";
        case ',': return "grassstepped_0";
    }
    return "";
}

}  // namespace

// Looks up a frame name for each cell through frameOf, finds its rectangle in the atlas's JSON
// table and copies those pixels from the atlas picture. Returns false if the table or the picture
// cannot be read, or if saving fails. The layout must have at least one row, and no row may be
// shorter than the first.
bool writeRoomPreview(const std::string& assetDir, const std::string& atlas,
                      const std::vector<std::string>& layout,
                      const std::function<std::string(char, int, int)>& frameOf,
                      const std::string& outPath) {
    std::ifstream in(assetDir + "/atlases/" + atlas + ".json");
    auto image = platform::loadPng(assetDir + "/atlases/" + atlas + ".png");
    if (!in || !image) return false;
    // The last argument turns exceptions off, so malformed JSON comes back as a discarded value,
    // tested next.
    const auto table = nlohmann::json::parse(in, nullptr, false);
    if (table.is_discarded()) return false;
    const int rows = static_cast<int>(layout.size()), cols = static_cast<int>(layout[0].size());
    Canvas out(cols * 48, rows * 48);
    out.fill(Rgba{0, 0, 0, 255});
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < cols; ++x) {
            const std::string name = frameOf(layout[y][x], x, y);
            // A cell whose frame is not in the table keeps the black background, so a gap in the
            // atlas shows up in the picture.
            if (!table["frames"].contains(name)) continue;
            const auto& f = table["frames"][name]["frame"];
            // The frame's own size is used, not the 48 pixel cell. A larger frame reaches into the
            // cells to the right and below, which are drawn later and so land on top of it.
            const int fx = f["x"], fy = f["y"], fw = f["w"], fh = f["h"];
            for (int j = 0; j < fh; ++j)
                for (int i = 0; i < fw; ++i) {
                    const uint8_t* p = image->at(fx + i, fy + j);
                    out.blend(x * 48 + i, y * 48 + j, Rgba{p[0], p[1], p[2], p[3]});
                }
        }
    return platform::savePng(out.bitmap(), outPath);
}

int writePreviews(const std::string& assetDir, const std::string& outDir) {
    int written = 0;
    const std::vector<std::string> room(std::begin(kDungeonRoom), std::end(kDungeonRoom));
    for (int tier = 1; tier <= 5; ++tier) {
        const std::string atlas = "lvl" + std::to_string(tier);
        // A true result adds 1, so the total counts the pictures saved and a failed one is passed
        // over without stopping the rest.
        written += writeRoomPreview(assetDir, atlas, room, dungeonFrame,
                                    outDir + "/room_" + atlas + ".png");
    }
    written += writeVillagePreview(assetDir, outDir + "/room_lvl0.png");
    written += writePictureSheet(assetDir,
                                 {"pix_btn_light_long", "pix_btn_light_long_clicked", "pix_btn_light_mid",
                                  "pix_btn_light_mid_clicked", "pix_btn_light_small",
                                  "pix_btn_light_small_clicked", "map_icon", "invent_icon", "menu_icon",
                                  "shop_icon", "stats_icon", "pix_gold_icon", "level_up_icon", "selection",
                                  "black_dot", "spark", "logo", "reino_unido", "rusia", "pix_item_bg"},
                                 outDir + "/pictures.png");
    return written;
}

}  // namespace assetc

namespace assetc {

// Places the pictures in rows from left to right and paints them only afterwards, because the
// height of the sheet is not known until the last one has its place. Pictures that cannot be
// loaded are left out.
bool writePictureSheet(const std::string& assetDir, const std::vector<std::string>& names,
                       const std::string& outPath) {
    const int width = 1100;
    int x = 4, y = 4, row = 0;
    std::vector<std::pair<platform::Bitmap, std::pair<int, int>>> placed;
    for (const auto& n : names) {
        auto b = platform::loadPng(assetDir + "/pictures/" + n + ".png");
        if (!b) continue;
        // A picture that would cross the right edge starts a new row, 8 pixels below the tallest
        // picture of the current one. If that is 40 high and y is 4, the new row begins at 52.
        if (x + b->width > width) x = 4, y += row + 8, row = 0;
        placed.push_back({*b, {x, y}});
        x += b->width + 8;
        row = std::max(row, b->height);
    }
    // The last row has not been added to y yet, so its height is added here with a margin of 4.
    Canvas out(width, y + row + 4);
    // Squares of 8 pixels in two greens lie behind the pictures, so that their transparent parts
    // can be told from painted ones.
    for (int j = 0; j < out.height(); ++j)
        for (int i = 0; i < out.width(); ++i)
            out.set(i, j, ((i / 8 + j / 8) % 2) ? Rgba{70, 90, 70, 255} : Rgba{90, 110, 90, 255});
    for (auto& [b, at] : placed) out.draw(b, at.first, at.second);
    return platform::savePng(out.bitmap(), outPath);
}

}  // namespace assetc
