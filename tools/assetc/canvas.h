#pragma once
// Drawing helpers for the generated pictures: hard-edged shapes, gradients with ordered
// dithering, soft glows and a box blur.
#include <cstdint>

#include "palette.h"
#include "platform/bitmap.h"

namespace assetc {

Rgba mix(Rgba a, Rgba b, double t);
Rgba withAlpha(Rgba c, uint8_t a);
Rgba shade(Rgba c, double factor);  // factor < 1 darkens, > 1 brightens

// A repeatable hash noise in [0, 1) for cosmetic texture.
double noise(int x, int y, uint32_t seed);

// The 4x4 ordered-dither threshold in [0, 1).
double bayer(int x, int y);

class Canvas {
public:
    Canvas(int w, int h) : bitmap_(w, h) {}
    explicit Canvas(platform::Bitmap b) : bitmap_(std::move(b)) {}

    int width() const { return bitmap_.width; }
    int height() const { return bitmap_.height; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width() && y < height(); }

    Rgba get(int x, int y) const;
    void set(int x, int y, Rgba c);
    // Source-over blend of c, its alpha multiplied by `cover` (0..1).
    void blend(int x, int y, Rgba c, double cover = 1.0);

    void fill(Rgba c);
    void fillRect(int x, int y, int w, int h, Rgba c);
    void blendRect(int x, int y, int w, int h, Rgba c, double cover = 1.0);
    void strokeRect(int x, int y, int w, int h, Rgba c);
    void hline(int x0, int x1, int y, Rgba c);
    void vline(int x, int y0, int y1, Rgba c);
    void line(int x0, int y0, int x1, int y1, Rgba c);
    void fillCircle(double cx, double cy, double r, Rgba c);
    void fillEllipse(double cx, double cy, double rx, double ry, Rgba c);
    // Radial falloff of c's alpha from the centre (1) to radius r (0), raised to `power`.
    void glow(double cx, double cy, double r, Rgba c, double power = 2.0);
    // Vertical gradient through the rows y0..y1, dithered to the colours of the steps.
    void verticalGradient(int y0, int y1, Rgba top, Rgba bottom, int steps);
    // A bevelled box: fill, light upper-left edge, dark lower-right edge, dark frame.
    void bevel(int x, int y, int w, int h, Rgba fill, Rgba light, Rgba dark, Rgba frame,
               int thickness = 1);
    void blur(int radius, int passes);
    void draw(const platform::Bitmap& src, int ox, int oy);

    platform::Bitmap& bitmap() { return bitmap_; }
    const platform::Bitmap& bitmap() const { return bitmap_; }
    platform::Bitmap take() { return std::move(bitmap_); }

private:
    platform::Bitmap bitmap_;
};

}  // namespace assetc
