// The night scene behind the title screens, its blurred twin for the loading screen, and
// the drifting spark.
#include <cmath>

#include "canvas.h"
#include "recipes.h"

namespace assetc {
namespace {

constexpr int kW = 324, kH = 204;  // drawn at half the stage size, then doubled

double ridge(double x, double a, double b, double c) {
    return std::sin(x * a) * 6 + std::sin(x * b + 1.3) * 4 + std::sin(x * c + 2.1) * 2;
}

void drawTower(Canvas& c, int x, int ground, int w, int h, Rgba body, Rgba window, int lit) {
    c.fillRect(x, ground - h, w, h, body);
    for (int i = 0; i < w; i += 2) c.set(x + i, ground - h - 1, body);  // battlements
    for (int i = 0; i < w / 2 + 2; ++i)                                  // pointed roof
        c.hline(x + i - 1, x + w - i, ground - h - 2 - i, body);
    if (lit >= 0) c.fillRect(x + w / 2 - 1, ground - h + 4 + lit, 2, 3, window);
}

platform::Bitmap nightScene(const GenContext& g) {
    Canvas c(kW, kH);
    const Rgba top{9, 8, 22, 255}, horizon{52, 44, 86, 255};
    c.verticalGradient(0, 150, top, horizon, 7);
    c.verticalGradient(151, kH - 1, horizon, horizon, 2);
    // Stars: sparse, a few with a cross of light.
    for (int y = 0; y < 130; ++y)
        for (int x = 0; x < kW; ++x) {
            const double n = noise(x, y, 7);
            if (n > 0.9965) c.set(x, y, mix(g.key('9'), g.key('w'), noise(x, y, 8)));
            else if (n > 0.9925) c.set(x, y, withAlpha(g.key('4'), 255));
            if (n > 0.9994) {
                const Rgba dim = mix(horizon, g.key('9'), 0.5);
                c.set(x - 1, y, dim), c.set(x + 1, y, dim), c.set(x, y - 1, dim), c.set(x, y + 1, dim);
            }
        }
    // Moon with a soft halo and two craters.
    c.glow(252, 42, 40, withAlpha(g.key('4'), 120), 2.0);
    c.fillCircle(252, 42, 13, g.key('9'));
    c.fillCircle(249, 39, 12, g.key('w'));
    c.fillCircle(256, 46, 3, g.key('9'));
    c.fillCircle(247, 36, 2, g.key('9'));
    // Far hills, then a nearer wooded ridge.
    const Rgba far{33, 30, 58, 255}, nearc{20, 18, 38, 255}, ground{12, 11, 24, 255};
    for (int x = 0; x < kW; ++x) {
        const int h1 = static_cast<int>(138 + ridge(x, 0.021, 0.047, 0.11));
        c.vline(x, h1, kH - 1, far);
    }
    for (int x = 0; x < kW; ++x) {
        const int h2 = static_cast<int>(160 + ridge(x + 90, 0.017, 0.039, 0.09) * 1.2);
        c.vline(x, h2, kH - 1, nearc);
        if (noise(x, 3, 11) > 0.82) {  // pines on the ridge
            const int th = 6 + static_cast<int>(noise(x, 4, 12) * 8);
            for (int i = 0; i < th; ++i) c.hline(x - i / 3, x + i / 3, h2 - th + i, nearc);
        }
    }
    // The church and its village on the left hill, a few windows lit.
    const Rgba body = ground, win = g.key('y');
    const int base = 168;
    c.fillRect(40, base - 14, 60, 40, body);
    drawTower(c, 56, base - 10, 10, 26, body, win, 4);
    drawTower(c, 82, base - 8, 8, 14, body, win, -1);
    for (int i = 0; i < 18; ++i) c.hline(60 - i / 2, 62 + i / 2, base - 60 + i, body);  // spire
    c.vline(61, base - 66, base - 60, body);
    c.hline(59, 63, base - 64, body);
    const int houses[][3] = {{20, 10, 8}, {32, 9, 10}, {104, 12, 9}, {118, 9, 7}, {129, 11, 8}};
    for (const auto& hs : houses) {
        const int x = hs[0], w = hs[1], h = hs[2];
        c.fillRect(x, base - h + 6, w, h + 20, body);
        for (int i = 0; i <= w / 2; ++i) c.hline(x + i, x + w - 1 - i, base - h + 6 - i - 1, body);
        if (noise(x, h, 5) > 0.3) c.fillRect(x + w / 2 - 1, base - h + 9, 2, 2, win);
    }
    c.fillRect(0, base + 12, kW, kH - base - 12, ground);
    for (int x = 0; x < kW; ++x) {  // ragged edge of the foreground
        const int h = static_cast<int>(base + 10 + ridge(x + 300, 0.05, 0.13, 0.31) * 0.6);
        c.vline(x, h, base + 12, ground);
    }
    // A faint band of mist over the valley.
    for (int y = 150; y < 172; ++y)
        for (int x = 0; x < kW; ++x) {
            const double t = 1.0 - std::abs(y - 161) / 11.0;
            if (t * 0.35 > bayer(x, y) + 0.2 * noise(x / 8, y, 3))
                c.blend(x, y, withAlpha(g.key('4'), 70));
        }
    return scaleUp(c.bitmap(), 2);
}

platform::Bitmap blurredNight(const GenContext& g) {
    Canvas c(nightScene(g));
    c.blur(5, 3);
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) c.set(x, y, shade(c.get(x, y), 0.8));
    return c.take();
}

platform::Bitmap spark(const GenContext& g) {
    Canvas c(32, 32);
    c.glow(16, 16, 16, g.key('o'), 1.3);
    c.glow(16, 16, 9, g.key('y'), 1.0);
    c.glow(16, 16, 4.5, g.key('Y'), 0.6);
    return c.take();
}

const RegisterPicture r1("nightbg", nightScene);
const RegisterPicture r2("nightbg_blur", blurredNight);
const RegisterPicture r3("spark", spark);

}  // namespace
}  // namespace assetc
