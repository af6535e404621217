#pragma once
// FreeType faces as the font registry keeps them (internal to platform/text).
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cstdlib>
#include <string>

#include "platform/text/fonts.h"

namespace platform {

struct Fonts::Face {
    FT_Face face = nullptr;
    std::string file;
    int sizeX = 0, sizeY = 0;
    ~Face() {
        if (face) FT_Done_Face(face);
    }
    // Sets the pixel size; false for a face that has no such size.
    bool size(int x, int y) {
        if (x == sizeX && y == sizeY) return true;
        if (FT_IS_SCALABLE(face)) {
            if (FT_Set_Pixel_Sizes(face, static_cast<FT_UInt>(x), static_cast<FT_UInt>(y))) return false;
        } else if (face->num_fixed_sizes > 0) {
            int best = 0;  // a bitmap font: the strike nearest the height asked for
            for (int i = 1; i < face->num_fixed_sizes; ++i) {
                if (std::abs(face->available_sizes[i].height - y) <
                    std::abs(face->available_sizes[best].height - y))
                    best = i;
            }
            if (FT_Select_Size(face, best)) return false;
        }
        sizeX = x;
        sizeY = y;
        return true;
    }
};

}  // namespace platform
