/*
 * Draws shapes, gradients and effects onto an RGBA bitmap. The shapes end in either set, which
 * overwrites a pixel, or blend, which lays a colour over it; both skip points outside the bitmap,
 * so shapes may hang over its edges. Only blur works on the whole bitmap directly. noise and bayer
 * depend on nothing but their arguments, so the same drawing calls give the same pixels again.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace assetc {

namespace {
// Cuts off the fraction, so callers that want rounding add 0.5 first: 127.6 alone gives 127.
uint8_t clamp8(double v) { return static_cast<uint8_t>(std::clamp(v, 0.0, 255.0) + 0.0); }
}  // namespace

Rgba mix(Rgba a, Rgba b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return Rgba{clamp8(a.r + (b.r - a.r) * t + 0.5), clamp8(a.g + (b.g - a.g) * t + 0.5),
                clamp8(a.b + (b.b - a.b) * t + 0.5), clamp8(a.a + (b.a - a.a) * t + 0.5)};
}

Rgba withAlpha(Rgba c, uint8_t a) { return Rgba{c.r, c.g, c.b, a}; }

// Up to 1 the factor scales towards black; above 1 the excess moves the colour towards white. A
// channel of 100 becomes 50 at 0.5 and 177 at 1.5. Alpha is kept.
Rgba shade(Rgba c, double f) {
    if (f <= 1.0) return Rgba{clamp8(c.r * f), clamp8(c.g * f), clamp8(c.b * f), c.a};
    const double t = f - 1.0;
    return Rgba{clamp8(c.r + (255 - c.r) * t), clamp8(c.g + (255 - c.g) * t),
                clamp8(c.b + (255 - c.b) * t), c.a};
}

// Works in unsigned numbers, where overflow and negative coordinates wrap in a defined way. The
// low 24 bits divided by 2 to the 24th give a value from 0 up to but not including 1.
double noise(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xFFFFFF) / 16777216.0;
}

double bayer(int x, int y) {
    static const int m[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return (m[y & 3][x & 3] + 0.5) / 16.0;
}

Rgba Canvas::get(int x, int y) const {
    if (!inside(x, y)) return {};
    const uint8_t* p = bitmap_.at(x, y);
    return Rgba{p[0], p[1], p[2], p[3]};
}

void Canvas::set(int x, int y, Rgba c) {
    if (!inside(x, y)) return;
    uint8_t* p = bitmap_.at(x, y);
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
}

// Source over destination with colours not premultiplied. Over an opaque pixel, 200 at half cover
// on 100 gives 150; over an empty one the colour stays 200 and only the alpha is halved, so no
// dark fringe appears.
void Canvas::blend(int x, int y, Rgba c, double cover) {
    if (!inside(x, y)) return;
    const double sa = c.a / 255.0 * std::clamp(cover, 0.0, 1.0);
    // Besides saving work, this keeps oa above zero for the division below.
    if (sa <= 0) return;
    uint8_t* p = bitmap_.at(x, y);
    const double da = p[3] / 255.0;
    const double oa = sa + da * (1 - sa);
    auto ch = [&](int k, uint8_t s) {
        return clamp8((s * sa + p[k] * da * (1 - sa)) / oa + 0.5);
    };
    p[0] = ch(0, c.r), p[1] = ch(1, c.g), p[2] = ch(2, c.b);
    p[3] = clamp8(oa * 255 + 0.5);
}

void Canvas::fill(Rgba c) { fillRect(0, 0, width(), height(), c); }

void Canvas::fillRect(int x, int y, int w, int h, Rgba c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) set(i, j, c);
}

void Canvas::blendRect(int x, int y, int w, int h, Rgba c, double cover) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) blend(i, j, c, cover);
}

void Canvas::strokeRect(int x, int y, int w, int h, Rgba c) {
    hline(x, x + w - 1, y, c);
    hline(x, x + w - 1, y + h - 1, c);
    vline(x, y, y + h - 1, c);
    vline(x + w - 1, y, y + h - 1, c);
}

void Canvas::hline(int x0, int x1, int y, Rgba c) {
    for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) set(x, y, c);
}

void Canvas::vline(int x, int y0, int y1, Rgba c) {
    for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y) set(x, y, c);
}

// Bresenham's line with both ends drawn. From (0, 0) to (2, 1) it sets (0, 0), (1, 1) and (2, 1).
void Canvas::line(int x0, int y0, int x1, int y1, Rgba c) {
    int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1, err = dx + dy;
    for (;;) {
        set(x0, y0, c);
        if (x0 == x1 && y0 == y1) break;
        // Taken once, before err changes, so both tests see the same value and a step can move in
        // x and y together.
        int e2 = 2 * err;
        if (e2 >= dy) err += dy, x0 += sx;
        if (e2 <= dx) err += dx, y0 += sy;
    }
}

void Canvas::fillCircle(double cx, double cy, double r, Rgba c) { fillEllipse(cx, cy, r, r, c); }

void Canvas::fillEllipse(double cx, double cy, double rx, double ry, Rgba c) {
    // The box is a pixel wider on each side because the casts cut towards zero; the test on pixel
    // centres decides what is filled.
    for (int y = static_cast<int>(cy - ry) - 1; y <= static_cast<int>(cy + ry) + 1; ++y)
        for (int x = static_cast<int>(cx - rx) - 1; x <= static_cast<int>(cx + rx) + 1; ++x) {
            const double u = (x + 0.5 - cx) / rx, v = (y + 0.5 - cy) / ry;
            if (u * u + v * v <= 1.0) set(x, y, c);
        }
}

void Canvas::glow(double cx, double cy, double r, Rgba c, double power) {
    for (int y = static_cast<int>(cy - r) - 1; y <= static_cast<int>(cy + r) + 1; ++y)
        for (int x = static_cast<int>(cx - r) - 1; x <= static_cast<int>(cx + r) + 1; ++x) {
            // Distance as a share of the radius: halfway out, a power of 2 gives a cover of 0.25.
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / r;
            if (d < 1.0) blend(x, y, c, std::pow(1.0 - d, power));
        }
}

void Canvas::verticalGradient(int y0, int y1, Rgba top, Rgba bottom, int steps) {
    // At least two steps, as steps - 1 is a divisor below.
    steps = std::max(steps, 2);
    for (int y = y0; y <= y1; ++y) {
        const double t = (y1 == y0) ? 0 : static_cast<double>(y - y0) / (y1 - y0);
        const double pos = t * (steps - 1);
        const int lo = static_cast<int>(pos);
        const double frac = pos - lo;
        for (int x = 0; x < width(); ++x) {
            // Dithers between neighbouring steps. With 3 steps, a quarter of the way down gives
            // pos 0.5, so half the pixels of each 4 by 4 block's pattern would take step 1 and the
            // rest step 0.
            const int step = std::min(steps - 1, lo + (frac > bayer(x, y) ? 1 : 0));
            set(x, y, mix(top, bottom, static_cast<double>(step) / (steps - 1)));
        }
    }
}

void Canvas::bevel(int x, int y, int w, int h, Rgba fillc, Rgba light, Rgba dark, Rgba frame,
                   int t) {
    // Each rectangle covers part of the one before, so the order makes the bevel. With w 10 and t
    // 1, columns 0 and 9 stay frame, 1 is light, 2 to 7 are fill and 8 is dark.
    fillRect(x, y, w, h, frame);
    fillRect(x + 1, y + 1, w - 2, h - 2, dark);
    fillRect(x + 1, y + 1, w - 2 - t, h - 2 - t, light);
    fillRect(x + 1 + t, y + 1 + t, w - 2 - 2 * t, h - 2 - 2 * t, fillc);
}

void Canvas::blur(int radius, int passes) {
    const int w = width(), h = height();
    std::vector<double> a(static_cast<size_t>(w) * h * 4), b(a.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = bitmap_.at(x, y);
            const double al = p[3] / 255.0;
            double* q = &a[(static_cast<size_t>(y) * w + x) * 4];
            // Colours are weighted by alpha before averaging, so transparent pixels do not bleed
            // their hidden colour into visible ones.
            q[0] = p[0] * al, q[1] = p[1] * al, q[2] = p[2] * al, q[3] = p[3];
        }
    auto pass = [&](std::vector<double>& src, std::vector<double>& dst, bool horizontal) {
        const int n = horizontal ? w : h, lines = horizontal ? h : w;
        for (int l = 0; l < lines; ++l) {
            for (int k = 0; k < 4; ++k) {
                double sum = 0;
                auto idx = [&](int i) {
                    i = std::clamp(i, 0, n - 1);
                    return horizontal ? (static_cast<size_t>(l) * w + i) * 4 + k
                                      : (static_cast<size_t>(i) * w + l) * 4 + k;
                };
                for (int i = -radius; i <= radius; ++i) sum += src[idx(i)];
                // A sliding sum: each step adds the pixel entering the window and drops the one
                // leaving, so the cost does not grow with the radius. idx clamps, which repeats
                // the edge pixels.
                for (int i = 0; i < n; ++i) {
                    dst[idx(i)] = sum / (2 * radius + 1);
                    sum += src[idx(i + radius + 1)] - src[idx(i - radius)];
                }
            }
        }
    };
    // Rows go from a to b and columns back from b to a, so the result is in a after any number of
    // passes.
    for (int p = 0; p < passes; ++p) {
        pass(a, b, true);
        pass(b, a, false);
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double* q = &a[(static_cast<size_t>(y) * w + x) * 4];
            uint8_t* p = bitmap_.at(x, y);
            const double al = q[3] / 255.0;
            // Undoes the weighting; a fully transparent pixel has no colour to recover and becomes
            // 0.
            for (int k = 0; k < 3; ++k) p[k] = al > 0 ? clamp8(q[k] / al + 0.5) : 0;
            p[3] = clamp8(q[3] + 0.5);
        }
}

// Goes through blend, so transparent source pixels leave the canvas as it was.
void Canvas::draw(const platform::Bitmap& src, int ox, int oy) {
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x) {
            const uint8_t* s = src.at(x, y);
            blend(ox + x, oy + y, Rgba{s[0], s[1], s[2], s[3]});
        }
}

}  // namespace assetc
