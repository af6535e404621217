// Atlases drawn by code: light halos, trap clouds, blood drops, the slash, minimap cells
// and the three status bars.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "canvas.h"
#include "recipes.h"

namespace assetc {
namespace {

std::string numbered(const char* prefix, int i) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s%02d", prefix, i);
    return buf;
}

// Light halos: 254 pixels wide so that a halo drawn 103 pixels up and left of a cell
// is centred on it. "1" torch, "2" violet, "3" infernal red, "4" slime green.
void lights(const GenContext&, std::vector<Frame>& out) {
    const Rgba colours[4] = {{255, 178, 90, 255}, {170, 120, 255, 255}, {255, 80, 40, 255},
                             {120, 255, 110, 255}};
    for (int i = 0; i < 4; ++i) {
        Canvas c(254, 254);
        c.glow(127, 127, 127, withAlpha(colours[i], 150), 1.7);
        c.glow(127, 127, 50, withAlpha(shade(colours[i], 1.3), 70), 1.5);
        out.push_back({std::to_string(i + 1), c.take(), "lights"});
    }
}

// A cloud of overlapping puffs on a 16-cell grid, translucent, hard-edged.
platform::Bitmap cloud(Rgba dark, Rgba mid, Rgba light, uint32_t seed, int scale) {
    Canvas g(16, 16);
    const double puffs[][3] = {{8, 9, 5}, {5, 8, 3.5}, {11, 8, 3.5}, {7, 5, 3}, {10, 6, 2.6}};
    for (const auto& p : puffs) g.fillCircle(p[0], p[1] + 0.5, p[2], withAlpha(dark, 150));
    for (const auto& p : puffs)
        g.fillCircle(p[0] - 0.6, p[1] - 0.6, p[2] * 0.72, withAlpha(mid, 170));
    for (const auto& p : puffs)
        g.fillCircle(p[0] - 1.2, p[1] - 1.3, p[2] * 0.35, withAlpha(light, 190));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (g.get(x, y).a && noise(x, y, seed) > 0.9) g.set(x, y, withAlpha(light, 200));
    return scaleUp(g.bitmap(), scale);
}

platform::Bitmap flame(const GenContext& g, int variant) {
    Canvas c(16, 16);
    const Rgba red = g.key('R'), orange = g.key('o'), yellow = g.key('y'), white = g.key('Y');
    const int lean = variant ? 1 : -1;
    for (int y = 0; y < 16; ++y) {
        const double t = y / 15.0;  // 0 top, 1 bottom
        const double half = 1.0 + 6.0 * std::sin(t * 2.6);
        const double cx = 8 + lean * (1 - t) * 2.5;
        for (int x = 0; x < 16; ++x) {
            const double d = std::abs(x + 0.5 - cx) / std::max(half, 0.1);
            if (d > 1.0) continue;
            const double heat = (1 - d) * (0.3 + t);
            c.set(x, y, heat > 0.95 ? white : heat > 0.6 ? yellow : heat > 0.3 ? orange : red);
        }
    }
    return scaleUp(c.bitmap(), 4);
}

void traps(const GenContext& g, std::vector<Frame>& out) {
    const Rgba d = g.key('g'), m = g.key('v'), l = g.key('L');
    out.push_back({"1", cloud(d, m, l, 3, 3), "traps"});
    out.push_back({"2", cloud(shade(d, 1.2), shade(m, 0.9), l, 9, 3), "traps"});
    out.push_back({"3", flame(g, 0), "traps"});
    out.push_back({"4", flame(g, 1), "traps"});
}

void blood(const GenContext&, std::vector<Frame>& out) {
    const struct { const char* name; Rgba colour; } drops[] = {
        {"blue", {60, 110, 220, 255}}, {"green", {80, 190, 60, 255}},
        {"pink", {230, 90, 150, 255}}, {"white", {200, 200, 196, 255}}};
    const char* const shape[] = {".x.", "xxx", ".x."};
    for (const auto& d : drops) {
        Canvas c(3, 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x)
                if (shape[y][x] == 'x') c.set(x, y, (x == 0 || y == 0) ? shade(d.colour, 1.2) : d.colour);
        c.set(2, 1, shade(d.colour, 0.7));
        out.push_back({d.name, scaleUp(c.bitmap(), 3), "blood"});
    }
}

// The slash: a crescent swept from the top over the upper right to the lower right in
// eight frames, its head bright and thick, its tail thin and fading; the last frames
// thin out and fade away.
void slash(const GenContext& g, std::vector<Frame>& out) {
    const Rgba head = g.key('w'), body = g.key('C'), tail = g.key('c');
    const double cx = 2, cy = 14, radius = 11.5, from = -1.75, to = 0.2;
    const int frames = 8;
    for (int f = 0; f < frames; ++f) {
        Canvas c(16, 16);
        const double reach = std::min(1.0, (f + 1) / 5.0);
        const double fade = f < 5 ? 1.0 : 1.0 - (f - 4) / 4.0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
                const double along = (std::atan2(dy, dx) - from) / (to - from);  // 0 start, 1 end
                if (along < 0 || along > reach) continue;
                const double age = (reach - along) / 0.85;  // 0 at the head, 1 at the tail's end
                if (age > 1) continue;
                const double thick = (1.0 + 4.2 * (1 - age)) * fade;
                if (std::abs(std::hypot(dx, dy) - radius) > thick / 2) continue;
                const Rgba col = age < 0.2 ? head : age < 0.55 ? body : tail;
                c.set(x, y, withAlpha(col, static_cast<uint8_t>(255 * std::max(0.3, fade))));
            }
        out.push_back({"slash_" + std::to_string(f), scaleUp(c.bitmap(), 3), "slash"});
    }
}

