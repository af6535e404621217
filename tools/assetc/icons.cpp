#include "icons.h"

#include <filesystem>

#include "canvas.h"
#include "spr.h"
#include "ui_kit.h"

namespace assetc {

namespace {

// The small picture every size is enlarged from: the interface's dark panel with its gold
// studs and the sword of the hero's weapon slot in a torch-light glow. 32 pixels carry the
// sword at its own size, 48 at twice its size.
platform::Bitmap iconBase(const GenContext& g, int base) {
    Canvas c(base, base);
    drawPanel(c, g, g.key('1'));
    const double middle = base / 2.0;
    c.glow(middle, middle, base * 0.42, withAlpha(g.key('y'), 70), 2.0);
    drawEmblem(c, g.emblem("sword"), base / 24, base / 2, base / 2);
    return c.take();
}

}  // namespace

bool writeIcons(const GenContext& g, const std::string& dir, Diagnostics& diag) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    bool ok = true;
    for (int size : kIconSizes) {
        const int base = size % 48 == 0 ? 48 : 32;
        const platform::Bitmap icon = scaleUp(iconBase(g, base), size / base);
        const std::string path = dir + "/morvath_" + std::to_string(size) + ".png";
        if (!platform::savePng(icon, path)) {
            diag.error(path, "cannot write");
            ok = false;
        }
    }
    return ok;
}

}  // namespace assetc
