#pragma once

namespace platform {

struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    bool operator==(const Rect&) const = default;
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool contains(double px, double py) const {
        return px >= x && py >= y && px < x + width && py < y + height;
    }
};

// A transform made of scale and translation only (the display tree has no rotation):
// parent = offset + scale * local.
struct Transform {
    double scaleX = 1, scaleY = 1, tx = 0, ty = 0;

    Point apply(Point p) const { return {tx + scaleX * p.x, ty + scaleY * p.y}; }
    Point invert(Point p) const {
        return {scaleX != 0 ? (p.x - tx) / scaleX : 0, scaleY != 0 ? (p.y - ty) / scaleY : 0};
    }
    // this after inner: first inner, then this.
    Transform after(const Transform& inner) const {
        return {scaleX * inner.scaleX, scaleY * inner.scaleY, tx + scaleX * inner.tx,
                ty + scaleY * inner.ty};
    }
    Rect apply(const Rect& r) const;
};

}  // namespace platform