// One-pixel cells, drawn six times larger by the minimap.
void minimap(const GenContext&, std::vector<Frame>& out) {
    const Rgba cells[7] = {{70, 84, 104, 255},  {255, 224, 96, 255}, {80, 200, 70, 255},
                           {240, 70, 70, 255},  {200, 140, 62, 255}, {150, 154, 172, 255},
                           {80, 200, 220, 255}};
    for (int i = 0; i < 7; ++i) {
        Canvas c(1, 1);
        c.set(0, 0, cells[i]);
        out.push_back({std::to_string(i + 1), c.take(), "minimap"});
    }
}

// A bar of twenty frames: frame 0 full, frame 19 empty.
void bar(const GenContext& g, std::vector<Frame>& out, const char* prefix, const char* atlas,
         Rgba fill) {
    const int w = 120, h = 14;
    for (int f = 0; f < 20; ++f) {
        Canvas c(w, h);
        c.fill(g.key('0'));
        c.fillRect(1, 1, w - 2, h - 2, g.key('1'));
        const int inner = w - 4;
        const int len = static_cast<int>(std::lround(inner * (19 - f) / 19.0));
        for (int x = 0; x < len; ++x)
            for (int y = 2; y < h - 2; ++y) {
                Rgba col = fill;
                if (y == 2) col = shade(fill, 1.35);
                else if (y == 3) col = shade(fill, 1.15);
                else if (y >= h - 4) col = shade(fill, 0.7);
                c.set(2 + x, y, col);
            }
        for (int x = 2; x < w - 2; x += 12) c.vline(x + 11, 2, h - 3, withAlpha(g.key('0'), 255));
        c.set(0, 0, Rgba{}), c.set(w - 1, 0, Rgba{}), c.set(0, h - 1, Rgba{}), c.set(w - 1, h - 1, Rgba{});
        out.push_back({numbered(prefix, f), c.take(), atlas});
    }
}

// The hunger sign: a leg of meat eaten down to the bone over twenty frames; from frame 1
// on (the hero is starving) it sits on a red warning disc.
void food(const GenContext& g, std::vector<Frame>& out) {
    for (int f = 0; f < 20; ++f) {
        Canvas c(16, 16);
        c.fillCircle(8, 8, 7.6, f == 0 ? withAlpha(g.key('o'), 110) : withAlpha(g.key('R'), 150));
        const double left = (19 - f) / 19.0;
        // bone along the diagonal, meat around its upper end
        for (int i = 0; i < 6; ++i) c.set(9 + i / 2 + (i % 2), 10 + i / 2, g.key('w'));
        c.set(14, 13, g.key('w')), c.set(13, 14, g.key('w')), c.set(14, 14, g.key('9'));
        const double r = 1.5 + 3.5 * left;
        if (left > 0) {
            c.fillCircle(6.5, 6.5, r, g.key('S'));
            c.fillCircle(6.0, 6.0, r * 0.75, g.key('n'));
            c.fillCircle(5.5, 5.5, r * 0.35, g.key('o'));
        }
        addOutline(c.bitmap(), g.key('0'));
        out.push_back({numbered("food_", f), scaleUp(c.bitmap(), 2), "food"});
    }
}

const RegisterAtlas kAtlases[] = {
    {"lights", lights},
    {"traps", traps},
    {"blood", blood},
    {"slash", slash},
    {"minimap", minimap},
    {"hp_bar", [](const GenContext& g, std::vector<Frame>& o) { bar(g, o, "hp_", "hp_bar", g.key('R')); }},
    {"xp_bar", [](const GenContext& g, std::vector<Frame>& o) { bar(g, o, "xp_", "xp_bar", g.key('c')); }},
    {"food", food},
};

}  // namespace
}  // namespace assetc
