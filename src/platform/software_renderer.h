#pragma once
// Draws a frame into a bitmap without any graphics device: used for headless shots,
// the tools' PNG output and tests. The stage is stretched over the bitmap, each axis
// by its own factor; pictures are scaled nearest-neighbour with alpha and tint, and
// text is rasterised at its drawn size (see text/fonts.h).
#include <string>

#include "platform/bitmap.h"
#include "platform/display/DrawList.h"

namespace platform {

class Stage;

class SoftwareRenderer {
public:
    // Draws the list over a background colour (0xRRGGBB) into `out`, which keeps its size.
    static void draw(const DrawList& list, double stageWidth, double stageHeight, uint32_t background,
                     Bitmap& out);
    // The stage's current frame at width x height pixels.
    static Bitmap render(const Stage& stage, int width, int height);
};

// Renders the stage at width x height and writes a PNG; false (with a diagnostic line)
// when the file cannot be written. Registers the default asset folder's fonts first if
// no font is registered yet, so tools need no set-up.
bool renderToPng(const Stage& stage, int width, int height, const std::string& path);

}  // namespace platform
