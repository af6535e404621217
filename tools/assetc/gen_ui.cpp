// The single pictures of the interface: buttons, panels, icons, flags, overlays.
#include <algorithm>
#include <cmath>

#include "recipes.h"
#include "ui_kit.h"

namespace assetc {
namespace {

platform::Bitmap button(const GenContext& g, int w, int h, bool pressed) {
    Canvas c(w, h);
    drawButtonFace(c, g, pressed);
    return c.take();
}

platform::Bitmap panel(const GenContext& g, int w, int h) {
    Canvas c(w, h);
    drawPanel(c, g, g.key('1'));
    return c.take();
}

// A 48-pixel round-cornered tile with an emblem, for the buttons of the status bar.
platform::Bitmap icon(const GenContext& g, const char* emblem) {
    Canvas c(48, 48);
    drawButtonFace(c, g, false);
    drawEmblem(c, g.emblem(emblem), 2, 24, 25);
    return c.take();
}

platform::Bitmap blackDot(const GenContext&) {
    Canvas c(8, 8);
    c.fill(Rgba{0, 0, 0, 255});
    return c.take();
}

// A red vignette, clear in the middle and denser towards the corners. The canvas is 648 by 408,
// the size nightScene reaches after doubling its 324 by 204.
platform::Bitmap nearDeath(const GenContext&) {
    Canvas c(648, 408);
    const double hw = 324, hh = 204;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            // Elliptical distance from the centre, with each axis divided by its half-size: 0 in
            // the middle, about 1 halfway along an edge and about 1.41 in a corner. Adding 0.5
            // measures from pixel centres, which keeps the picture symmetrical.
            const double e = std::hypot((x + 0.5 - hw) / hw, (y + 0.5 - hh) / hh);
            // Clear up to e = 0.5 and full from e = 1.25. At the middle of an edge, e = 1 gives a
            // = 0.67 and an alpha of about 94; the corners reach 180. The clamp also keeps the
            // base of the fractional power below from going negative.
            const double a = std::clamp((e - 0.5) / 0.75, 0.0, 1.0);
            c.set(x, y, Rgba{200, 16, 32, static_cast<uint8_t>(std::pow(a, 1.6) * 180)});
        }
    return c.take();
}

// Corner brackets in gold around the middle half, with a faint glow between them.
platform::Bitmap selectionFrame(const GenContext& g, int w, int h, int inset) {
    Canvas c(w, h);
    const Rgba gold = g.key('y'), deep = g.key('o'), outline = g.key('0');
    // The glow begins right inside the brackets, whose arms reach 2 pixels in from the inset. For
    // 96 by 96 with inset 18 it covers 21 to 74, between arms that end at 20 and 75.
    c.blendRect(inset + 3, inset + 3, w - 2 * inset - 6, h - 2 * inset - 6, withAlpha(gold, 40));
    const int len = std::min(w, h) / 4;
    for (int corner = 0; corner < 4; ++corner) {
        // Corners count 0 top left, 1 top right, 2 bottom left, 3 bottom right. With a width of 96
        // and inset 18, x0 is 18 or 77, and dx and dy point inwards from there. The outline lies
        // one pixel outside, so the inset must be at least 1.
        const int x0 = corner % 2 ? w - inset - 1 : inset, y0 = corner / 2 ? h - inset - 1 : inset;
        const int dx = corner % 2 ? -1 : 1, dy = corner / 2 ? -1 : 1;
        // The loop over i has to stay outside the one over t. Where the two arms cross, the gold
        // of a later i then overwrites the outline the other arm left there; with the loops
        // swapped, a dark line would cut through the joint.
        for (int i = -1; i <= len; ++i)
            for (int t = -1; t <= 2; ++t) {
                const bool edge = t == -1 || t == 2 || i == -1 || i == len;
                c.set(x0 + dx * i, y0 + dy * t, edge ? outline : (t == 0 ? gold : deep));
                c.set(x0 + dx * t, y0 + dy * i, edge ? outline : (t == 0 ? gold : deep));
            }
    }
    return c.take();
}

// The keyboard focus: the top left of four corner brackets (the others are mirrored),
// pale cyan on a dark outline so that it stands out from the gold of the selections.
platform::Bitmap focusCorner(const GenContext& g) {
    constexpr int size = 12, thick = 3;
    Canvas c(size, size);
    const Rgba light = g.key('C'), mid = g.key('c'), outline = g.key('0');
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Each arm is 5 pixels thick: 3 of colour with a pixel of outline on either side. The
            // rest of the 12 by 12 square stays transparent.
            const bool arm = x < thick + 2 || y < thick + 2;
            if (!arm) continue;
            // The colour runs from 1 to 10 along each arm, so pixels 0 and 11 close the ends with
            // outline. The outermost coloured line is the light one, the two inside it are mid.
            const bool inner = (x >= 1 && x <= thick && y >= 1 && y < size - 1) || (y >= 1 && y <= thick && x >= 1 && x < size - 1);
            c.set(x, y, inner ? (x == 1 || y == 1 ? light : mid) : outline);
        }
    return c.take();
}

