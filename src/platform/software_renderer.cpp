/*
 * Paints a display list into an RGBA bitmap on the CPU, in list order, so later items cover
 * earlier ones. draw() fills the background, works out one scale factor per axis and hands each
 * item to the local drawImage() or drawText(), which mix their pixels in through blend(). render()
 * has the stage build the list and gives it a new bitmap, and renderToPng() adds font loading
 * before and the file write after. Colours are stored with straight alpha, not multiplied by it.
 */
#include "platform/software_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/asset_loader.h"
#include "platform/debug_log.h"
#include "platform/display/Stage.h"
#include "platform/text/fonts.h"

namespace platform {
namespace {

// Source-over blending of one straight-alpha colour into an opaque-or-not pixel.
inline void blend(uint8_t* d, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    // Leaving early also protects the division below: with a zero source alpha over a fully
    // transparent pixel, outA would be 0.
    if (a == 0) return;
    if (a >= 255) {
        d[0] = static_cast<uint8_t>(r);
        d[1] = static_cast<uint8_t>(g);
        d[2] = static_cast<uint8_t>(b);
        d[3] = 255;
        return;
    }
    const uint32_t inv = 255 - a;
    // Adding 127 before dividing by 255 rounds to the nearest value. Alpha 128 over an opaque
    // pixel gives 128 + 127 = 255, so opaque stays opaque.
    const uint32_t outA = a + (d[3] * inv + 127) / 255;
    auto mix = [&](uint8_t dc, uint32_t sc) {
        // Each colour is weighted by its own alpha and the sum divided by the resulting alpha.
        // Source 200 at alpha 128 over an opaque 100 gives 9766500 / 65025, about 150. The sum
        // stays below 2^24, well within 32 bits.
        const uint32_t num = sc * a * 255 + dc * d[3] * inv;
        return static_cast<uint8_t>(std::min<uint32_t>(255, (num + outA * 127) / (outA * 255)));
    };
    d[0] = mix(d[0], r);
    d[1] = mix(d[1], g);
    d[2] = mix(d[2], b);
    d[3] = static_cast<uint8_t>(outA);
}

// The device pixels whose centres fall in [a, b), clipped to [0, limit).
void span(double a, double b, int limit, int& from, int& to) {
    // From 2.5 to 5.5 this gives pixels 2, 3 and 4, with 5 as the exclusive end. A range that
    // covers no centre or lies outside the limit comes out with from >= to, which the caller has
    // to test.
    from = std::max(0, static_cast<int>(std::ceil(a - 0.5)));
    to = std::min(limit, static_cast<int>(std::ceil(b - 0.5)));
}

void drawImage(const DrawImage& im, double sx, double sy, Bitmap& out) {
    if (!im.texture || !im.texture->bitmap() || im.alpha <= 0) return;
    const Bitmap& src = *im.texture->bitmap();
    const Rect& reg = im.texture->region();
    const double x0 = im.dest.x * sx, x1 = (im.dest.x + im.dest.width) * sx;
    const double y0 = im.dest.y * sy, y1 = (im.dest.y + im.dest.height) * sy;
    int px0, px1, py0, py1;
    // A negative width or height swaps the two edges, so they are ordered for the pixel range,
    // while x0 and x1 keep their direction for the sampling below.
    span(std::min(x0, x1), std::max(x0, x1), out.width, px0, px1);
    span(std::min(y0, y1), std::max(y0, y1), out.height, py0, py1);
    if (px0 >= px1 || py0 >= py1 || x1 == x0 || y1 == y0) return;
    const uint32_t tr = (im.tint >> 16) & 255, tg = (im.tint >> 8) & 255, tb = im.tint & 255;
    const uint32_t alpha = static_cast<uint32_t>(std::lround(std::clamp(im.alpha, 0.0, 1.0) * 255));
    const int maxU = src.width - 1, maxV = src.height - 1;
    const bool plain = alpha == 255 && (im.tint & 0xFFFFFF) == 0xFFFFFF;
    // The source column depends only on px, so it is worked out once here and reused for every
    // row.
    std::vector<int> us(static_cast<size_t>(px1 - px0));
    for (int px = px0; px < px1; ++px) {  // mirrored when x1 < x0: u runs backwards
        // The pixel's centre is mapped back into the region. For 4 source columns over 8 pixels,
        // pixel 5 gives 5.5 / 8 * 4 = 2.75, column 2; mirrored, it gives 1.25, column 1.
        const double f = (px + 0.5 - x0) / (x1 - x0);
        us[static_cast<size_t>(px - px0)] =
            std::clamp(static_cast<int>(std::floor(reg.x + f * reg.width)), 0, maxU);
    }
    for (int py = py0; py < py1; ++py) {
        const double f = (py + 0.5 - y0) / (y1 - y0);
        const int v = std::clamp(static_cast<int>(std::floor(reg.y + f * reg.height)), 0, maxV);
        uint8_t* row = out.at(0, py);
        const uint8_t* srcRow = src.at(0, v);
        for (int px = px0; px < px1; ++px) {
            const uint8_t* s = srcRow + static_cast<size_t>(us[static_cast<size_t>(px - px0)]) * 4;
            uint8_t* d = row + static_cast<size_t>(px) * 4;
            if (plain && s[3] == 255) {  // the common case: an opaque pixel, untinted
                std::memcpy(d, s, 4);
                continue;
            }
            const uint32_t a = (s[3] * alpha + 127) / 255;
            blend(d, s[0] * tr / 255, s[1] * tg / 255, s[2] * tb / 255, a);
        }
    }
}

void drawText(const DrawText& t, double sx, double sy, Bitmap& out) {
    if (t.text.empty() || t.alpha <= 0) return;
    const auto mask = Fonts::instance().render(t, sx, sy);
    const PixelRect box = toPixels(t.box, sx, sy);
    const uint32_t r = (t.color >> 16) & 255, g = (t.color >> 8) & 255, b = t.color & 255;
    const uint32_t alpha = static_cast<uint32_t>(std::lround(std::clamp(t.alpha, 0.0, 1.0) * 255));
    for (int y = 0; y < mask->height; ++y) {
        const int oy = box.y + mask->y + y;
        // Text may hang over the edge of the bitmap, so rows and columns outside it are skipped
        // before anything is written.
        if (oy < 0 || oy >= out.height) continue;
        for (int x = 0; x < mask->width; ++x) {
            const int ox = box.x + mask->x + x;
            if (ox < 0 || ox >= out.width) continue;
            const uint32_t c = mask->coverage[static_cast<size_t>(y) * static_cast<size_t>(mask->width) +
                                              static_cast<size_t>(x)];
            if (c) blend(out.at(ox, oy), r, g, b, (c * alpha + 127) / 255);
        }
    }
}

}  // namespace

void SoftwareRenderer::draw(const DrawList& list, double stageWidth, double stageHeight, uint32_t background,
                            Bitmap& out) {
    for (size_t i = 0; i + 3 < out.pixels.size(); i += 4) {
        out.pixels[i] = static_cast<uint8_t>(background >> 16);
        out.pixels[i + 1] = static_cast<uint8_t>(background >> 8);
        out.pixels[i + 2] = static_cast<uint8_t>(background);
        out.pixels[i + 3] = 255;
    }
    // The test comes after the fill, so a stage without a size still yields the plain background
    // and the divisions below never see zero.
    if (stageWidth <= 0 || stageHeight <= 0) return;
    const double sx = out.width / stageWidth, sy = out.height / stageHeight;
    for (const DrawItem& item : list.items) {
        if (item.kind == DrawItem::Kind::Image) {
            drawImage(item.image, sx, sy, out);
        } else {
            drawText(item.text, sx, sy, out);
        }
    }
}

Bitmap SoftwareRenderer::render(const Stage& stage, int width, int height) {
    // A width or height of zero or less is raised to 1, so there is at least one pixel.
    Bitmap out(std::max(1, width), std::max(1, height));
    DrawList list;
    stage.render(list);
    draw(list, stage.stageWidth, stage.stageHeight, stage.color, out);
    return out;
}

bool renderToPng(const Stage& stage, int width, int height, const std::string& path) {
    static bool fontsTried = false;  // tools that registered no font get the built ones
    // Loading is tried on the first call at most. The flag is set even when fonts were already
    // present or none could be loaded, so later calls do not try again.
    if (!fontsTried && Fonts::instance().names().empty()) loadFonts(defaultAssetDir());
    fontsTried = true;
    const Bitmap shot = SoftwareRenderer::render(stage, width, height);
    if (savePng(shot, path)) return true;
    DebugLog::write("Cannot write the picture " + path);
    return false;
}

}  // namespace platform
