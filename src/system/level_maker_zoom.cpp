// Two-finger zoom of the level display, kept between 0.4 and 2 and stored in the
// settings when the gesture ends.
#include <algorithm>
#include <cmath>

#include "system/settings_record.h"
#include "system/level_maker.h"

namespace {

double distance(double ax, double ay, double bx, double by) { return std::hypot(ax - bx, ay - by); }

}  // namespace

void level_maker::zoom(const std::vector<platform::Touch>& touches) {
    const platform::Touch& a = touches[0];
    const platform::Touch& b = touches[1];
    const auto moved = [](const platform::Touch& t) { return t.phase == platform::TouchPhase::Moved; };
    const auto ended = [](const platform::Touch& t) { return t.phase == platform::TouchPhase::Ended; };
    if (moved(a) || moved(b)) {
        zoomed = true;
        const double now = distance(a.globalX, a.globalY, b.globalX, b.globalY);
        if (zoom_multi_start_distance > 0) {
            zoom_multi_start_distance_new = now;
            zoom_multi_start_distance =
                distance(a.previousGlobalX, a.previousGlobalY, b.previousGlobalX, b.previousGlobalY);
            // Fingers so far apart that their distance overflows leave the zoom as it is.
            if (zoom_multi_start_distance > 0) {
                const double next = scale * zoom_multi_start_distance_new / zoom_multi_start_distance;
                if (std::isfinite(next)) scale = next;
            }
            scale = std::clamp(scale, 0.4, 2.0);
            scaleX = scaleY = scale;
            placeCamera();
        } else {
            zoom_multi_start_distance = now;
        }
    } else if (ended(a) || ended(b)) {
        settings_record::store("zoom", scale);
        zoom_multi_start_distance = 0;
        zoom_multi_start_distance_new = 0;
    }
}

// The value is used as given; the limits are applied in zoom(), not here.
void level_maker::setZoom(double zoom_k) {
    scale = zoom_k;
    scaleX = scaleY = scale;
    placeCamera();
}