platform::Bitmap levelUpIcon(const GenContext& g) {
    Canvas c(48, 48);
    c.glow(24, 24, 24, withAlpha(g.key('y'), 90), 2.0);
    drawEmblem(c, g.emblem("uparrow"), 3, 24, 24);
    return c.take();
}

platform::Bitmap goldIcon(const GenContext& g) {
    Canvas c(32, 24);
    drawEmblem(c, g.emblem("coin"), 2, 12, 16);
    // The second coin sits 8 pixels right and 2 down, and lies on top where the two meet.
    drawEmblem(c, g.emblem("coin"), 2, 20, 18);
    return c.take();
}

// Last step of both flags. The light comes before the frame, so the frame keeps its plain colours;
// it covers the outer two pixels of the cloth.
platform::Bitmap flagFrame(Canvas& c, const GenContext& g) {
    // A shallow wave of light across the cloth, then a dark frame.
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            // One wave is about 105 pixels long, so nearly two cross a 200-pixel flag, and every
            // 30 rows shift it 10 pixels left. The thresholds turn it into three flat tones
            // instead of a smooth gradient.
            const double wave = std::sin(x * 0.06 + y * 0.02);
            c.set(x, y, shade(c.get(x, y), wave > 0.6 ? 1.08 : (wave < -0.6 ? 0.88 : 1.0)));
        }
    c.strokeRect(0, 0, c.width(), c.height(), g.key('0'));
    c.strokeRect(1, 1, c.width() - 2, c.height() - 2, g.key('k'));
    return c.take();
}

platform::Bitmap englishFlag(const GenContext& g) {
    const int w = 200, h = 120;
    Canvas c(w, h);
    const Rgba blue{22, 46, 110, 255}, white{238, 236, 228, 255}, red{196, 32, 44, 255};
    c.fill(blue);
    // The white saltire, and the red one within it offset to one side of each arm, the
    // four arms turning like the vanes of a windmill.
    const double len = std::hypot(w, h), half = 16, redWidth = 10;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double u = x + 0.5 - w / 2.0, v = y + 0.5 - h / 2.0;
            // s1 measures from the diagonal that falls from the top left, s2 from the one that
            // rises from the bottom left. Both are zero on their diagonal, so comparing with half
            // gives arms 32 pixels wide.
            const double s1 = (u * h - v * w) / len, s2 = (u * h + v * w) / len;  // signed distances
            if (std::abs(s1) < half || std::abs(s2) < half) c.set(x, y, white);
            // The sign test moves the red to the other side of the diagonal at the centre. Pixel
            // (20, 20) has u = -79.5 and s1 = -7.0, so it turns red; (40, 15) has s1 = +7.5 on the
            // same half and stays white. Pixels exactly on the diagonal belong to neither side and
            // stay white.
            const bool red1 = std::abs(s1) < redWidth && (s1 < 0) == (u < 0) && s1 != 0;
            const bool red2 = std::abs(s2) < redWidth && (s2 < 0) == (v < 0) && s2 != 0;
            if (red1 || red2) c.set(x, y, red);
        }
    // The cross covers the middle of the saltire. Both white bars must come before both red ones,
    // or the second white bar would cut the first red one; 8 pixels of white remain on each side.
    c.fillRect(w / 2 - 20, 0, 40, h, white);
    c.fillRect(0, h / 2 - 20, w, 40, white);
    c.fillRect(w / 2 - 12, 0, 24, h, red);
    c.fillRect(0, h / 2 - 12, w, 24, red);
    return flagFrame(c, g);
}

platform::Bitmap russianFlag(const GenContext& g) {
    Canvas c(200, 120);
    c.fillRect(0, 0, 200, 40, Rgba{238, 236, 228, 255});
    c.fillRect(0, 40, 200, 40, Rgba{28, 62, 156, 255});
    c.fillRect(0, 80, 200, 40, Rgba{196, 32, 44, 255});
    return flagFrame(c, g);
}

// ---- the title logo: MORVATH in a heavy pixel face, gold on a dark outline ----

