#pragma once
// Shared pieces of the interface look: bevelled buttons and panels, enlarged emblems.
#include "canvas.h"
#include "recipes.h"

namespace assetc {

// A bevelled button face filling the canvas; pressed buttons sink and darken.
void drawButtonFace(Canvas& c, const GenContext& g, bool pressed);
// A framed dark panel filling the canvas, with gold corner studs.
void drawPanel(Canvas& c, const GenContext& g, Rgba fill);
// Draws `emblem` enlarged by `scale`, centred on (cx, cy); `cover` fades it.
void drawEmblem(Canvas& c, const platform::Bitmap& emblem, int scale, int cx, int cy,
                double cover = 1.0);

}  // namespace assetc
