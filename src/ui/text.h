#pragma once

// The three font names, each registered with the font renderer under that name.
struct text {
    static constexpr const char* Common_name = "KLMN Flash Pix 2005";
    static constexpr const char* Console_name = "DS Pixel Cyr";
    static constexpr const char* Console2_name = "Bavaria Regular";
};