const char* const kLetters[7][10] = {
    {"XX....XX", "XXX..XXX", "XXXXXXXX", "XX.XX.XX", "XX....XX", "XX....XX", "XX....XX", "XX....XX", "XX....XX", "XX....XX"},
    {".XXXXXX.", "XXXXXXXX", "XX....XX", "XX....XX", "XX....XX", "XX....XX", "XX....XX", "XX....XX", "XXXXXXXX", ".XXXXXX."},
    {"XXXXXXX.", "XXXXXXXX", "XX....XX", "XX....XX", "XXXXXXXX", "XXXXXXX.", "XX..XX..", "XX...XX.", "XX....XX", "XX....XX"},
    {"XX....XX", "XX....XX", "XX....XX", "XX....XX", "XX....XX", ".XX..XX.", ".XX..XX.", "..XXXX..", "..XXXX..", "...XX..."},
    {"..XXXX..", ".XXXXXX.", "XXX..XXX", "XX....XX", "XX....XX", "XXXXXXXX", "XXXXXXXX", "XX....XX", "XX....XX", "XX....XX"},
    {"XXXXXXXX", "XXXXXXXX", "...XX...", "...XX...", "...XX...", "...XX...", "...XX...", "...XX...", "...XX...", "...XX..."},
    {"XX....XX", "XX....XX", "XX....XX", "XX....XX", "XXXXXXXX", "XXXXXXXX", "XX....XX", "XX....XX", "XX....XX", "XX....XX"},
};

platform::Bitmap logo(const GenContext& g) {
    // Letters are 8 wide and start 10 apart, so the last one ends at column 71 and leaves 4 free,
    // as on the left. Downwards, the hilt ends at row 17 and its shadow at row 18, which leaves
    // row 19 for the outline.
    const int gw = 76, gh = 20, left = 4, top = 3;
    Canvas grid(gw, gh);
    // One colour per letter row, light at the top and dark at the bottom; the count must match the
    // rows of kLetters.
    const Rgba rows[10] = {g.key('Y'), g.key('Y'), g.key('y'), g.key('y'), g.key('y'),
                           g.key('o'), g.key('o'), g.key('o'), g.key('n'), g.key('n')};
    for (int l = 0; l < 7; ++l)
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 8; ++x)
                if (kLetters[l][y][x] == 'X') grid.set(left + l * 10 + x, top + y, rows[y]);
    // The ornament under the name: a blade with a ruby in the hilt.
    for (int x = 10; x < gw - 10; ++x) grid.set(x, top + 12, g.key('8'));
    // Two pixels shorter at each end than the row above, which tapers the blade. The hilt is drawn
    // afterwards, over its middle.
    for (int x = 12; x < gw - 12; ++x) grid.set(x, top + 13, g.key('6'));
    grid.fillRect(gw / 2 - 2, top + 11, 4, 4, g.key('o'));
    grid.set(gw / 2 - 1, top + 12, g.key('R')), grid.set(gw / 2, top + 12, g.key('R'));
    // The shadow needs its own canvas. Written into the grid while it is being scanned, each
    // shadow pixel would be found again one row later and smear diagonally down to the edge.
    Canvas shadowed(gw, gh);
    for (int y = 0; y < gh; ++y)
        for (int x = 0; x < gw; ++x)
            if (grid.get(x, y).a) shadowed.set(x + 1, y + 1, g.key('2'));
    shadowed.draw(grid.bitmap(), 0, 0);
    // The outline follows the shadow so that it encloses letters and shadow together, and precedes
    // the scaling so that its pixels grow into the same 5 by 5 blocks. The result is 380 by 100.
    addOutline(shadowed.bitmap(), g.key('0'));
    return scaleUp(shadowed.bitmap(), 5);
}

// The name is what --only is compared with and becomes the name of the PNG in the pictures folder,
// so it must be unique among the code-drawn pictures and the frames of assets/pictures.
const RegisterPicture kPictures[] = {
    {"pix_btn_light_long", [](const GenContext& g) { return button(g, 200, 44, false); }},
    {"pix_btn_light_long_clicked", [](const GenContext& g) { return button(g, 200, 44, true); }},
    {"pix_btn_light_mid", [](const GenContext& g) { return button(g, 140, 40, false); }},
    {"pix_btn_light_mid_clicked", [](const GenContext& g) { return button(g, 140, 40, true); }},
    {"pix_btn_light_small", [](const GenContext& g) { return button(g, 56, 56, false); }},
    {"pix_btn_light_small_clicked", [](const GenContext& g) { return button(g, 56, 56, true); }},
    {"pix_inventory_bg", [](const GenContext& g) { return panel(g, 440, 380); }},
    {"pix_item_bg", [](const GenContext& g) { return panel(g, 380, 260); }},
    {"map_icon", [](const GenContext& g) { return icon(g, "map"); }},
    {"invent_icon", [](const GenContext& g) { return icon(g, "bag"); }},
    {"menu_icon", [](const GenContext& g) { return icon(g, "menu"); }},
    {"shop_icon", [](const GenContext& g) { return icon(g, "shop"); }},
    {"stats_icon", [](const GenContext& g) { return icon(g, "stats"); }},
    {"pix_gold_icon", goldIcon},
    {"black_dot", blackDot},
    {"near_death", nearDeath},
    {"level_up_icon", levelUpIcon},
    {"focus_corner", focusCorner},
    {"selection", [](const GenContext& g) { return selectionFrame(g, 96, 96, 18); }},
    {"reino_unido", englishFlag},
    {"rusia", russianFlag},
    {"logo", logo},
};

}  // namespace
}  // namespace assetc
