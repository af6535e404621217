#pragma once
// Sprite sources: character grids with a palette, compiled into frames.
//
//   scale N          pixel scale of the frames that follow (default 3)
//   outline on|off   one-pixel outline in key '0' around opaque pixels (default off)
//   key C #RRGGBB    extra or overriding key for this file (#RRGGBBAA for translucent keys)
//   frame NAME       starts a frame; the following lines up to the next directive are its grid
//   base NAME|none   following frames are drawn over a copy of the earlier frame NAME
//   include PATH     reads another source file (relative to this one) with the current state
//
// Lines whose first character is '#' are comments; so is the rest of a directive after '#'.
// Grid lines hold no blanks, so any line with a blank is a directive.
#include <string>
#include <vector>

#include "diagnostics.h"
#include "palette.h"
#include "platform/bitmap.h"

namespace assetc {

struct Frame {
    std::string name;
    platform::Bitmap bitmap;
    std::string where;  // file:line of its 'frame' directive
};

// Appends the frames of one source file to `frames` (which may already hold frames that
// 'base' refers to).
void parseSprFile(const std::string& path, const Palette& master, std::vector<Frame>& frames,
                  Diagnostics& diag);

// The same for source text held in memory (`where` names it in diagnostics).
void parseSprText(const std::string& text, const std::string& where, const Palette& master,
                  std::vector<Frame>& frames, Diagnostics& diag);

// Adds the one-pixel outline in `colour` on non-opaque pixels next to fully opaque ones
// (four neighbours). Translucent pixels (soft shadows) never grow an outline of their own.
void addOutline(platform::Bitmap& grid, Rgba colour);

// Nearest-neighbour enlargement by a whole factor.
platform::Bitmap scaleUp(const platform::Bitmap& src, int factor);

// Draws `top` over `bottom` (same size) with alpha blending.
void drawOver(platform::Bitmap& bottom, const platform::Bitmap& top);

}  // namespace assetc
