#pragma once
// Packs frames into one atlas picture and writes it with its frame table.
#include <string>
#include <vector>

#include "diagnostics.h"
#include "spr.h"

namespace assetc {

struct Placed {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;
};

struct PackedAtlas {
    platform::Bitmap image;
    std::vector<Placed> placed;
};

// Shelf packing, tallest frames first. Every frame keeps a border of `pad` pixels that
// repeats its edge pixels, so that filtered scaling never mixes in a neighbour.
PackedAtlas packFrames(const std::vector<Frame>& frames, int pad = 2);

// Writes DIR/NAME.png and DIR/NAME.json (frames by name, with the picture's name and size).
bool writeAtlas(const std::string& dir, const std::string& name, const PackedAtlas& atlas,
                Diagnostics& diag);

}  // namespace assetc
