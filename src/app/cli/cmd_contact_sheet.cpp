// `contact-sheet`: one picture per atlas of the asset folder, every frame drawn at its
// own size on a neutral ground and labelled with its name, for reviewing the artwork.
// The single pictures come on one more sheet, pictures.png.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "app/cli/cli_command.h"
#include "platform/asset_loader.h"
#include "platform/display/AssetStore.h"
#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/software_renderer.h"
#include "platform/text/fonts.h"
#include "ui/text.h"

namespace {

// kLabel is the strip under each picture for its name, and kMinCell widens the cell of a small
// frame so that its name has room.
constexpr double kSheetWidth = 1200, kPad = 10, kLabel = 16, kMinCell = 100;
// The tallest sheet drawn (the game's own are under 2,500 pixels): 1200 x 20000 is 96 MB.
constexpr double kMaxSheetHeight = 20000;

struct Entry {
    std::string label;
    platform::TexturePtr texture;
};

// Lays the entries out in rows and renders them; returns false when the file cannot be written.
bool drawSheet(const std::vector<Entry>& entries, const std::string& path) {
    // The entry pointer refers into the caller's vector, which outlives this call, so no entry is
    // copied.
    struct Placed { const Entry* entry; double x, y, w; };
    std::vector<Placed> placed;
    double x = kPad, y = kPad, row = 0;
    for (const Entry& e : entries) {
        // A frame 16 wide still takes a cell of 100. Such cells start at x = 10, 120, 230 and so
        // on, 110 apart. The tenth starts at 1000 and ends at 1100; an eleventh would end at 1210,
        // past 1190, so ten fit in a row.
        const double w = std::max(kMinCell, e.texture->width());
        const double h = e.texture->height() + kLabel;
        // The second test keeps a frame wider than the whole row at the row's start; without it
        // such a frame would first leave an empty row above itself. The next row begins below the
        // tallest cell of this one.
        if (x + w > kSheetWidth - kPad && x > kPad) x = kPad, y += row + kPad, row = 0;
        placed.push_back({&e, x, y, w});
        x += w + kPad;
        row = std::max(row, h);
    }
    // With no entries the sum is 10 + 0 + 10 = 20, and the floor raises it to 32, so an empty list
    // still gives a picture.
    const double height = std::max(y + row + kPad, 32.0);
    // Checked before the stage is made, so an oversized sheet is never rendered. The exception
    // leaves run as well, which ends the command before its report is printed.
    if (height > kMaxSheetHeight) {
        throw std::runtime_error(std::to_string(entries.size()) + " frames make a sheet " +
                                 std::to_string(static_cast<long long>(height)) + " pixels high, more than " +
                                 std::to_string(static_cast<int>(kMaxSheetHeight)) + "; not drawn: " + path);
    }
    auto stage = std::make_shared<platform::Stage>(kSheetWidth, height);
    stage->color = 0x3a3f48;
    for (const Placed& p : placed) {
        auto image = std::make_shared<platform::Image>(p.entry->texture);
        // Centres the picture in its cell: 16 wide in a cell of 100 is moved 42 to the right.
        image->x = p.x + (p.w - p.entry->texture->width()) / 2;
        image->y = p.y;
        stage->addChild(image);
        // The label borrows most of the padding on both sides. For a cell of 100 at x = 10 it runs
        // from 6 to 114, and the next cell's label starts at 116, so neighbouring names never
        // touch.
        auto label = std::make_shared<platform::TextField>(p.w + kPad - 2, kLabel, p.entry->label,
                                                           text::Console_name, 12, 0xFFFFFF);
        label->x = p.x - kPad / 2 + 1;
        label->y = p.y + p.entry->texture->height();
        stage->addChild(label);
    }
    return platform::renderToPng(*stage, static_cast<int>(kSheetWidth), static_cast<int>(height), path);
}

// Each font name at the sizes the screens use, in both languages.
bool drawFontSheet(const std::string& path) {
    const char* const fonts[] = {text::Common_name, text::Console_name, text::Console2_name};
    const double sizes[] = {9, 11, 14, 16, 20, 22};
    const std::string sample = "New Game 0123 ~ Новая игра ЁЖЩЫЪ ёжщыъ";
    const double lineH = 30, width = 900;
    // Three fonts of six sizes need 540 for the lines and 72 for the headings, plus 10 above and
    // 10 below: 632. The 3 and the 6 are the lengths of the two arrays and must change with them,
    // or the last lines fall off the sheet.
    auto stage = std::make_shared<platform::Stage>(width, 3 * 6 * lineH + 3 * 24 + 20);
    stage->color = 0x1b1a2e;
    double y = 10;
    for (const char* font : fonts) {
        auto head = std::make_shared<platform::TextField>(width, 22, font, text::Console_name, 14, 0xFFA200);
        head->hAlign = platform::HAlign::Left;
        head->x = 10, head->y = y;
        stage->addChild(head);
        y += 24;
        for (double size : sizes) {
            auto line = std::make_shared<platform::TextField>(width - 20, lineH,
                                                              std::to_string(int(size)) + ": " + sample,
                                                              font, size, 0xFFFFFF);
            line->hAlign = platform::HAlign::Left;
            line->x = 10, line->y = y;
            stage->addChild(line);
            y += lineH;
        }
    }
    return platform::renderToPng(*stage, static_cast<int>(width), static_cast<int>(stage->stageHeight), path);
}

int run(cli::Args& args) {
    const std::string out = args.required("--out");
    const std::string dir = args.value("--assets").value_or(platform::defaultAssetDir());
    args.finish();
    const platform::AssetFolder folder(dir);
    if (!folder.exists()) throw cli::UsageError("no asset folder at " + dir);
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    if (ec) throw cli::UsageError("cannot make " + out + ": " + ec.message());
    // Fonts are registered once for the process; the folder's list is read only when there are
    // none yet.
    if (platform::Fonts::instance().names().empty())
        platform::Fonts::instance().registerFromJson(folder.fontsFile());

    platform::AssetStore store;
    nlohmann::ordered_json report = {{"sheets", nlohmann::ordered_json::array()}};
    bool ok = true;
    // Draws one sheet and records it in the report. A sheet that cannot be written is reported
    // with written false and makes the exit status 1, but the later sheets are still drawn.
    auto emit = [&](const std::string& name, const std::vector<Entry>& entries) {
        const std::string path = out + "/" + name + ".png";
        const bool written = drawSheet(entries, path);
        ok = ok && written;
        report["sheets"].push_back({{"sheet", name}, {"frames", entries.size()}, {"file", path},
                                    {"written", written}});
    };
    for (const std::string& name : folder.atlasNames()) {
        // An atlas that does not load has no entry in the report; only the exit status tells of
        // it.
        if (!folder.loadAtlas(name, store)) {
            ok = false;
            continue;
        }
        const auto atlas = store.getTextureAtlas(name);
        std::vector<Entry> entries;
        for (const std::string& frame : atlas->getNames()) entries.push_back({frame, atlas->getTexture(frame)});
        emit(name, entries);
    }
    std::vector<Entry> pictures;
    for (const std::string& name : folder.pictureNames())
        if (folder.loadPicture(name, store)) pictures.push_back({name, store.getTexture(name)});
    // Emitted even when there are no pictures, as a blank strip 1200 by 32.
    emit("pictures", pictures);
    // Drawn before its result is joined to ok, so an earlier failure does not skip the font sheet.
    const bool fontsDrawn = drawFontSheet(out + "/fonts.png");
    ok = ok && fontsDrawn;
    report["sheets"].push_back({{"sheet", "fonts"}, {"file", out + "/fonts.png"}, {"written", fontsDrawn}});
    std::cout << report.dump(1) << '\n';
    return ok ? 0 : 1;
}

}  // namespace

MORVATH_CLI_COMMAND({"contact-sheet", "contact-sheet --out DIR [--assets DIR]",
                     "draws every frame of every atlas, labelled, one PNG per atlas", run});
