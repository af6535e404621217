/*
 * Paints interface parts onto a canvas whose size the caller has chosen. Layers go on from back to
 * front and later strokes cover earlier ones, so the order of the calls decides how edges and
 * corners look.
 */
#include "ui_kit.h"

namespace assetc {

// The gradient is painted on a canvas of its own and then copied, so the plain face colour can
// still be read from it once bevel lines are on c.
void drawButtonFace(Canvas& c, const GenContext& g, bool pressed) {
    const int w = c.width(), h = c.height();
    const Rgba outline = g.key('0');
    const Rgba light{128, 120, 178, 255}, dark = g.key('2');
    const Rgba top = pressed ? g.key('3') : Rgba{104, 98, 156, 255};
    const Rgba bottom = pressed ? g.key('2') : g.key('3');
    Canvas face(w, h);
    face.verticalGradient(0, h - 1, top, bottom, 4);
    c.draw(face.bitmap(), 0, 0);
    const int t = 2;
    for (int i = 0; i < t; ++i) {
        const Rgba tl = pressed ? dark : light, br = pressed ? light : dark;
        c.hline(1 + i, w - 2 - i, 1 + i, tl);
        c.vline(1 + i, 1 + i, h - 2 - i, tl);
        c.hline(1 + i, w - 2 - i, h - 2 - i, pressed ? shade(face.get(0, h / 2), 0.9) : br);
        c.vline(w - 2 - i, 1 + i, h - 2 - i, pressed ? shade(face.get(0, h / 2), 0.9) : br);
    }
    // A thin gold line inside the bevel, the family mark of every button.
    const Rgba trim = pressed ? shade(g.key('o'), 0.6) : g.key('o');
    c.hline(4, w - 5, 3 + (pressed ? 1 : 0), withAlpha(trim, 255));
    c.strokeRect(0, 0, w, h, outline);
    // This has to follow strokeRect, which paints the corners too. The outline pixels set one step
    // further in then close the rounded corner.
    for (int x : {0, w - 1})
        for (int y : {0, h - 1}) c.set(x, y, Rgba{});
    c.set(1, 1, outline), c.set(w - 2, 1, outline), c.set(1, h - 2, outline), c.set(w - 2, h - 2, outline);
}

void drawPanel(Canvas& c, const GenContext& g, Rgba fill) {
    const int w = c.width(), h = c.height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Dividing by 3 gives each 3x3 block one noise value, so speckles are blocks and not
            // single pixels.
            const double n = noise(x / 3, y / 3, 21);
            c.set(x, y, n > 0.9 ? shade(fill, 1.05) : (n < 0.06 ? shade(fill, 0.9) : fill));
        }
    const Rgba light = g.key('4'), dark = g.key('1'), gold = g.key('o'), outline = g.key('0');
    for (int i = 1; i <= 3; ++i) {
        c.hline(i, w - 1 - i, i, light);
        c.vline(i, i, h - 1 - i, light);
        c.hline(i, w - 1 - i, h - 1 - i, dark);
        c.vline(w - 1 - i, i, h - 1 - i, dark);
    }
    c.strokeRect(0, 0, w, h, outline);
    c.strokeRect(5, 5, w - 10, h - 10, shade(gold, 0.7));
    // The studs sit on the corners of the gold frame, whose right edge is 5 + (w - 10) - 1 = w -
    // 6.
    for (int cx : {5, w - 6})
        for (int cy : {5, h - 6}) {
            c.fillRect(cx - 2, cy - 2, 5, 5, outline);
            c.fillRect(cx - 1, cy - 1, 3, 3, gold);
            c.set(cx - 1, cy - 1, g.key('y'));
        }
}

void drawEmblem(Canvas& c, const platform::Bitmap& emblem, int scale, int cx, int cy,
                double cover) {
    const platform::Bitmap big = scaleUp(emblem, scale);
    // An enlarged emblem 48 wide with cx 100 starts at 76.
    const int ox = cx - big.width / 2, oy = cy - big.height / 2;
    for (int y = 0; y < big.height; ++y)
        for (int x = 0; x < big.width; ++x) {
            const uint8_t* p = big.at(x, y);
            c.blend(ox + x, oy + y, Rgba{p[0], p[1], p[2], p[3]}, cover);
        }
}

}  // namespace assetc
