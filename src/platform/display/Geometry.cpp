/*
 * Maps a rectangle through a transform by its two opposite corners.
 */
#include "platform/display/Geometry.h"

#include <algorithm>

namespace platform {

Rect Transform::apply(const Rect& r) const {
    const Point a = apply(Point{r.x, r.y});
    const Point b = apply(Point{r.x + r.width, r.y + r.height});
    // A negative scale swaps the corners; sorting them keeps the size non-negative.
    const double x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
}

}  // namespace platform
