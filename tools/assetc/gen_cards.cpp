// Class cards and the difficulty badge of hero creation; item slot backgrounds.
#include "recipes.h"
#include "ui_kit.h"

namespace assetc {
namespace {

// Paints two small atlases piece by piece: three emblem cards with their highlight frame and two
// badges, and six square slots. Each painter works on its own Canvas from back to front (face,
// glow, emblem), because later calls cover earlier ones, and gives up the bitmap with take().
// heroIcons and itemButtons name the results and append them to the caller's list, and the table
// at the end pairs each of them with its atlas name.
platform::Bitmap classCard(const GenContext& g, Rgba fill, const char* emblem) {
    Canvas c(110, 140);
    drawPanel(c, g, fill);
    c.glow(55, 62, 48, withAlpha(shade(fill, 1.8), 90), 1.5);
    drawEmblem(c, g.emblem(emblem), 5, 55, 62);
    for (int i = 0; i < 3; ++i) {  // three studs along the foot of the card
        const int x = 37 + i * 18, y = 122;
        c.fillRect(x - 2, y - 2, 5, 5, g.key('0'));
        c.fillRect(x - 1, y - 1, 3, 3, g.key('o'));
    }
    return c.take();
}

// Four nested one-pixel rings, dark, gold, deep, dark; nothing is painted inside them.
platform::Bitmap cardSelection(const GenContext& g) {
    Canvas c(110, 140);
    const Rgba gold = g.key('y'), deep = g.key('o'), outline = g.key('0');
    for (int i = 0; i < 4; ++i) {
        const Rgba col = i == 0 || i == 3 ? outline : (i == 1 ? gold : deep);
        c.strokeRect(i, i, 110 - 2 * i, 140 - 2 * i, col);
    }
    // The corner studs come after the rings and cover them: centres 2 and 107 give columns 0..4
    // and 105..109, flush with the edges.
    for (int x : {2, 107})
        for (int y : {2, 137}) c.fillRect(x - 2, y - 2, 5, 5, g.key('Y'));
    return c.take();
}

platform::Bitmap badge(const GenContext& g, bool on) {
    Canvas c(64, 64);
    drawButtonFace(c, g, !on);
    if (on) c.glow(32, 32, 28, withAlpha(g.key('R'), 230), 1.0);
    drawEmblem(c, g.emblem("skull"), 3, 32, 34, on ? 1.0 : 0.45);
    return c.take();
}

// A sunken slot: dark upper-left edge, light lower-right edge.
platform::Bitmap slot(const GenContext& g, Rgba fill, const char* emblem, double cover,
                      bool hatched) {
    Canvas c(56, 56);
    c.fill(fill);
    // Diagonal stripes two pixels wide, repeating every eight; they run under the edges drawn
    // next.
    if (hatched)
        for (int y = 0; y < 56; ++y)
            for (int x = 0; x < 56; ++x)
                if ((x + y) % 8 < 2) c.set(x, y, shade(fill, 1.25));
    // Ring 0 is left to the frame. The light lines come second, so they win the two corners they
    // share with the dark ones.
    for (int i = 1; i <= 2; ++i) {
        c.hline(i, 55 - i, i, g.key('0'));
        c.vline(i, i, 55 - i, g.key('0'));
        c.hline(i, 55 - i, 55 - i, shade(fill, 1.5));
        c.vline(55 - i, i, 55 - i, shade(fill, 1.5));
    }
    c.strokeRect(0, 0, 56, 56, g.key('0'));
    // A null emblem leaves the slot bare, and cover is then unused.
    if (emblem) drawEmblem(c, g.emblem(emblem), 3, 28, 28, cover);
    return c.take();
}

void heroIcons(const GenContext& g, std::vector<Frame>& out) {
    out.push_back({"berserker", classCard(g, g.key('p'), "axe"), "hero_icons"});
    out.push_back({"huntress", classCard(g, g.key('g'), "bow"), "hero_icons"});
    out.push_back({"cleric", classCard(g, g.key('u'), "holy"), "hero_icons"});
    out.push_back({"selection", cardSelection(g), "hero_icons"});
    out.push_back({"hardcore_on", badge(g, true), "hero_icons"});
    out.push_back({"hardcore_off", badge(g, false), "hero_icons"});
}

void itemButtons(const GenContext& g, std::vector<Frame>& out) {
    const Rgba base = g.key('2');
    out.push_back({"common", slot(g, base, nullptr, 0, false), "item_buttons"});
    out.push_back({"unindef", slot(g, Rgba{58, 34, 78, 255}, "question", 0.5, false), "item_buttons"});
    out.push_back({"notyour", slot(g, Rgba{70, 26, 34, 255}, nullptr, 0, true), "item_buttons"});
    out.push_back({"armor", slot(g, base, "armor", 0.22, false), "item_buttons"});
    out.push_back({"weapon", slot(g, base, "sword", 0.22, false), "item_buttons"});
    out.push_back({"jewel", slot(g, base, "ring", 0.22, false), "item_buttons"});
}

const RegisterAtlas kAtlases[] = {
    {"hero_icons", heroIcons},
    {"item_buttons", itemButtons},
};

}  // namespace
}  // namespace assetc
